#include "schema/reports.h"

#include "schema/catalogue.h"
#include "schema/serviini.h"

namespace ravik {

namespace servrepo {

/// A report that prints the order that its form stands on, and nothing else: the form makes the
/// print cursor of that one row.
static Record one_order(const char* name, const char* description, const char* kind = "R",
                        const char* group = "P") {
    return {{report1, name},        {reporttype, kind}, {text, description},
            {cielalias, "zakazxx"}, {typdat, 0},        {skupina, group}};
}

/// Labels that are printed from rows the program makes, not from an order; no form offers them.
static Record labels_of_rows(const char* name, const char* description, const char* alias) {
    return {{report1, name},    {reporttype, "L"}, {text, description},
            {cielalias, alias}, {typdat, 2},       {skupina, "Q"}};
}

/// The sheets of a customer's cash register, which the form of those orders offers alone.
static Record register_order(const char* name, const char* description) {
    return one_order(name, description, "R", "F");
}

static TableDeclaration declaration() {
    Record order_list{{report1, "V_ZOZZAK"},
                      {reporttype, "R"},
                      {text, "Zoznam zákaziek"},
                      {cielalias, "zozzak"},
                      {typdat, 3},
                      {programsql, "SELECT zakazka, datum, firma, meno, mesto, typ, vyr_cislo, "
                                   "stav, termin, cena FROM zakazka"},
                      {prem1, "nadpis='Zoznam zákaziek'"},
                      {skupina, "Z"}};
    return {
        .structure = {table,
                      {report1,    report2,    report3,    report4,    report5,   report6,
                       reportname, reporttype, rpbh9,      text,       cielalias, typdat,
                       cislo,      programfox, programsql, zdrojalias, prem1,     prem2,
                       prem3,      prem4,      vertposun,  lnotwhere,  skupina},
                      {{"report1", "UPPER(report1)"}}},
        .caption = "Katalóg zostáv servisu",
        .home = Home::Program,
        // The longer names come after the shorter ones that they begin with, since a lookup by
        // name takes the first row that begins with it.
        .starting_rows = {one_order("V_PRIJZAK", "Servisný list"),
                          one_order("V_PRIJZQR", "Servisný list s QR kódom"),
                          one_order("V_PRIJZAK2", "Servisný list, dve kópie na A4"),
                          one_order("V_PRIJZAKA5", "Servisný list A5"),
                          one_order("V_PRIJZEM", "Servisný list (e-mail)"),
                          register_order("V_PRIJFERP", "Servisný list - fiskálna pokladnica"),
                          register_order("V_PRIJFERP2",
                                         "Servisný list - pokladnica, dve kópie na A4"),
                          register_order("V_PRIJFERP5", "Servisný list - pokladnica A5"),
                          one_order("V_LBZEAN", "Štítok zákazky", "L"), order_list,
                          labels_of_rows("V_LBQR", "QR štítky zákaziek", "qrstitky"),
                          labels_of_rows("V_LBCMD", "Príkazy snímača", "qrprikazy")},
    };
}

}  // namespace servrepo

void declare_reports(Catalogue& all) {
    all.tables.push_back(servrepo::declaration());
    all.add_settings(serviini, {&v_qrweb});
}

}  // namespace ravik
