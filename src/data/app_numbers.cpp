/*
 * Numbers a new row from a template row that holds prefix, suffix, digits and last numbers of each
 * series. `pridajcislo` finds the template, counts on from its last key and numbers, and puts the
 * results into the current row of the numbered cursor. `zapiscislo` later reads the numbers back
 * from that row into the template, so the next drawing counts on from them. Without a template row
 * both do nothing.
 */
#include "data/app_numbers.h"

#include "data/stored_numbers.h"
#include "platform/core/text.h"
#include "schema/table_lists.h"

namespace ravik {
namespace {

// Leading blanks stay and count in a comparison: "A1  " matches "A1", but " A1" does not.
QString without_trailing_blanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

/// The template row: of another table by its key column, or else the row of `dabacis` whose alias
/// is the table's, and only without one the first whose alias begins with it.
std::optional<Record> template_row(Database& database, const NumberTemplate& which) {
    if (!which.cpredloha.isEmpty() && !which.ckey.isEmpty()) {
        const QString key = without_trailing_blanks(which.ckey);
        for (Record& row : database.select(which.cpredloha))
            if (without_trailing_blanks(row.value(which.cpole).text()) == key)
                return std::move(row);
        // A key that is not found gives no template at all; the search by alias below is not tried
        // in its place.
        return std::nullopt;
    }
    const QString alias = which.cktalias.trimmed();
    if (alias.isEmpty())
        return std::nullopt;
    std::optional<Record> beginning;
    for (Record& row :
         database.select(which.cpredloha.isEmpty() ? dabacis::table : which.cpredloha)) {
        const QString stored = row.get(dabacis::alias).trimmed();
        if (stored == alias)
            return std::move(row);
        // Kept as second choice while the search goes on: for "pdph" a row "pdphkv" is remembered,
        // yet a later row "pdph" still wins. Only the first such row is kept.
        if (!beginning && stored.startsWith(alias))
            beginning = std::move(row);
    }
    return beginning;
}

QString template_table(const NumberTemplate& which) {
    return which.cpredloha.isEmpty() ? QString(dabacis::table) : which.cpredloha;
}

struct SeriesRule {
    QString prefix, suffix;
    int digits = 0;
    bool right_aligned = false;
    bool zeros = true;
    int width = 0;  ///< Of the numbered column.
};

// Reads the settings of one series from columns named by the series and an ending, so "dok" gives
// "dokpred", "dokza" and so on. Blanks around prefix and suffix are cut here, since their lengths
// later decide where the counter lies.
SeriesRule rule(const Record& row, const char* series, const Table& numbered, bool zeros_always) {
    auto column = [&](const char* name) { return row.value(QString(series) + name); };
    SeriesRule rule{alltrim(column("pred").text()), alltrim(column("za").text()),
                    column("pocnul").as<int>(), column("vpravo").as<bool>()};
    // A right-aligned number is filled with blanks in its column and so goes without zeros, unless
    // the caller insists on them, as for document numbers.
    rule.zeros = zeros_always || !rule.right_aligned;
    // When the series names no column of the numbered table, the width stays 0 and `count_on` does
    // not align.
    if (const Field* target = numbered.find_field(column("prem").text().trimmed()))
        rule.width = target->type.width;
    return rule;
}

Decimal counter_of(const QString& number, const SeriesRule& rule) {
    return read_counter(counter_text(alltrim(number), rule.prefix.size(), rule.suffix.size()));
}

/// The number after `last`; prefix and suffix are taken as they stand.
QString count_on(const QString& last, const SeriesRule& rule) {
    // With prefix "FA", four digits and no suffix, "FA0009" gives counter 9, then 10, and the
    // result "FA0010". A counter that outgrows its digits is not cut: after "FA9999" comes
    // "FA10000".
    const QString counter = (counter_of(last, rule) + 1).text();
    QString number = rule.prefix +
                     (rule.zeros ? counter.rightJustified(rule.digits, '0') : counter) +
                     rule.suffix;
    if (rule.right_aligned && rule.width > 0)
        number = number.rightJustified(rule.width);
    return number;
}

void update_template(Database& database, const NumberTemplate& which, const Record& row,
                     const Record& values) {
    // The row is addressed by its id, because `row` is a copy read earlier and no cursor stands on
    // it.
    database.update(template_table(which), values, id_riadok == row.get(id_riadok));
}

}  // namespace

void pridajcislo(const Context& context, const NumberTemplate& which) {
    Cursor& numbered = context.workspace[which.cktalias];
    Database& database = numbered.database();
    const std::optional<Record> row = template_row(database, which);
    if (!row)
        return;
    const Table& table = numbered.structure();
    // Document numbers get their leading zeros even when right-aligned; the "ine" series below
    // does not.
    const SeriesRule document = rule(*row, "dok", table, true);
    Record numbers;
    bool document_done = false;

    if (const QString key_column = row->get(dabacis::primkey).trimmed(); !key_column.isEmpty()) {
        // The key column may itself be the document number's column. Then the key has prefix and
        // suffix, is counted as a document number, and must not be numbered a second time below.
        const bool key_is_number = same_name(row->get(dabacis::dokprem).trimmed(), key_column);
        auto counter = [&](const QString& key) {
            return key_is_number ? counter_of(key, document) : read_counter(alltrim(key));
        };
        QString last = row->get(dabacis::pospkey).trimmed();
        if (last.isEmpty()) {
            // As after a restore: the key with the highest counter, not the last in text order.
            Decimal highest;
            for (const Record& stored : database.select(table.name)) {
                const QString key = stored.value(key_column).text();
                // The first key is taken whatever its counter, so `highest` needs no starting
                // value. Compared as text "9" would beat "10"; compared by counter 10 wins.
                if (last.isEmpty() || counter(key) > highest) {
                    highest = counter(key);
                    last = key;
                }
            }
        }
        QString key;
        if (key_is_number) {
            key = count_on(last, document);
            numbers.set(Cell(row->get(dabacis::dokprem).trimmed(), key));
            document_done = true;
        } else {
            // A plain key is only a counter, without prefix, suffix or leading zeros: "41" is
            // followed by "42". In a table without rows `last` is still empty here.
            key = (read_counter(alltrim(last)) + 1).text();
        }
        // The key goes into the template at once, unlike the numbers, which wait for `zapiscislo`.
        // A new row that is then abandoned therefore leaves a gap in the keys.
        update_template(database, which, *row, {{dabacis::pospkey, alltrim(key)}});
        numbers.set(Cell(key_column, key));
    }
    // Counts on from `dokpdoklad`, which moves only in `zapiscislo`; that has to run before the
    // next document number is drawn.
    if (!document_done && row->get(dabacis::dokautcis))
        numbers.set(Cell(row->get(dabacis::dokprem).trimmed(),
                         count_on(row->get(dabacis::dokpdoklad), document)));
    if (row->get(dabacis::ineautcis))
        numbers.set(Cell(row->get(dabacis::ineprem).trimmed(),
                         count_on(row->get(dabacis::inepdoklad), rule(*row, "ine", table, false))));
    numbers.remove(ColumnInfo(QString()));  // A series that names no column writes nothing.
    // Only the current row is filled; storing it is left to the caller.
    numbered.set(numbers);
}

void zapiscislo(const Context& context, const NumberTemplate& which) {
    Cursor& numbered = context.workspace[which.cktalias];
    Database& database = numbered.database();
    const std::optional<Record> row = template_row(database, which);
    if (!row)
        return;
    Record last;
    // Takes what the row holds now, so a number changed by hand after the drawing becomes the one
    // to count on from. The switches `dokautcis` and `ineautcis` are not asked; naming a column is
    // enough.
    if (const QString column = row->get(dabacis::dokprem).trimmed(); !column.isEmpty())
        last.set(dabacis::dokpdoklad, numbered.value(column).text());
    if (const QString column = row->get(dabacis::ineprem).trimmed(); !column.isEmpty())
        last.set(dabacis::inepdoklad, numbered.value(column).text());
    if (!last.cells().empty())
        update_template(database, which, *row, last);
}

}  // namespace ravik
