#pragma once

// Settings files as an administrator names and edits them.

#include "schema/catalogue.h"

namespace ravik {

class Startapp;

/// By its definition table or its file, in any letter case. Throws `NotFound`.
const SettingsDeclaration& settings_file(const QString& name);

/// Stores values, each given by name and as a person writes it; the file's others stay. Throws, and
/// changes nothing, for an unknown name or a value of the wrong type.
void change_settings(Startapp& oapp, const SettingsDeclaration& file,
                     const std::vector<std::pair<QString, QString>>& changes,
                     const QString& folder);

/// Each setting of the file with its value, or its default, as text. Secrets are masked.
std::vector<std::pair<const SettingInfo*, QString>>
shown_settings(Startapp& oapp, const SettingsDeclaration& file, const QString& folder);

/// Throws `BadValue`, naming `subject`, unless a company is open exactly when `home` is a company's.
void require_home(const Startapp& oapp, Home home, const QString& subject);

}  // namespace ravik
