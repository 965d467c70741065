#include "frame/rwpropini.h"

#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "platform/core/ini_section.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

namespace ravik {
namespace {

constexpr int longest_value = 253;

IniSection read_section(const QString& path, const QString& name) {
    return {file_exists(path) ? read_shop_text(path) : QString(), name};
}

Value property_of(const Settings& object, const QString& name) {
    using enum Value::Type;
    const Value value = object.find(name).value_or(Value());
    if (!value.is(Number) && !value.is(Logical) && !value.is(Text))
        throw BadValue(QString("Vlastnosť %1 chýba alebo sa nedá uložiť.").arg(name));
    return value;
}

}  // namespace

QString O_rwpropini::path() const {
    const bool in_profile = nkdeuloz == Place::Profile && !is_blank(oapp_.cusername);
    const QString folder = in_profile                   ? oapp_.profile_folder()
                           : nkdeuloz == Place::Program ? oapp_.program_folder()
                                                        : oapp_.current_folder();
    return resolve_path(folder, alltrim(cmenoini));
}

void O_rwpropini::zapisprop(const QString& section, const Settings& object,
                            const QString& properties) const {
    std::vector<std::pair<QString, QString>> texts;
    for (const QString& name : properties.split(u';', Qt::SkipEmptyParts)) {
        if (name.startsWith(u'_'))
            continue;
        const Value value = property_of(object, name);
        texts.emplace_back(name, value.is(Value::Type::Number) ? value.as<Decimal>().text(0)
                                                               : value.text());
    }
    if (texts.empty())
        return;
    quietly(oapp_, [&] {
        IniSection stored = read_section(path(), section);
        for (const auto& [name, text] : texts)
            stored.set(name, text);
        write_file(path(), stored.file_content());
    });
}

void O_rwpropini::nacitprop(const QString& section, Settings& object,
                            const QString& properties) const {
    std::optional<IniSection> stored;
    if (!quietly(oapp_, [&] { stored = read_section(path(), section); }))
        return;
    for (const QString& name : properties.split(u';', Qt::SkipEmptyParts)) {
        const QString text = alltrim(stored->value(name).left(longest_value));
        if (text.isEmpty())
            continue;
        switch (property_of(object, name).type()) {
        case Value::Type::Number: object.set(name, Decimal::leading(text)); break;
        case Value::Type::Logical: object.set(name, text.startsWith(".T.")); break;
        default: object.set(name, text);
        }
    }
}

}  // namespace ravik
