/*
 * Finds the declaration of a settings file and translates between its typed values and the text
 * that a person reads or writes. Changes are gathered in a `Settings` object and written in one go
 * at the end, so an exception on the way leaves the file as it was. Reading for display takes the
 * same declarations in their order.
 */
#include "install/settings_editing.h"

#include "frame/startapp.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

// The array setting that has an element of this name, or null when no array of the file has one.
const SettingInfo* array_of(const SettingsDeclaration& file, const QString& element) {
    for (const SettingInfo* setting : file.settings)
        if (setting->elements().contains(element))
            return setting;
    return nullptr;
}

}  // namespace

const SettingsDeclaration& settings_file(const QString& name) {
    QStringList known;
    for (const SettingsDeclaration& file : catalogue().settings_files) {
        if (same_name(file.name, name) || same_name(file.file_name(), name))
            return file;
        // Collected only for the message, which lists the valid file names when nothing matches.
        known << file.file_name();
    }
    throw NotFound(QString("%1 nie je súbor nastavení; tie sú %2.").arg(name, known.join(", ")));
}

void change_settings(Startapp& oapp, const SettingsDeclaration& file,
                     const std::vector<std::pair<QString, QString>>& changes,
                     const QString& folder) {
    Settings values = oapp.read_settings(file, folder);
    for (const auto& [name, text] : changes) {
        const QString key = setting_key(name);
        const SettingInfo* setting = file.find(key);
        // An element with a declaration of its own goes on to be parsed by type; an element that
        // belongs to no array is refused below.
        if (is_element(key) && !setting && array_of(file, key)) {
            values.set(key, text);  // An element without a declaration of its own holds any text.
            continue;
        }
        // An array as a whole cannot be set, since its values are stored under the names of its
        // elements.
        if (!setting || setting->is_array())
            throw NotFound(QString("Súbor %1 nemá nastavenie %2.").arg(file.file_name(), name));
        values.set(setting->name, setting->parse(text));
    }
    oapp.write_settings(file, values, folder);
}

std::vector<std::pair<const SettingInfo*, QString>>
shown_settings(Startapp& oapp, const SettingsDeclaration& file, const QString& folder) {
    const Settings values = oapp.read_settings(file, folder);
    std::vector<std::pair<const SettingInfo*, QString>> shown;
    for (const SettingInfo* setting : file.settings) {
        if (setting->is_array()) {
            QStringList elements;
            // An element that is not stored appears as the text of false, so the list keeps one
            // entry for each element and positions do not shift.
            for (const QString& element : setting->elements())
                elements << values.find(element).value_or(Value(false)).text();
            shown.emplace_back(setting, elements.join(", "));
            continue;
        }
        const Value value = values.value_of(*setting);
        shown.emplace_back(setting,
                           setting->secret && !value.is_empty() ? "********" : value.text());
    }
    return shown;
}

void require_home(const Startapp& oapp, Home home, const QString& subject) {
    if (home == Home::Program && oapp.has_company())
        throw BadValue(subject + " patrí programu, nie firme.");
    if (home != Home::Program && !oapp.has_company())
        throw BadValue(subject + " patrí firme; treba uviesť, ktorej.");
}

}  // namespace ravik
