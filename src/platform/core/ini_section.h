#pragma once

#include <QStringList>
#include <optional>

namespace ravik {

/// One section of the text of a file of "[section]" and "key=value" lines, whose names are blind
/// to letter case. Every other line stays as it is; a missing section is added at the end.
class IniSection {
public:
    IniSection(const QString& text, const QString& name);

    /// The key's value without its surrounding blanks; nothing when the section lacks the key.
    std::optional<QString> find(const QString& key) const;
    QString value(const QString& key) const { return find(key).value_or(QString()); }
    /// A value of more lines is kept on one.
    void set(const QString& key, const QString& value);
    /// The section has a line of a key.
    bool has_keys() const;
    /// The whole file's text, lines ended by CR LF.
    QByteArray file_content() const;

private:
    bool ends_at(qsizetype place) const;
    /// The key's line, or the end of the section.
    qsizetype place_of(const QString& key) const;

    QStringList lines_;
    qsizetype header_ = 0;
};

}  // namespace ravik
