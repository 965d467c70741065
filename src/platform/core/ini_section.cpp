/*
 * Holds the file as a list of lines and edits one section in place. The constructor settles where
 * the section's header stands; find and set then go through place_of, which scans from there until
 * ends_at reports the next header or the end of the list.
 */
#include "platform/core/ini_section.h"

#include "platform/core/dialogs.h"
#include "platform/core/text.h"

namespace ravik {

IniSection::IniSection(const QString& text, const QString& name)
    : lines_(with_plain_breaks(text).split(u'\n', Qt::SkipEmptyParts)) {
    const QString header = '[' + name + ']';
    while (header_ < lines_.size() && !same_name(lines_[header_], header))
        ++header_;
    if (header_ == lines_.size())
        lines_ << header;
}

std::optional<QString> IniSection::find(const QString& key) const {
    const qsizetype place = place_of(key);
    if (ends_at(place))
        return std::nullopt;
    return lines_[place].section(u'=', 1).trimmed();
}

void IniSection::set(const QString& key, const QString& value) {
    const qsizetype place = place_of(key);
    // A missing key's place is the section's end, so the new line goes in before the next header.
    if (ends_at(place))
        lines_.insert(place, QString());
    // A break left in the value would start a line of its own in the file.
    lines_[place] = key + '=' + with_plain_breaks(value).replace(u'\n', u' ');
}

bool IniSection::has_keys() const {
    for (qsizetype place = header_ + 1; !ends_at(place); ++place)
        if (lines_[place].contains(u'='))
            return true;
    return false;
}

QByteArray IniSection::file_content() const {
    return (lines_.join("\r\n") + "\r\n").toUtf8();
}

bool IniSection::ends_at(qsizetype place) const {
    return place == lines_.size() || ltrim(lines_[place]).startsWith(u'[');
}

qsizetype IniSection::place_of(const QString& key) const {
    qsizetype place = header_ + 1;
    while (!ends_at(place) && !same_name(lines_[place].section(u'=', 0, 0), key))
        ++place;
    return place;
}

}  // namespace ravik
