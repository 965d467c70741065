#pragma once

#include "schema/catalogue.h"

namespace ravik {

inline constexpr SecretSetting e_zipheslo{
    "e_zipheslo", "Password of ZIP backups; empty: not encrypted.", "Heslo záloh ZIP"};

}  // namespace ravik
