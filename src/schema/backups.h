#pragma once

// The settings of backups that the installation keeps: the password of ZIP backups and the
// folders that stand for the diskette drives.

#include "platform/core/settings.h"

namespace ravik {

inline constexpr SecretSetting e_zipheslo{
    "e_zipheslo", "Password of ZIP backups; empty: not encrypted.", "Heslo záloh ZIP"};
inline constexpr Setting<QString> e_disketaa{
    "e_disketaa", "", "Folder that stands for diskette drive A:; empty: there is none.",
    "Disketová mechanika A:"};
inline constexpr Setting<QString> e_disketab{
    "e_disketab", "", "Folder that stands for diskette drive B:; empty: there is none.",
    "Disketová mechanika B:"};

}  // namespace ravik
