#pragma once

// The forms of the desktop program itself, by the names that its menus and the frame open them by.

#include "frame/form_registry.h"

namespace ravik {

namespace forms {
inline constexpr auto e_message = "e_message";    ///< [0] text, [1] sender, [2] this login's id.
inline constexpr auto e_aktlog = "e_aktlog";      ///< The live logins, to send one a message.
inline constexpr auto e_sms = "e_sms";            ///< One SMS to a number that the user types.
inline constexpr auto about = "about";            ///< The about box, which the frame's windows add.
inline constexpr auto ciselnik = "ciselnik";      ///< [0] a declared code table.
inline constexpr auto nastavenia = "nastavenia";  ///< [0] a declared settings file.
inline constexpr auto ravikini = "ravikini";      ///< The environment's settings.
inline constexpr auto uzivatelia = "uzivatelia";  ///< The register of users.
inline constexpr auto firmy = "firmy";            ///< The register of companies.
inline constexpr auto cislovanie = "cislovanie";  ///< The numbering of the company's tables.
}  // namespace forms

/// The declared code tables of the service program, by their captions.
std::vector<std::pair<QString, QString>> code_tables();
/// The declared settings files, by their captions.
std::vector<std::pair<QString, QString>> settings_files();

/// Adds the forms above but the about box. The administrators' forms refuse anybody else, whoever
/// opens them.
void register_suite(FormRegistry& registry);

}  // namespace ravik
