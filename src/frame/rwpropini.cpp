#include "frame/rwpropini.h"

#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

namespace ravik {
namespace {

constexpr int longest_value = 253;

/// One section of a file of "[section]" and "key=value" lines. Every other line stays as it is.
class Section {
public:
    Section(const QString& path, const QString& name) {
        if (file_exists(path))
            lines_ = with_plain_breaks(read_shop_text(path)).split(u'\n', Qt::SkipEmptyParts);
        const QString header = '[' + name + ']';
        while (header_ < lines_.size() && !same_name(lines_[header_], header))
            ++header_;
        if (header_ == lines_.size())
            lines_ << header;
    }

    QString value(const QString& key) const {
        const qsizetype place = place_of(key);
        return ends_at(place) ? QString() : lines_[place].section(u'=', 1).trimmed();
    }
    void set(const QString& key, const QString& value) {
        const qsizetype place = place_of(key);
        if (ends_at(place))
            lines_.insert(place, QString());
        lines_[place] = key + '=' + with_plain_breaks(value).replace(u'\n', u' ');
    }
    QByteArray file_content() const { return (lines_.join("\r\n") + "\r\n").toUtf8(); }

private:
    bool ends_at(qsizetype place) const {
        return place == lines_.size() || ltrim(lines_[place]).startsWith(u'[');
    }
    /// The key's line, or the end of the section.
    qsizetype place_of(const QString& key) const {
        qsizetype place = header_ + 1;
        while (!ends_at(place) && !same_name(lines_[place].section(u'=', 0, 0), key))
            ++place;
        return place;
    }

    QStringList lines_;
    qsizetype header_ = 0;
};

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
        Section stored{path(), section};
        for (const auto& [name, text] : texts)
            stored.set(name, text);
        write_file(path(), stored.file_content());
    });
}

void O_rwpropini::nacitprop(const QString& section, Settings& object,
                            const QString& properties) const {
    std::optional<Section> stored;
    if (!quietly(oapp_, [&] { stored.emplace(path(), section); }))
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
