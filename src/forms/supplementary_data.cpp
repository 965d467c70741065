/*
 * Prepares an order's supplementary data and the choices for its fields. `prepare_odudaje` loads
 * or starts the record and keeps it in the order's flags, where the dialog edits it and the save
 * picks it up; nothing is written to the database here. The other functions fill that record with
 * a proposed code or the end customer's details, look up a town by postcode, and list the codes.
 */
#include "forms/supplementary_data.h"

#include "forms/order_session.h"
#include "schema/order_sides.h"
#include "schema/partner.h"
#include "schema/service_lists.h"

namespace ravik {
namespace {

struct Code {
    const char* code;
    const char* text;
};

// The order counts: `confirmation_codes` skips the first two entries by position, so a code put in
// front would shift what it offers.
constexpr Code authorisations[] = {
    {"A1", "A1 - ShowRoom Model (výrobok vystavený predajcom)"},
    {"A2", "A2 - Late Repair (oneskorená oprava cez 28 dní)"},
    {"A3", "A3 - Expensive Repair (oprava s použitím drahých ND)"},
    {"A7", "A7 - NSE: No spares available (výmena pre nedostupný ND)"},
    {"A8", "A8 - NSE: No repair solution (výmena-riešenie pre opravu nie je)"},
    {"A9", "A9 - NSE: Repeated repair (výmena z dôvodu opakovaných opráv)"},
    {"B2", "B2 - NSE: Retailer DOA (výmena z dôvodu neopraviteľnosti)"},
    {"B3", "B3 - NSE: Consumer DOA (výmena z dôvodu neopraviteľnosti)"},
};

}  // namespace

Record& prepare_odudaje(OrderSession& order) {
    auto& held = order.flags.odudaje;
    const QString number = order.number();
    // A record held for this order is returned with its unsaved edits. One that belongs to another
    // number is replaced, which also changes what an earlier returned reference shows.
    if (held && held->get_or(v_zakaz_dudaje::zakazka, {}).trimmed() == number)
        return *held;
    // An order without a stored row starts with just its number.
    held = order.database()
               .select_first(v_zakaz_dudaje::table, v_zakaz_dudaje::zakazka == number)
               .value_or(Record{{v_zakaz_dudaje::zakazka, number}});
    return *held;
}

std::optional<QString> town_of_postcode(Database& database, const QString& typed) {
    const QString code = typed.trimmed();
    // An empty prefix would match every postcode and return an arbitrary town.
    if (code.isEmpty())
        return std::nullopt;
    // A prefix search, so a partial code is enough: "040" takes the first row by id whose postcode
    // begins with it.
    const auto found =
        database.select_first(psc::table, psc::psc.begins_with(code), id_riadok.name());
    if (!found)
        return std::nullopt;
    return found->get(psc::obec).trimmed();
}

Choices authorisation_codes() {
    Choices choices;
    for (const Code& code : authorisations)
        choices.push_back({code.text, QString(code.code)});
    return choices;
}

Choices confirmation_codes() {
    Choices choices{{"BIG - Nešt. výmena - dopropis v záruke (opraviteľný výrobok)", "BIG"},
                    {"BUG - Late Repair (oneskorená oprava cez 28 dní)", "BUG"}};
    // Leaves out "A1" and "A2" and continues with "A3"; "BUG" above carries the late repair text
    // instead.
    for (const Code& code : std::span(authorisations).subspan(2))
        choices.push_back({code.text, QString(code.code)});
    return choices;
}

void propose_authorisation(Record& odudaje) {
    // A code already chosen is never overwritten, so repeated calls change nothing.
    if (odudaje.get_or(v_zakaz_dudaje::autor_code, {}).trimmed().isEmpty())
        odudaje.set(v_zakaz_dudaje::autor_code, "A1");
}

void take_end_customer(Record& odudaje, const Record& customer, bool is_partner) {
    using namespace v_zakaz_dudaje;
    // Partners keep their name in `nazov`, other customers in `firma`; the remaining columns share
    // their names.
    odudaje.set(firma, customer.value(is_partner ? partner::nazov.name() : firma.name()).text());
    // A column that the source lacks is emptied rather than skipped, so no detail of a previously
    // taken customer remains beside the new name.
    for (const ColumnInfo& column :
         {ColumnInfo(meno), ColumnInfo(adresa), ColumnInfo(v_zakaz_dudaje::psc), ColumnInfo(mesto),
          ColumnInfo(telefon), ColumnInfo(e_mail)})
        odudaje.set(Cell(column.name(), customer.has(column) ? customer.value(column) : Value()));
}

}  // namespace ravik
