#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace ravik {

struct CsvRecord {
    QStringList cells;
    int line = 0;  ///< Where it begins, from 1.
};

/// Reads records as RFC 4180 has them, with any kind of line break. It skips a byte-order mark and
/// empty lines, and takes a quote inside an unquoted cell as it stands.
class CsvReader {
public:
    /// The next piece of a text, a line or more, or nothing at its end.
    using Pieces = std::function<std::optional<QString>()>;

    /// `name` is what errors call the text.
    CsvReader(QString text, QString name, QChar separator = u',');
    /// A text read a piece at a time, so that only the record being read is held.
    CsvReader(Pieces pieces, QString name, QChar separator = u',');

    /// Nothing at the end. Throws `Damaged`, naming the line, for broken quoting.
    std::optional<CsvRecord> next();

private:
    bool at_end() { return place_ == text_.size() && !read_on(); }
    bool read_on();
    bool at_cell_end();
    bool take(QChar wanted);
    bool take_line_break();
    QString plain_cell();
    QString quoted_cell();
    [[noreturn]] void fail(int line, const char* reason) const;

    QString text_;
    Pieces pieces_;
    QString name_;
    QChar separator_;
    qsizetype place_ = 0;
    int line_ = 1;
};

}  // namespace ravik
