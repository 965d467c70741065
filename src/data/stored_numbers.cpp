#include "data/stored_numbers.h"

#include "platform/core/text.h"
#include "platform/store/dialect.h"

namespace ravik {
namespace {

constexpr int rows_at_first = 4;
constexpr int longest_text = 4000;

bool is_all_digits(const QString& text) {
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QString counter_text(const QString& number, qsizetype prefix_length, qsizetype suffix_length) {
    const QString rest = number.mid(prefix_length);
    return rest.chopped(std::min(suffix_length, rest.size()));
}

Decimal read_counter(const QString& text) {
    return std::max(Decimal::leading(text).truncated(), Decimal(0));
}

StoredNumbers::StoredNumbers(Database& database, QString table, const QString& column,
                             QString prefix, QString suffix)
    : database_(database), table_(std::move(table)), prefix_(std::move(prefix)),
      suffix_(std::move(suffix)), text_("LTRIM(" + quoted(column) + ")"),
      length_(database.dialect().length_of(text_)),
      ending_(QString("SUBSTRING(%1, %2 + 1 - %3, %3)")
                  .arg(text_, length_, QString::number(suffix_.size()))) {
    // SQLite would take a quoted name that is no column for a text.
    database.structure(table_).field(column);
    try {
        database.ensure_index(table_, QString("%1_cislo%2").arg(column).arg(suffix_.size()),
                              {ending_, length_, text_});
    } catch (const StoreError&) {
        // Another workstation is making it, or we may not. The answers are the same without it.
    }
}

Sql StoredNumbers::of_length(qsizetype length, const QString& ending) const {
    // Bound, the length would be a decimal, and the index holds integers.
    return {length_ + " = " + QString::number(length) + " AND " + ending_ + " = ?", {ending}};
}

bool StoredNumbers::has(const QString& number) const {
    const QString text = alltrim(number);
    return database_.exists(table_, of_length(text.size(), text.right(suffix_.size())) &&
                                        compare(text_, Comparison::Equal, text));
}

/// The greatest length up to `at_most` of a text with the suffix; 0 when there is none.
int StoredNumbers::longest(int at_most) const {
    const Records found =
        database_.query({QString("SELECT %1 FROM %2 WHERE %3 = ? AND %1 <= %4 ORDER BY %1 DESC")
                             .arg(length_, quoted(table_), ending_, QString::number(at_most)),
                         {suffix_}},
                        1);
    return found.empty() ? 0 : found.front().value_at(0).as<int>();
}

/// Looks at the numbers whose counter begins with a character of a range, from the top. Among texts
/// of one length, none that sorts below a counter of digits alone can read as more.
Decimal StoredNumbers::highest_among(const Sql& same_length, QChar from, QChar beyond) const {
    Decimal highest;
    QString below = prefix_ + beyond;
    for (int at_most = rows_at_first;; at_most *= 2) {
        const Sql in_range(text_ + " >= ? AND " + text_ + " < ?", {QString(prefix_ + from), below});
        const Records rows = database_.query(Sql("SELECT " + text_ + " FROM " + quoted(table_)) +
                                                 where(same_length && in_range) +
                                                 Sql(" ORDER BY " + text_ + " DESC"),
                                             at_most);
        for (const Record& row : rows) {
            below = row.value_at(0).as<QString>();
            const QString counter = counter_text(below, prefix_.size(), suffix_.size());
            highest = std::max(highest, read_counter(counter));
            if (is_all_digits(counter))
                return highest;
        }
        if (std::ssize(rows) < at_most)
            return highest;
    }
}

Decimal StoredNumbers::highest_counter(const Sql& condition) const {
    const qsizetype around_counter = prefix_.size() + suffix_.size();
    Decimal highest;
    for (int length = longest(longest_text); length > around_counter;
         length = longest(length - 1)) {
        const Sql same_length = of_length(length, suffix_) && condition;
        // A counter begins with a digit, or with blanks that reading passes over.
        highest = std::max({highest, highest_among(same_length, u'0', u':'),
                            highest_among(same_length, u' ', u'!')});
        if (highest.text().size() >= length - around_counter)
            break;  // No shorter counter has as many digits.
    }
    return highest;
}

}  // namespace ravik
