/*
 * Makes failure messages readable. GoogleTest finds a PrintTo through the namespace of its
 * argument, so those for Qt's types stand in the global namespace and those for the program's
 * types in ravik.
 */
#include "support/testing.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.left(2000).toStdString());
}

void PrintTo(QDate date, std::ostream* out) {
    *out << '{' << ravik::iso_text(date) << '}';
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace ravik {
namespace {

MATCHER_P(HoldsText, part, (negation ? "lacks \"" : "mentions \"") + part.toStdString() + '"') {
    return arg.contains(part);
}

}  // namespace

void PrintTo(Decimal number, std::ostream* out) {
    *out << number.text().toStdString();
}

void PrintTo(DateTime moment, std::ostream* out) {
    *out << '{' << iso_text(moment).toStdString() << '}';
}

void PrintTo(const Value& value, std::ostream* out) {
    // Indexed by the number of the value's type, so the names must keep the order of that
    // enumeration.
    constexpr const char* types[] = {"null", "text",   "number", "logical",
                                     "date", "moment", "bytes"};
    *out << types[static_cast<int>(value.type())] << '(' << value.text().toStdString() << ')';
}

testing::Matcher<const QString&> Mentions(const QString& part) {
    return HoldsText(part);
}

}  // namespace ravik
