/*
 * Splits the text of a key or an order into its columns, and finds fields and tags in a table's
 * description. The find methods return null for what is missing, while field throws. The pointers
 * and references lead into the table's own vectors, so they hold only while the table lives and
 * those stay unchanged.
 */
#include "platform/store/table.h"

#include "platform/core/text.h"
#include "platform/store/errors.h"

#include <QRegularExpression>

namespace ravik {

std::vector<KeyPart> parse_key(const QString& key) {
    static const QRegularExpression separator("[+,]");
    static const QRegularExpression form(
        R"(^\s*(?:upper\(\s*(?:\w+\.)?(\w+)\s*\)|(?:\w+\.)?(\w+))(?:\s+(asc|desc))?\s*$)");
    std::vector<KeyPart> parts;
    // "UPPER(nazov)+c.datum DESC" gives nazov folded, and datum descending without its prefix. A
    // blank key gives no parts, but a blank part, as in "a++b", throws.
    for (const QString& part : is_blank(key) ? QStringList() : lower(key).split(separator)) {
        const auto match = form.match(part);
        if (!match.hasMatch())
            throw BadValue(QString("„%1“ nie je zoznam stĺpcov.").arg(key));
        parts.push_back({match.captured(1) + match.captured(2), match.hasCaptured(1),
                         match.captured(3) == "desc"});
    }
    return parts;
}

const Field* Table::find_field(const QString& column) const {
    const int place = index_of(fields, column);
    return place < 0 ? nullptr : &fields[place];
}

const Field& Table::field(const QString& column) const {
    if (const Field* found = find_field(column))
        return *found;
    throw NotFound(QString("Tabuľka %1 nemá stĺpec %2.").arg(name, column));
}

const Tag* Table::find_tag(const QString& tag) const {
    const auto found = std::ranges::find_if(tags, [&](auto& t) { return same_name(t.name, tag); });
    return found == tags.end() ? nullptr : &*found;
}

const Tag* Table::primary_key() const {
    const auto found = std::ranges::find(tags, TagKind::Primary, &Tag::kind);
    return found == tags.end() ? nullptr : &*found;
}

}  // namespace ravik
