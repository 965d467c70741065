/*
 * Reads and defaults settings by the rules of columns: field_of makes a Field of a declaration,
 * and its fit and parse do the work. Held values sit in a map under the key from setting_key, so
 * storing, finding and removing meet on one spelling.
 */
#include "platform/core/settings.h"

#include "platform/core/text.h"

namespace ravik {
namespace {

Field field_of(const SettingInfo& setting) {
    return {setting.name,
            setting.kind == Kind::Number ? types::number(17, 6) : FieldType{setting.kind}};
}

QString key_of(const QString& name) {
    return setting_key(name);
}

}  // namespace

QString setting_key(const QString& name) {
    const QString key = lower(name.trimmed());
    // "Pole( 1, 2 )" becomes "pole(1,2)", while blanks inside a plain name stay.
    return is_element(key) ? QString(key).remove(u' ') : key;
}

QStringList SettingInfo::elements() const {
    QStringList names;
    for (int row = 1; row <= rows; ++row) {
        // The bracket stays open here, to be closed at once for a row alone or after each column
        // number.
        const QString start = QString("%1(%2").arg(name).arg(row);
        if (columns == 0)
            names << start + ')';
        for (int column = 1; column <= columns; ++column)
            names << QString("%1,%2)").arg(start).arg(column);
    }
    return names;
}

Value SettingInfo::default_value() const {
    if (kind == Kind::Memo)
        return default_text;
    return field_of(*this).fit(kind == Kind::Date ? Value() : default_number);
}

Value SettingInfo::parse(const QString& text) const {
    return field_of(*this).parse(text);
}

Value Settings::value_of(const SettingInfo& setting) const {
    const Value initial = setting.default_value();
    const Value held = values_.value(setting.name);
    // A held value of another type than the default's is passed over, so a wrongly typed entry
    // does not reach the reader.
    return held.type() == initial.type() ? held : initial;
}

std::optional<Value> Settings::find(const QString& name) const {
    const auto found = values_.find(key_of(name));
    return found == values_.end() ? std::nullopt : std::optional(*found);
}

void Settings::set(const QString& name, Value value) {
    values_[key_of(name)] = std::move(value);
}

void Settings::remove(const QString& name) {
    values_.remove(key_of(name));
}

}  // namespace ravik
