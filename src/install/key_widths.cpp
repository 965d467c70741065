/*
 * Fits freshly declared tables to one company, whose own tables are only read. `carry_key_widths`
 * measures the code columns that the company has, turns the differences from the usual widths into
 * a list of alterations and applies them to the declarations. `add_company_columns` works apart
 * from this: it makes columns out of the rows of the warehouses and guarantors. Both change
 * declarations in memory, so they must run before the tables are created from them.
 */
#include "install/key_widths.h"

#include "platform/core/text.h"
#include "schema/guarantors.h"
#include "schema/stock.h"

namespace ravik {
namespace {

// The default widths, the yardstick both for measuring and for deciding what to alter.
constexpr CodeWidths usual;
using Width = int CodeWidths::*;

/// The column that a width is read from.
struct Gauge {
    Width width;
    const char* table;
    const char* column;
    // Without this a column narrower than usual is ignored, and the width stays as the caller gave
    // it.
    bool may_be_narrower = false;
};

constexpr Gauge gauges[] = {
    {&CodeWidths::npocmieststr, "stredis", "stredisko", true},
    {&CodeWidths::npocmiestpart, "partner", "partner", true},
    {&CodeWidths::npocmiestzak, "zakazka", "zakazka"},
    {&CodeWidths::npocmiestucet, "osnova", "ucet"},
    {&CodeWidths::npm_en, "pdodfakt", "nazov_en"},
    {&CodeWidths::npm_de, "pdodfakt", "nazov_de"},
    {&CodeWidths::npm_it, "pdodfakt", "nazov_it"},
};
constexpr Gauge stock_card_gauges[] = {
    {&CodeWidths::npocmiestskl, "druh_skl", "skl_cislo"},
    {&CodeWidths::npocmiestkp, "druh_skl", "kp"},
};
constexpr Gauge movement_gauge{&CodeWidths::npocmiestkluc, "skl_poh", "kluc"};

// Leaves the width alone when the table or a text column of that name is missing. With the usual
// 10 for `zakazka`, a column of 12 is taken, while one of 8 or 10 changes nothing.
void measure(Database& company, const Gauge& gauge, CodeWidths& widths) {
    if (!company.has_table(gauge.table))
        return;
    const Table table = company.structure(gauge.table);
    const Field* field = table.find_field(gauge.column);
    if (!field || field->type.kind != Kind::Text)
        return;
    const int width = field->type.width;
    if (width > usual.*gauge.width || (gauge.may_be_narrower && width < usual.*gauge.width))
        widths.*gauge.width = width;
}

void read_widths(Database& company, CodeWidths& widths, bool with_stock) {
    for (const Gauge& gauge : gauges)
        measure(company, gauge, widths);
    if (!with_stock)
        return;
    // A stock number that differs from the usual was preset by the caller. It then switches off
    // both gauges of the stock card, so `npocmiestkp` also stays as given; the movement key is
    // still measured.
    if (widths.npocmiestskl == usual.npocmiestskl) {
        for (const Gauge& gauge : stock_card_gauges)
            measure(company, gauge, widths);
    }
    measure(company, movement_gauge, widths);
}

/// Columns of tables, each list divided by blanks, that get one width.
struct Alteration {
    bool applies;
    int width;
    const char* columns;
    const char* tables;
};

std::vector<Alteration> alterations(const CodeWidths& widths, const Coverage& coverage) {
    // The names bind by position to the members of `CodeWidths`. All are `int`, so a member moved
    // or inserted there would go unnoticed by the compiler if the types and count still fit, and
    // widths would land in the wrong columns.
    const auto& [centre, partner, order, account, card, kp, movement, en, de, it] = widths;
    const bool stock = coverage.letters.contains('S');
    // Stock columns grow only when the run covers "S". The `v_` tables below depend on "V" instead
    // and take the card width even when it is the usual one.
    const bool wide_card = stock && card > usual.npocmiestskl;
    // Compared with `!=` because cost centres may be narrower as well as wider. Their tree key is
    // the code and "_", the parent a code one character shorter and "_": for width 5, "12345_"
    // needs 6 and "1234_" needs 5. Hence `centre + 1` for `key` and plain `centre` for `parent`.
    const bool own_centre = centre != usual.npocmieststr;
    const bool is_payroll = coverage.letters.startsWith('M');
    // A run that is no archive alters all three groups. An archive whose letters begin with "M"
    // alters only the payroll tables, any other archive only the books.
    const bool books = own_centre && !(coverage.is_archive && is_payroll);
    const bool payroll = own_centre && (!coverage.is_archive || is_payroll);
    const bool live = own_centre && !coverage.is_archive;
    const bool wide_partner = partner > usual.npocmiestpart;
    const bool wide_account = account > usual.npocmiestucet;
    const char* invoices = "pdennik podbfakt pdodfakt";
    // A company has the journals of only one kind of books, so both kinds are listed.
    return {
        {wide_card, card, "pripoj pripoj2 nahrada", "druh_skl"},
        {stock && kp > usual.npocmiestkp, kp, "kp", "druh_skl"},
        {stock && movement > usual.npocmiestkluc, movement, "kluc", "skl_poh skl_pnc sklad"},
        {wide_card, card, "skl_cislo",
         "druh_skl sklad skl_poh skl_pnc s_obalps druh_skl_ceny druh_skl_nceny druh_skl_texty "
         "o_polozky o_polvyst o_ponpol o_poljedno o_vykony o_kalktext s_pohneuzak"},
        {wide_card, card, "kluc", "druh_skl_pozn druh_skl_obr"},
        {wide_card, card, "vyrobok surovina", "o_kalkul"},
        {coverage.letters.contains('V'), card, "sklcispr sklcisvy sklcisry skl_cislo",
         "v_garant v_garkat v_preprava"},

        {books, centre, "stredisko",
         "doklady stredis jdennik s_jdennik pdennik s_dennik m_dennik m_doklady s_doklady skl_dokl"},
        {books, centre + 1, "key", "stredis"},
        {books, centre, "parent", "stredis"},
        {payroll, centre, "cis_str",
         "m_cstr m_vypl m_meszm m_kmen m_roczm m_rocdan m_rocdnp m_rocpnd"},
        {payroll, centre + 1, "key", "m_cstr"},
        {payroll, centre, "parent", "m_cstr"},
        {live, centre, "stredisko", "zakazka h_im h_dhim h_jdennik h_dennik h_doklady h_kmen"},

        {wide_partner, partner, "partner",
         "partner doklady s_doklady skl_dokl druh_skl_ceny druh_skl_nceny h_doklady m_doklady o_dokl "
         "o_ponuky o_rozvmachine o_typy part_banky part_kontakt s_akcceny s_miesta s_obalps "
         "s_pohneuzak s_vozidlo skl_rozv v_garant v_servs v_servisy zakazka"},
        {wide_partner, partner, "pos_dod", "druh_skl"},
        {wide_partner, partner, "famiesto", "partner"},
        {wide_partner, partner, "dodavatel", "zakazka"},

        {wide_account, account, "ucet", "osnova typydokl"},
        {wide_account, account, "ucet suv_ucet", "pdennik s_dennik h_dennik m_dennik"},
        {wide_account, account, "zakl_ucet suv_ucet1", "suvst m_czm m_cpoist m_czm2"},
        {wide_account, account, "ucnad ucopr ucodp", "h_im"},

        {order > usual.npocmiestzak, order, "zakazka",
         "zakazka doklady skl_dokl o_dokl o_polozky zakazka_txt s_zakarc"},

        {en > 1, en, "nazov_en", invoices},
        {de > 1, de, "nazov_de", invoices},
        {it > 1, it, "nazov_it", invoices},
    };
}

void alter(Table& table, const Alteration& alteration) {
    // The lists are split so that whole names are compared, in exact letter case; a search in the
    // string would also find parts of names.
    if (!alteration.applies || !QString(alteration.tables).split(' ').contains(table.name))
        return;
    const QStringList columns = QString(alteration.columns).split(' ');
    for (Field& field : table.fields) {
        // Columns of another type keep their declaration even when their name is listed.
        if (field.type.kind == Kind::Text && columns.contains(field.name))
            field.type.width = alteration.width;
    }
}

Records rows_if_any(Database& company, const QString& table) {
    return company.has_table(table) ? company.select(table) : Records();
}

Fields warehouse_columns(Database& company) {
    Fields columns;
    for (const Record& warehouse : rows_if_any(company, "sklady")) {
        const QString code = warehouse.get_or(Column<QString>("sklad"), {}).trimmed();
        // A missing code reads as blank and is skipped like "XXX" and "RRR". The code "A1" gives
        // the column "stava1" with the label "Stav - A1".
        if (!code.isEmpty() && code != "XXX" && code != "RRR")
            columns.push_back({"stav" + lower(code), types::number(10, 3), "Stav - " + code});
    }
    return columns;
}

QString price_column(const QString& guarantor, int rate) {
    const QStringList named{"cena", "ine", "exp"};
    // Rates count from 1. The first three have names of their own, and `value` falls back for the
    // rest: for guarantor "ab", rate 2 gives "ineab" and rate 4 "paus4_ab".
    return named.value(rate - 1, "paus" + QString::number(rate) + '_') + guarantor;
}

QString express_column(const QString& guarantor, int rate) {
    // Only the first rate goes without a number: "rychab", then "rych2_ab".
    return (rate == 1 ? QString("rych") : "rych" + QString::number(rate) + '_') + guarantor;
}

Fields price_columns(Database& company) {
    Fields columns;
    for (const Record& guarantor : rows_if_any(company, v_garant::table)) {
        const QString id = lower(guarantor.get(v_garant::id_garant).trimmed());
        // A guarantor without a number of rates counts as 0 and gets no columns. One "ab" with two
        // rates and `lpridary` gets "cenaab", "rychab", "ineab", "rych2_ab".
        for (int rate = 1; rate <= guarantor.get_or(v_garant::pausaly, 0); ++rate) {
            columns.push_back({price_column(id, rate), types::number(7, 2)});
            if (guarantor.get_or(v_garant::lpridary, false))
                columns.push_back({express_column(id, rate), types::number(7, 2)});
        }
    }
    return columns;
}

void add_missing(Table& table, const Fields& columns) {
    for (const Field& column : columns) {
        // Looks at the table as it grows, so a name that comes twice in `columns` is added once,
        // for example from warehouse codes that differ only in letter case.
        if (!table.find_field(column.name))
            table.fields.push_back(column);
    }
}

}  // namespace

void carry_key_widths(Database& company, std::vector<TableDeclaration>& fresh, CodeWidths& widths,
                      const Coverage& coverage) {
    // Measuring comes first and fills `widths` for the caller too; the alterations are worked out
    // from the result.
    read_widths(company, widths, coverage.letters.contains('S'));
    for (const Alteration& alteration : alterations(widths, coverage)) {
        for (TableDeclaration& table : fresh)
            alter(table.structure, alteration);
    }
}

void add_company_columns(Database& company, std::vector<TableDeclaration>& fresh) {
    for (TableDeclaration& table : fresh) {
        // Only these two tables take such columns, and the company's rows are read only when one
        // of them is among the fresh tables.
        if (table.structure.name == druh_skl::table)
            add_missing(table.structure, warehouse_columns(company));
        else if (table.structure.name == v_garkat::table)
            add_missing(table.structure, price_columns(company));
    }
}

}  // namespace ravik
