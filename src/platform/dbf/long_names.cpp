/*
 * Replaces column names that a DBF header cannot hold by short ones, and puts the full ones back
 * after reading. Both directions change the names of the columns in place, and the map between
 * them leads from the short name to the full one. For a new table, `shorten_names` must run before
 * the header is made.
 */
#include "platform/dbf/long_names.h"

#include "platform/core/text.h"

#include <QRegularExpression>
#include <QSet>

namespace ravik {
namespace {

constexpr int longest_name = 10;

/// The nearest that a header can hold: "Číslo zákazky" gives "cislo_zaka".
QString plain_name(const QString& name) {
    static const QRegularExpression accent(R"(\p{M})");
    static const QRegularExpression other("[^a-z0-9_]");
    // Splits a letter such as "č" into "c" and its mark, which is then removed. A letter that does
    // not split, such as "ł", becomes "_".
    QString plain = lower(name).normalized(QString::NormalizationForm_D);
    plain.remove(accent).replace(other, "_");
    if (plain.isEmpty() || !plain.front().isLetter())
        plain.prepend('x');
    return plain.left(longest_name);
}

}  // namespace

QString name_map_path(const QString& table) {
    return companion_path(table, "nam");
}

SavedVariables shorten_names(std::vector<DbfColumn>& columns) {
    QSet<QString> taken;
    // All full names count as taken from the start, so no short name can collide with a column
    // that comes later and keeps its own.
    for (const DbfColumn& column : columns)
        taken << lower(column.field.name);
    SavedVariables map;
    for (DbfColumn& column : columns) {
        const QString full = lower(column.field.name);
        const QString plain = plain_name(full);
        if (plain == full)
            continue;
        QString name = plain;
        for (int number = 2; taken.contains(name); ++number) {
            const QString digits = QString::number(number);
            // The digits replace the end of the name, so it stays within ten: a second
            // "cislo_zaka" becomes "cislo_zak2".
            name = plain.left(longest_name - digits.size()) + digits;
        }
        taken << name;
        map.values.set(name, full);
        column.field.name = name;
    }
    return map;
}

void restore_names(std::vector<DbfColumn>& columns, const SavedVariables& map) {
    for (DbfColumn& column : columns) {
        // A column without an entry, or with a blank one, keeps the name from the header.
        if (const auto full = map.values.find(column.field.name); full && !full->is_empty())
            column.field.name = lower(full->text());
    }
}

}  // namespace ravik
