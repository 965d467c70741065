/*
 * Holds what the verbs share for reading a password and printing text. print_table sees all rows
 * first and fits the columns to them, while TablePrinter fixes its widths from the column
 * declarations and can then print row by row. Both pad the cells and end in print_line.
 */
#include "apps/ravik/verb.h"

#include "platform/core/text.h"

namespace ravik {

QString Call::password() const {
    if (!arguments.has("--password-stdin"))
        return {};
    std::string line;
    // Fails only when the input ends before any character. An empty first line is read as an empty
    // password.
    if (!std::getline(std::cin, line))
        throw BadValue("Na štandardnom vstupe nie je heslo.");
    // getline drops only the line feed, so input with Windows line ends would otherwise leave a
    // carriage return in the password.
    if (line.ends_with('\r'))
        line.pop_back();
    return QString::fromStdString(line);
}

void print_line(const QString& line) {
    std::cout << line.toStdString() << '\n';
}

void print_table(const std::vector<QStringList>& rows) {
    // A missing key starts at 0, so rows may differ in length. With cells of 3 and 7 characters in
    // a column its width is 7, printed as 9 with the gap of two.
    QMap<int, int> widths;
    for (const QStringList& row : rows) {
        for (int column = 0; column < row.size(); ++column)
            widths[column] = std::max<int>(widths[column], row[column].size());
    }
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < row.size(); ++column)
            line += pad_right(row[column], widths[column] + 2);
        print_line(rtrim(line));
    }
}

namespace {

/// How many characters a value of the type takes as text.
int shown_width(const FieldType& type) {
    switch (type.kind) {
    // The length of a date such as 31.12.2026; with a time such as 08:30:00 after a blank it is
    // 19.
    case Kind::Date: return 10;
    case Kind::DateTime: return 19;
    case Kind::Logical: return 3;
    default: return type.width;
    }
}

}  // namespace

TablePrinter::TablePrinter(const Fields& columns) {
    QStringList names;
    for (const Field& field : columns) {
        widths_.push_back(std::max<int>(field.name.size(), shown_width(field.type)));
        names << field.name;
    }
    // The heading goes out through the same print as the rows, so the widths must be complete by
    // now.
    print(names);
}

void TablePrinter::print(const QStringList& row) const {
    QString line;
    // at() throws when a row has more cells than there are columns; a shorter row is simply
    // printed short.
    for (int column = 0; column < row.size(); ++column)
        line += pad_right(row[column], widths_.at(column) + 2);
    print_line(rtrim(line));
}

}  // namespace ravik
