#pragma once

#include "platform/core/field.h"

#include <QMap>
#include <QStringList>
#include <span>

namespace ravik {

/// A code that a setting takes, with what it means to people.
struct SettingChoice {
    const char* code;
    const char* meaning;  ///< Slovak.
};

/// What is declared of a setting, whatever its type.
struct SettingInfo {
    const char* name;  ///< In lower case.
    Kind kind;
    const char* default_text;  ///< Of a text.
    Decimal default_number;    ///< Of a number; 0 or 1 for a logical.
    const char* meaning;       ///< One line of English, listed by `ravik set`.
    const char* caption;       ///< Slovak, shown by the settings editor.
    bool secret = false;       ///< Stored enciphered, shown masked, never logged.
    /// The codes of a text: one of them, or with `letter_set` any of them together ("NPS").
    std::span<const SettingChoice> choices = {};
    bool letter_set = false;
    /// Of an array: `pole(3)` has 3 rows and no columns, `pole(3,2)` 3 rows of 2.
    int rows = 0;
    int columns = 0;

    bool is_array() const { return rows > 0; }
    /// The names of an array's elements, "pole(1)" or "pole(1,1)", row by row; empty for others.
    QStringList elements() const;
    Value default_value() const;
    /// The value that a person means by `text`, read by the declared type. Throws `BadValue`.
    Value parse(const QString& text) const;
};

/// A setting of type `QString`, `int`, `Decimal`, `bool` or `QDate` (whose default is empty):
///
///     inline constexpr Setting<int> v_termin{"v_termin", 21, "Days from intake to the deadline.",
///                                            "Termín opravy (dni)"};
template <class T>
struct Setting : SettingInfo {
    static constexpr bool is_text = std::same_as<T, QString>;

    constexpr Setting(const char* name, std::conditional_t<is_text, const char*, T> initial,
                      const char* meaning, const char* caption = "")
        : SettingInfo{name, Kind::Memo, "", 0, meaning, caption} {
        if constexpr (is_text) {
            default_text = initial;
        } else if constexpr (std::same_as<T, bool>) {
            kind = Kind::Logical;
            default_number = int{initial};
        } else if constexpr (std::same_as<T, QDate>) {
            kind = Kind::Date;
        } else {
            kind = std::same_as<T, int> ? Kind::Integer : Kind::Number;
            default_number = initial;
        }
    }
};

/// A text of the codes `choices`: one of them, or with `letter_set` any of them together.
constexpr Setting<QString> with_choices(Setting<QString> setting,
                                        std::span<const SettingChoice> choices,
                                        bool letter_set = false) {
    setting.choices = choices;
    setting.letter_set = letter_set;
    return setting;
}

/// An array whose elements start false. A setting named after one of its elements, "pole(2)",
/// declared after it gives that element its own default.
struct ArraySetting : SettingInfo {
    constexpr ArraySetting(const char* name, int rows, int columns, const char* meaning,
                           const char* caption = "")
        : SettingInfo{name, Kind::Logical, "", 0, meaning, caption} {
        this->rows = rows;
        this->columns = columns;
    }
};

/// A password or key.
struct SecretSetting : Setting<QString> {
    constexpr SecretSetting(const char* name, const char* meaning, const char* caption = "")
        : Setting(name, "", meaning, caption) {
        secret = true;
    }
};

/// The name of an array's element as the settings hold it: in lower case and without blanks,
/// "pole(1,2)"; any other name just in lower case.
QString setting_key(const QString& name);
/// Whether a name addresses an element of an array.
inline bool is_element(const QString& name) {
    return name.contains(u'(');
}

/// Named values: the settings in force, or the content of a file of saved variables. Names are
/// blind to letter case, and to blanks in an element's index.
class Settings {
public:
    /// The value in force; the declared default when there is none, or none of that type.
    template <class T>
    T operator[](const Setting<T>& setting) const {
        return value_of(setting).template as<T>();
    }
    template <class T>
    void set(const Setting<T>& setting, std::type_identity_t<T> value) {
        set(setting.name, Value(std::move(value)));
    }

    Value value_of(const SettingInfo& setting) const;
    bool has(const SettingInfo& setting) const { return has(setting.name); }

    bool has(const QString& name) const { return find(name).has_value(); }
    std::optional<Value> find(const QString& name) const;
    void set(const QString& name, Value value);
    void remove(const QString& name);
    QStringList names() const { return values_.keys(); }  ///< In lower case, sorted.

    friend bool operator==(const Settings&, const Settings&) = default;

private:
    QMap<QString, Value> values_;
};

}  // namespace ravik
