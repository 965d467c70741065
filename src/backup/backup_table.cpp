/*
 * Reads rows from a backup's DBF file and reshapes them to today's structure on the way into a
 * live table. An adaptation edits `fields_` and, where the values must follow, adds a step to
 * `changes_`; the two have to stay in line, because `append_to` pairs names and values by
 * position. Adaptations belong before the first `next`, since rows already handed out are not
 * changed again. The free functions at the end work on live tables, by counter or by key.
 */
#include "backup/backup_table.h"

#include "platform/core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/inserter.h"

namespace ravik {
namespace {

struct Renamed {
    const char* table;  ///< The beginning of its name.
    const char* from;
    const char* to;
    bool is_number;
};

constexpr Renamed payroll_columns[] = {
    {"m_rodin", "nar_prip", "zdr_stav", true},
    {"m_cpoist", "poist_ulica", "poi_ulica", false},
    {"m_cpoist", "poist_mesto", "poi_mesto", false},
};

}  // namespace

BackupTable::BackupTable(const QString& path)
    : file_(std::make_unique<DbfReader>(path)), fields_(file_->fields()) {
    // A table that another program copied from a server has the record number; ours never do.
    if (const int place = index_of(fields_, id_riadok.name()); place >= 0) {
        fields_.erase(fields_.begin() + place);
        changes_.push_back([place](Values& row) { row.erase(row.begin() + place); });
    }
}

std::optional<Values> BackupTable::next() {
    auto row = file_->next();
    while (row && row->deleted)
        row = file_->next();
    if (!row)
        return std::nullopt;
    // A step's captured positions count on the row as the earlier steps left it, so the steps run
    // in the order they were added.
    for (const auto& change : changes_)
        change(row->values);
    return std::move(row->values);
}

int BackupTable::text_column(QStringView name) const {
    const int place = index_of(fields_, name);
    return place >= 0 && fields_[place].type.kind == Kind::Text ? place : -1;
}

void BackupTable::adapt_payroll(const QString& live_table) {
    for (const auto& [table, from, to, is_number] : payroll_columns) {
        const int place = index_of(fields_, QString(from));
        // A column of the old name but of the other kind keeps its name.
        if (lower(live_table).startsWith(table) && place >= 0 &&
            fields_[place].type.is_number() == is_number)
            fields_[place].name = to;
    }

    const int cpp = same_name(live_table, u"m_kmen") ? text_column(u"cpp") : -1;
    const int icp = text_column(u"icp");
    if (cpp < 0)
        return;
    if (icp < 0) {
        // `icp` takes over the place of `cpp`, so no position shifts; the values are cut to the
        // new width of 10.
        fields_[cpp] = {"icp", types::text(10)};
        changes_.push_back([cpp](Values& row) { row[cpp] = row[cpp].text().left(10); });
        return;
    }
    fields_.erase(fields_.begin() + cpp);
    changes_.push_back([cpp, icp](Values& row) {
        // A filled `cpp` replaces the row's own `icp`. The erase comes after it, because both
        // positions are counted with `cpp` still in the row.
        if (!row[cpp].is_empty())
            row[icp] = alltrim(row[cpp].text());
        row.erase(row.begin() + cpp);
    });
}

void BackupTable::widen_partner_codes() {
    const int place = text_column(u"partner");
    // The width becomes 6 in any case, but values change only where it was 4: "0123" turns into
    // "000123".
    if (place < 0 || std::exchange(fields_[place].type.width, 6) != 4)
        return;
    changes_.push_back([place](Values& row) {
        if (!row[place].is_empty())
            row[place] = "00" + row[place].text();
    });
}

void BackupTable::require_counter() {
    if (const int place = index_of(fields_, counter_key.name()); place >= 0) {
        if (fields_[place].type.is_number())
            fields_[place].type = counter_key.type();  // Wide enough for any renumbering.
        return;
    }
    fields_.push_back(counter_key);
    changes_.push_back([](Values& row) { row.push_back(0); });
}

void BackupTable::renumber_after(qint64 last) {
    require_counter();
    // The step keeps its own running `last`: 40 gives 41, 42 and so on. Deleted rows use up no
    // number, and `rewind` does not start the count again.
    changes_.push_back([last, place = index_of(fields_, counter_key.name())](Values& row) mutable {
        row[place] = ++last;
    });
}

void BackupTable::append_to(Database& database, const QString& table,
                            const std::function<void()>& now_and_then) {
    Inserter inserter(database, table, names_of(fields_));
    for (qint64 count = 1; const auto row = next(); ++count) {
        inserter.add(*row);
        if (count % 1000 == 0)
            now_and_then();
    }
    inserter.finish();
}

qint64 largest_counter(Database& database, const QString& table) {
    return database.query_value(Sql("SELECT MAX(" + counter_key.sql() + ") FROM " + quoted(table)))
        .as<qint64>();
}

Sql holds_key(const Field& column, const Value& key) {
    if (!column.type.is_text())
        return compare(quoted(column.name), Comparison::Equal, key);
    if (column.type.kind == Kind::Memo)
        return Column<QString>(column.name).equals_trimmed(key.text());
    Values forms{alltrim(key.text())};
    // Key "12" in a column 4 wide gives "12", " 12" and "  12", so the column itself needs no
    // trimming in the condition. A blank key keeps its single form.
    while (!forms.front().is_empty() && forms.back().text().size() < column.type.width)
        forms.push_back(' ' + forms.back().text());
    return {quoted(column.name) + " IN (" + marks(std::ssize(forms)) + ")", forms};
}

void remove_rows(Database& database, const QString& table, const Sql& which,
                 const Record& last_change) {
    Cursor rows(database, table, {.buffering = Buffering::OptimisticTable});
    rows.restrict_to(which);
    for (Cursor& row : rows) {
        row.set(last_change);
        row.remove();
    }
    rows.commit(OnConflict::Overwrite);
}

}  // namespace ravik
