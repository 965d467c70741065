#include "frame/error_handling.h"
#include "frame/getsystem.h"
#include "frame/ini_text.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "frame/text_cipher.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "schema/channels.h"

namespace ravik {
namespace {

/// The definition tables that an application declares after its own, in order, by its letters.
constexpr std::pair<const char*, const char*> module_tables[] = {
    {"PT", "serviini"},  {"SVYPQTFD", "ucetini"},   {"SVYPQTFD", "retaxini"}, {"C", "mzdyini"},
    {"ZIKN", "ucetini"}, {"VPYQTFZDN", "skladini"}, {"N", "retaxini"},        {"NU", "expedini"},
};

void copy_scanner_settings(Settings& settings, const QString& application) {
    const QString prefix = application == "D" ? "d_" : application == "H" ? "h_" : "s_";
    if (const auto attached = settings.find(e_scan.name))
        settings.set(prefix + "scan", *attached);
    if (const auto port = settings.find(e_scport.name); port && application != "H")
        settings.set(prefix + "scport", *port);
}

/// An element takes a value of any type, as long as its array has that element.
bool takes_line(const Settings& settings, const IniLine& line) {
    const auto present = settings.find(line.name);
    return present && (is_element(line.name) ||
                       (present->type() == line.value.type() && !line.name.contains("e_jazyk")));
}

/// What an element starts with: false, unless a setting of its name gives it a default.
Value element_default(const SettingsDeclaration& file, const QString& element) {
    const SettingInfo* own = file.find(element);
    return own && !own->is_array() ? own->default_value() : Value(false);
}

bool is_default(const SettingInfo& setting, const Value& value) {
    return value.is(Value::Type::Text) ? rtrim(value.as<QString>()) == rtrim(setting.default_text)
                                       : value == setting.default_value();
}

bool is_initial(const Value& value, const Value& initial) {
    if (value.type() != initial.type())
        return false;
    return value.is(Value::Type::Text) ? rtrim(value.as<QString>()) == rtrim(initial.as<QString>())
                                       : value == initial;
}

Value stored_form(Startapp& oapp, const SettingInfo* setting, const Value& value) {
    const bool is_plain_secret = setting && setting->secret && !is_sealed(value.text());
    return is_plain_secret ? oapp.seal(value.as<QString>()) : value;
}

Value usable_form(Startapp& oapp, const Value& value) {
    return value.is(Value::Type::Text) ? oapp.unseal(value.as<QString>()) : value;
}

}  // namespace

void Startapp::deklar() {
    quietly(*this, [&] { shell_->show_toolbar(); });
    deklarpublic(settings[ravik::cdabaini]);
    for (const auto& [applications, table] : module_tables)
        if (is_application(applications))
            deklarpublic(table);
    if (is_application("VSFY"))
        quietly(*this, [&] { deklarkasy(); });
    copy_scanner_settings(settings, ctypapl);
}

bool Startapp::deklarpublic(const QString& table) {
    const SettingsDeclaration* declared = catalogue().find_settings_file(table);
    if (!declared || declared->is_saved_variables())
        return false;
    deklarpublic(*declared);
    return true;
}

void Startapp::deklarpublic(const SettingsDeclaration& table) {
    const SettingsDeclaration* declared = &table;
    for (const SettingInfo* setting : declared->settings) {
        if (setting->is_array()) {
            for (const QString& element : setting->elements())
                settings.set(element, false);
        } else if (!is_element(setting->name) || settings.has(setting->name)) {
            settings.set(setting->name, setting->default_value());
        }
    }

    const QString file = declared->file_name();
    nacitini(file, false, IniPlace::Current);
    if (declared->name == "firmaini")
        return;
    nacitini(file, false, IniPlace::Program);
    // Other programs read the machine's environment later, if they need it.
    if (!declared->name.contains("ravik") || caktappl == "EAUTZAL" || caktappl == "DUZOVUDI")
        nacitini(file, false, IniPlace::Machine);
}

QString Startapp::ini_folder(IniPlace place) const {
    switch (place) {
    case IniPlace::Program: return program_folder_;
    case IniPlace::User: return profile_folder();
    case IniPlace::Machine: return lhwprofily ? cdirhwprofil : Getsystem::getwinsysdir();
    case IniPlace::UserCompany: return resolve_path(profile_folder(), caktfirma);
    case IniPlace::Current: break;
    }
    return current_folder();
}

void Startapp::nacitini(const QString& file, bool enciphered, IniPlace place) {
    const QString name = file.contains(".ini", Qt::CaseInsensitive) ? file : file + ".ini";
    auto path = find_path(ini_folder(place), name);
    if (!path && place == IniPlace::Machine)
        path = find_path(Getsystem::getwinsysdir(), name);
    if (!path)
        return;
    // An unreadable file, or a secret sealed under another key, must not keep the program from
    // starting.
    QString text;
    quietly(*this, [&] { text = enciphered ? desifruj(*path) : read_shop_text(*path); });
    for (const IniLine& line : parse_ini(text)) {
        if (!takes_line(settings, line))
            continue;
        // A key that this account may not read would be told again for every secret of every
        // file: it is told once.
        const bool key_was_refused = key_refusal_.has_value();
        try {
            settings.set(line.name, usable_form(*this, line.value));
        } catch (const FileError& refusal) {
            if (!key_was_refused)
                log_error(*this, refusal.text());
        } catch (const Error& error) {
            log_error(*this, error.text());
        }
    }
}

QString Startapp::desifruj(const QString& path) const {
    return q_decrypt(read_shop_text(path).trimmed(), settings[e_sifra]);
}

void Startapp::zapisini(const QString& file, IniPlace place) {
    const QString name = QFileInfo(file).completeBaseName();
    if (cdabaini.isEmpty())
        cdabaini = name;
    const SettingsDeclaration* declared = catalogue().find_settings_file(cdabaini);
    if (!declared) {
        rvmessagebox(*this, {"Konfigurácia nebola zapísaná !", "Nastavenia", Icon::Warning});
        return;
    }
    zapisini(*declared, file, place);
}

void Startapp::zapisini(const SettingsDeclaration& table, const QString& file, IniPlace place) {
    const QString name = QFileInfo(file).completeBaseName();
    const SettingsDeclaration* declared = &table;
    QString text;
    for (const SettingInfo* setting : declared->settings) {
        if (setting->is_array()) {
            // An element holds any type, and is written when it holds other than it started with.
            for (const QString& element : setting->elements()) {
                const Value initial = element_default(*declared, element);
                const Value value = settings.find(element).value_or(initial);
                if (!is_initial(value, initial))
                    text += ini_line(element, value);
            }
            continue;
        }
        const Value value = settings.value_of(*setting);
        if (setting->kind != Kind::Date && !is_element(setting->name) &&
            !is_default(*setting, value))
            text += ini_line(setting->name, stored_form(*this, setting, value));
    }
    const QString folder = place == IniPlace::UserCompany ? current_folder() : ini_folder(place);
    write_file(resolve_path(make_folder(folder), name + ".ini"), text.toUtf8());
}

QString Startapp::settings_path(const SettingsDeclaration& file, const QString& folder) const {
    const QString home = file.home == Home::Program ? program_folder_ : current_folder();
    return resolve_path(folder.isEmpty() ? home : folder, file.file_name());
}

Settings Startapp::read_settings(const SettingsDeclaration& file, const QString& folder) {
    const QString path = settings_path(file, folder);
    Settings values;
    if (file.is_saved_variables()) {
        values = read_variables_if_any(path).values;
    } else if (file_exists(path)) {
        for (const IniLine& line : parse_ini(read_shop_text(path)))
            values.set(line.name, line.value);
    }
    // A secret sealed under another installation's key reads as empty, so that the file's other
    // settings stay usable and a new value can be written over it.
    QStringList unreadable;
    QString reason;
    for (const QString& name : values.names()) {
        try {
            values.set(name, usable_form(*this, *values.find(name)));
        } catch (const WrongKey& error) {
            values.set(name, QString());
            unreadable << name;
            reason = error.text();
        }
    }
    if (!unreadable.isEmpty())
        rvmessagebox(*this,
                     {QString("%1, %2: %3").arg(file.file_name(), unreadable.join(", "), reason),
                      "Nastavenia", Icon::Warning});
    return values;
}

void Startapp::write_settings(const SettingsDeclaration& file, const Settings& values,
                              const QString& folder) {
    const QString path = settings_path(file, folder);
    SavedVariables stored;
    if (file.is_saved_variables()) {
        for (const SettingInfo* setting : file.settings)
            stored.values.set(setting->name, setting->default_value());
    }
    for (const QString& name : values.names())
        stored.values.set(name, stored_form(*this, file.find(name), *values.find(name)));
    if (file.is_saved_variables())
        return write_variables(path, stored);

    QString text;
    for (const QString& name : stored.values.names())
        text += ini_line(name, *stored.values.find(name));
    write_file(path, text.toUtf8());
}

QString Startapp::key_path() const {
    return key_path_in(program_folder_);
}

QString Startapp::key_path_in(const QString& program_folder) {
    return resolve_path(QDir(program_folder).absolutePath(), "ravik.key");
}

const SecretKey& Startapp::key() {
    if (!key_)
        key_ = SecretKey::open_or_create(key_path());
    return *key_;
}

QString Startapp::seal(const QString& secret) {
    return secret.isEmpty() ? secret : key().seal(secret);
}

QString Startapp::unseal(const QString& stored) {
    if (!is_sealed(stored))
        return stored;
    if (key_refusal_)
        throw FileError(*key_refusal_);
    try {
        if (!key_)  // A new key could not open it, and would hide that the old one is lost.
            key_ = SecretKey::open(key_path());
    } catch (const FileError& refusal) {
        key_refusal_ = refusal.text();
        throw;
    }
    return key_->unseal(stored);
}

}  // namespace ravik
