/*
 * Derives starting rows for the bookkeeping tables from the declarations already in the catalogue,
 * then adds those tables to the same catalogue. Control enters at declare_table_lists, which hands
 * a row builder to rows_for for the lists of tables and calls datakfg_rows for the list of
 * settings files. The rows are computed once, at the time of the call, so a table or settings file
 * declared afterwards is missing from them.
 */
#include "schema/table_lists.h"

#include "platform/core/text.h"

namespace ravik {
namespace {

struct ModuleNames {
    Module module;
    const char* database;
    /// The service program writes to the stock and the books, so its backups take them along.
    const char* applications;
};

// A module needs its row here before a table is declared with it, because names_of dereferences
// the result of its search without comparing it with the end.
constexpr ModuleNames modules[] = {
    {Module::Shared, "SPOLOCNE", "VSU"},
    {Module::Service, "SERVIS", "V"},
    {Module::Stock, "SKLAD", "SV"},
    {Module::Accounting, "UCTY", "UV"},
};

const ModuleNames& names_of(Module module) {
    return *std::ranges::find(modules, module, &ModuleNames::module);
}

/// Empty unless the primary key is one column.
QString key_column(const Table& table) {
    const Tag* tag = table.primary_key();
    const auto parts = parse_key(tag ? tag->key : QString());
    return parts.size() == 1 ? parts.front().column : QString();
}

Record dabacis_row(const TableDeclaration& table) {
    Record row{{dabacis::alias, upper(table.structure.name)},
               {dabacis::databaza, names_of(table.module).database},
               {dabacis::primkey, key_column(table.structure)}};
    row.merge(table.dabacis);
    return row;
}

// The key decides two columns: with a primary key of one column, kluc holds its name and aktual is
// true; with a key of two columns, kluc is empty and aktual false. The counter is found
// separately, by a field named primkey, and counts only if its type is numeric.
Record datazal_row(const TableDeclaration& table) {
    const QString key = key_column(table.structure);
    const Field* counter = table.structure.find_field("primkey");
    Record row{{datazal::alias, upper(table.structure.name)},
               {datazal::trieda, names_of(table.module).applications},
               {datazal::aktual, !key.isEmpty()},
               {datazal::ciselnik, table.is_code_table},
               {datazal::kluc, key},
               {datazal::primkey, counter && counter->type.is_number() ? "PRIMKEY" : ""}};
    row.merge(table.datazal);
    return row;
}

// The name keeps its declared case here, while the other two row builders store it in upper case.
Record master_proc_row(const TableDeclaration& table) {
    return {{master_proc::name_sql, table.structure.name},
            {master_proc::orderby, table.default_order}};
}

Records rows_for(const Catalogue& all, Record (*row_of)(const TableDeclaration&)) {
    Records rows;
    for (const TableDeclaration& table : all.tables) {
        if (table.home == Home::Company)
            rows.push_back(row_of(table));
    }
    return rows;
}

// The filter is wider than that of rows_for: everything but Home::Program passes, not just
// Home::Company.
Records datakfg_rows(const Catalogue& all) {
    Records rows;
    for (const SettingsDeclaration& file : all.settings_files) {
        if (file.home != Home::Program)
            rows.push_back({{datakfg::subor, file.file_name()}});
    }
    return rows;
}

void declare_dabacis(Catalogue& all) {
    using namespace dabacis;
    // The table goes in before its rows are computed, so rows_for examines its declaration too.
    // Nothing may be pushed between here and the assignment through back() below.
    all.tables.push_back({
        .structure = {table,
                      with_numbering({alias, databaza}),
                      {{"alias", "alias", TagKind::Primary}}},
        .caption = "Číslovanie dokladov",
        .module = Module::Shared,
        .default_order = "alias",
    });
    // A row is looked up by the beginning of its alias, so ZAKAZKA must precede ZAKAZKA_HIST.
    Records rows = rows_for(all, dabacis_row);
    // Ascending order is enough, since a text that is the beginning of another compares as less.
    std::ranges::sort(rows, {}, [](const Record& row) { return row.get(alias); });
    all.tables.back().starting_rows = std::move(rows);
}

// Home::Program keeps these lists out of the rows that rows_for builds, whatever the order of the
// calls.
void declare_list(Catalogue& all, Table structure, const char* caption, Records rows) {
    all.tables.push_back({.structure = std::move(structure),
                          .caption = caption,
                          .home = Home::Program,
                          .module = Module::Shared,
                          .starting_rows = std::move(rows)});
}

Fields datazal_fields() {
    using namespace datazal;
    return {alias,    trieda, druct,   export_, aktual,   nadralias, nkluc,
            ciselnik, kluc,   primkey, podm,    lpicture, neobnov,   noarchiv};
}

}  // namespace

// The caller's columns stay in front, in their order, and the numbering columns follow.
Fields dabacis::with_numbering(Fields own) {
    own.insert(own.end(), {primkey,    pospkey,    dokautcis, dokprem,   dokpred,   dokza,
                           dokpdoklad, dokpocnul,  dokvpravo, ineautcis, ineprem,   inepred,
                           ineza,      inepdoklad, inepocnul, inevpravo, othautcis, othprem,
                           othpred,    othza,      othpocnul, othvpravo});
    return own;
}

void declare_table_lists(Catalogue& all) {
    declare_dabacis(all);
    declare_list(all, {datazal::table, datazal_fields()}, "Zálohované tabuľky",
                 rows_for(all, datazal_row));
    declare_list(all, {datakfg::table, {datakfg::subor, datakfg::trieda}}, "Zálohované nastavenia",
                 datakfg_rows(all));
    declare_list(all, {master_proc::table, {master_proc::name_sql, master_proc::orderby}},
                 "Tabuľky na serveri", rows_for(all, master_proc_row));
}

}  // namespace ravik
