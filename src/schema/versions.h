#pragma once

// The maker's sites: the published list of program versions, and the web address of the about box.

#include "platform/core/settings.h"

namespace ravik {

inline constexpr Setting<QString> e_verftp{
    "e_verftp", "", "The FTP server of the published version list.", "Server zoznamu verzií"};
inline constexpr Setting<QString> e_verusr{"e_verusr", "", "Its user.",
                                           "Používateľ zoznamu verzií"};
inline constexpr SecretSetting e_verpas{"e_verpas", "Its password.", "Heslo zoznamu verzií"};
inline constexpr Setting<int> e_verport{"e_verport", 21, "Its port.", "Port zoznamu verzií"};
inline constexpr Setting<QString> e_webvyrobca{"e_webvyrobca", "",
                                               "The maker's web address, shown in the about box.",
                                               "Webová stránka výrobcu"};

}  // namespace ravik
