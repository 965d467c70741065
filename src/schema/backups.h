#pragma once

// The password of ZIP backups, kept in the installation's settings.

#include "platform/core/settings.h"

namespace ravik {

inline constexpr SecretSetting e_zipheslo{
    "e_zipheslo", "Password of ZIP backups; empty: not encrypted.", "Heslo záloh ZIP"};

}  // namespace ravik
