/*
 * Keeps one table of order actions and carries out whichever row it is given by the same steps. A
 * row is found by name; `asked_fields` picks the fields that apply to the order and
 * `proposed_values` says what they show at first. `perform` then checks the entries, lets the
 * row's `sets` add derived columns, stamps the change and stores the order with its history row in
 * one transaction. The rows are shared by all orders, so their functions keep no order and are
 * handed one at each call.
 */
#include "forms/repair_actions.h"

#include "forms/code_choices.h"
#include "forms/order_history.h"
#include "forms/order_session.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

using namespace zakazka;

// The label is trimmed but the code is passed on as the row holds it: a code "A1 " with the text
// "Sklad " is listed as "A1 - Sklad" and still carries "A1 ".
Choices choices_of(Database& database, const QString& table, const ColumnInfo& text,
                   const ColumnInfo& code, const Sql& condition = {}) {
    Choices choices;
    for (const Record& row : database.select(table, condition, code.name()))
        choices.push_back(
            {row.value(code).text().trimmed() + " - " + row.value(text).text().trimmed(),
             row.value(code)});
    return choices;
}

// Rows with `vyradeny` set are not offered. An order that already holds such a code still shows it
// as its value, because `proposed_values` does not consult this list.
Choices technicians(const OrderSession& order) {
    return choices_of(order.database(), v_technik::table, v_technik::technik, v_technik::id_technik,
                      v_technik::vyradeny == false);
}

/// Where the shop keeps track of its devices' way, a dispatch says where the device goes, and how.
bool in_logistics(const OrderSession& order) {
    return order[v_rozv];
}

Choices external_services(const OrderSession& order) {
    return choices_of(order.database(), v_servisy::table, v_servisy::servis, v_servisy::id_servis);
}

Choices guarantors(const OrderSession& order) {
    return choices_of(order.database(), v_garant::table, v_garant::firma, v_garant::id_garant);
}

Choices warranty_kinds(const OrderSession& order) {
    return choices_of(order.database(), v_typyzo::table, v_typyzo::typ_zo, v_typyzo::typzaropr);
}

Choices repair_types(const OrderSession&) {
    // The qualifier is needed: inside this function the bare name would find the function itself,
    // not the list in `ravik`.
    return choices_of(ravik::repair_types);
}

// Shaped, like `today` and `users_technician`, to serve as a field's `proposal`. The clock is read
// when the proposal is asked for, not when the table is built.
Value now(const OrderSession& order) {
    return order.context().clock.now();
}

Value today(const OrderSession& order) {
    return order.context().clock.today();
}

Value users_technician(const OrderSession& order) {
    return order.technician_id();
}

/// A field that the user fills, with the technician who does it proposed.
AskedField technician(const ColumnInfo& column, const QString& label) {
    return {column.name(), label, AskedField::List, true, users_technician, technicians};
}

/// The first character of `priorita`, with the type digit kept second.
auto progress(const char* status) {
    // The lambda keeps the pointer, not the text, so `status` has to outlive the table. With
    // `priorita` "21" and the status "5" it sets "51"; an empty `priorita` gives just "5".
    return [status](const OrderSession& order, Record& values) {
        values.set(priorita, status + order.get(priorita).mid(1, 1));
    };
}

// Builds a setter for `zmtyp` and captures the pointer in the same way as `progress`. An empty
// action is still written, which is how `no_pending_action` clears the column.
auto pending(const char* action) {
    return [action](const OrderSession&, Record& values) { values.set(zmtyp, QString(action)); };
}

/// The repair is done: the order is finished, and so is its progress.
void finish(const OrderSession& order, Record& values) {
    values.set(stav, QString(order_state::finished));
    progress(progress_status::finished)(order, values);
}

void no_pending_action(const OrderSession& order, Record& values) {
    pending("")(order, values);
}

// Built at the first call and constant from then on, so the span and the pointers handed out below
// stay valid. Rows may leave out trailing members; one with an empty `asks` stores only what
// `sets` and `perform` add.
const std::vector<RepairAction>& action_table() {
    static const std::vector<RepairAction> actions{
        {"v_oprzmena",
         "Zmena typu opravy",
         {{typopravy.name(), "Typ opravy", AskedField::List, true, {}, repair_types}},
         [](const OrderSession& order, Record& values) {
             // The type just entered decides, not the one the order still holds. The complaint is
             // tested first, so it gets its own digit whatever the profile's `is_warranty` says of
             // it.
             const QString type = values.get(typopravy);
             const QString digit = type == repair_type::complaint      ? type_digit::complaint
                                   : order.profile().is_warranty(type) ? type_digit::warranty
                                                                       : type_digit::other;
             // The reverse of `progress`: the first character stays and the digit is replaced, so
             // "31" with the digit "2" becomes "32".
             values.set(priorita, order.get(priorita).left(1) + digit);
         }},
        {"v_oprzmtypzo",
         "Zmena typu záručnej opravy",
         {{typzaropr.name(), "Typ záručnej opravy", AskedField::List, true, {}, warranty_kinds}}},
        {"v_oprzmtech", "Zmena technika", {technician(id_technik, "Technik")}},
        {"v_oprzmg",
         "Zmena garanta",
         {{id_garant.name(), "Garant", AskedField::List, true, {}, guarantors}}},
        {"v_oprzmc", "Zmena ceny opravy", {{cena.name(), "Odhadovaná cena", AskedField::Money}}},
        {"v_oprzmvy",
         "Potvrdenie vyjadrenia zákazníka",
         {{vyjadrenie.name(), "Vyjadrenie zákazníka", AskedField::Memo, true}},
         no_pending_action},
        {"v_oprvyjgz",
         "Žiadosť o vyjadrenie garanta",
         {},
         pending(pending_action::awaiting_statement)},
        {"v_oprvyjg3c",
         "Žiadosť o vyjadrenie garanta (3C)",
         {},
         pending(pending_action::awaiting_statement)},
        {"v_oprvyjgspn",
         "Žiadosť o vyjadrenie garanta (GSPN)",
         {},
         pending(pending_action::awaiting_statement)},
        {"v_oprvyjgo",
         "Potvrdenie vyjadrenia",
         {{vyjadrenie.name(), "Vyjadrenie", AskedField::Memo, true}},
         no_pending_action},
        {"v_oprvynim", "Zápis výnimky", {{vynkod.name(), "Číslo výnimky", AskedField::Text, true}}},
        {"v_oprneuzzo",
         "Neuznanie záruky",
         {{vyjadrenie.name(), "Dôvod neuznania", AskedField::Memo, true}},
         pending(pending_action::refused_awaiting_statement)},
        {"v_oprextsexp",
         "Expedícia do ext. servisu",
         {{id_servis.name(), "Externý servis", AskedField::List, true, {}, external_services},
          {dat_odexs.name(), "Odoslané dňa", AskedField::Date, true, today},
          {loc_tmp.name(), "Cieľ presunu", AskedField::Text, false, {}, {}, in_logistics},
          {roz_tmp.name(), "Linka rozvozu", AskedField::Text, false, {}, {}, in_logistics}},
         progress(progress_status::at_external)},
        {"v_oprextsimp",
         "Príjem z ext. servisu",
         {{dat_prexs.name(), "Prijaté dňa", AskedField::Date, true, today}},
         progress(progress_status::back_from_external)},
        {"v_oprukon",
         "Ukončenie opravy",
         {{popisoprav.name(), "Popis opravy", AskedField::Memo, true},
          {koncena.name(), "Konečná cena", AskedField::Money, false,
           [](const OrderSession& order) { return Value(price_of_lines(order)); }},
          {dat_ukon.name(), "Ukončená dňa", AskedField::DateTime, true, now},
          technician(id_techuk, "Ukončil")},
         finish},
        // A cash register is sealed again when its repair is finished.
        {"v_oprukerp",
         "Ukončenie opravy",
         {{popisoprav.name(), "Popis opravy", AskedField::Memo, true},
          {vymkod.name(), "č. nalepenej plomby", AskedField::Text, false},
          {koncena.name(), "Konečná cena", AskedField::Money, false,
           [](const OrderSession& order) { return Value(price_of_lines(order)); }},
          {dat_ukon.name(), "Ukončená dňa", AskedField::DateTime, true, now},
          technician(id_techuk, "Ukončil")},
         finish},
        {"v_oprohlas",
         "Oznam zákazníkovi",
         {{dat_hz.name(), "Ohlásená dňa", AskedField::DateTime, true, now},
          technician(id_techozn, "Oznámil")},
         [](const OrderSession&, Record& values) {
             // Unlike `finish`, this moves only `stav` and leaves the progress in `priorita` as it
             // is; the hand-over below does the same.
             values.set(stav, QString(order_state::notified));
         }},
        {"v_oprvydaj",
         "Výdaj a uzatvorenie opravy",
         {{ukoncenie.name(), "Vydaná dňa", AskedField::Date, true, today},
          technician(id_techvyd, "Vydal")},
         [](const OrderSession&, Record& values) {
             values.set(stav, QString(order_state::handed_over));
         },
         [](const OrderSession& order, const Record& entered) {
             // This row does not ask for `koncena`, so `left_to_pay` takes the order's own, the
             // same amount that the brackets show: 120 with a deposit of 50 leaves 70.
             return "Zostáva zaplatiť: " + amount_text(left_to_pay(order, entered)) +
                    " (konečná cena " + amount_text(order.get(koncena)) + ", záloha " +
                    amount_text(order.get(zaloha)) + ")";
         }},
        {"v_oprprzo",
         "Zápis prepravného do vydanej opravy",
         {{doprprcena.name(), "Prepravné", AskedField::Money, true}}},
        {"zmenpopis",
         "Úprava popisu opravy",
         {{popisoprav.name(), "Popis opravy", AskedField::Memo}}},
    };
    return actions;
}

// Blanks alone count as empty, both when a required entry is checked and when a proposal may
// replace the held value.
bool is_empty_entry(const Value& value) {
    return value.is_empty() || value.text().trimmed().isEmpty();
}

}  // namespace

std::span<const RepairAction> repair_actions() {
    return action_table();
}

const RepairAction* repair_action(const QString& name) {
    for (const RepairAction& action : action_table()) {
        // The caller's name is trimmed and compared without case, so "V_OPRUKON " finds
        // "v_oprukon". The pointer returned leads into the table and is not the caller's to
        // delete.
        if (action.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &action;
    }
    return nullptr;
}

// Used for the proposals as well as for the check in `perform`, so a field that does not apply is
// neither filled nor demanded. Without `v_rozv`, "v_oprextsexp" asks for two of its four fields.
std::vector<AskedField> asked_fields(const OrderSession& order, const RepairAction& action) {
    std::vector<AskedField> fields;
    std::ranges::copy_if(action.asks, std::back_inserter(fields), [&](const AskedField& field) {
        return !field.applies || field.applies(order);
    });
    return fields;
}

Record proposed_values(const OrderSession& order, const RepairAction& action) {
    Record values;
    for (const AskedField& field : asked_fields(order, action)) {
        // A value the order already holds wins over the proposal. If `koncena` is 80 and the lines
        // now add up to 95, the finishing dialog still shows 80.
        const Value held = order.row().value(field.column);
        values.set(Cell(field.column,
                        field.proposal && is_empty_entry(held) ? field.proposal(order) : held));
    }
    return values;
}

Decimal price_of_lines(const OrderSession& order) {
    Decimal total;
    for (const Record& line :
         order.database().select(o_polozky::table, o_polozky::id_obj == order.number()))
        total += line.get(o_polozky::mnozstvo) * line.get(o_polozky::cena);
    // The sum is rounded once, at the end: three lines of 0.334 give 1.00, where rounding each
    // would give 0.99. A total of zero falls back to `cena`, whether there are no lines or they
    // cost nothing.
    return total.is_zero() ? order.get(cena) : total.rounded(2);
}

Decimal left_to_pay(const OrderSession& order, const Record& entered) {
    // Whether `entered` has the column decides, so a price being typed counts before it is stored.
    // The difference may be negative: a price of 80 with a deposit of 100 gives -20.
    const Decimal price = entered.has(koncena) ? entered.get(koncena) : order.get(koncena);
    return price - order.get(zaloha);
}

bool perform(OrderSession& order, const RepairAction& action, const Record& entered) {
    Dialogs& dialogs = order.dialogs();
    // An order still being added, a read-only one and a cursor past its last row are refused
    // before any entry is looked at.
    if (order.lcipridaj || order.is_read_only() || order.row().at_end()) {
        dialogs.stop("Túto zákazku nemožno meniť.", action.caption);
        return false;
    }
    // Stops at the first required field left empty, before anything on the order has been set.
    for (const AskedField& field : asked_fields(order, action)) {
        if (field.is_required && is_empty_entry(entered.value(field.column))) {
            dialogs.stop("Vyplňte údaj „" + field.label + "“.", action.caption);
            return false;
        }
    }
    // A copy, because `sets` adds to it while the caller's entries stay as they were. Running
    // after the copy, `sets` can read what was entered and its own values win.
    Record values = entered;
    if (action.sets)
        action.sets(order, values);
    const Context& context = order.context();
    // The stamps come last, so neither an entry nor `sets` can replace them. `lastch` takes the
    // date, `caszmeny` the time as well.
    values.set(lastch, context.clock.today());
    values.set(stamps::caszmeny, context.clock.now());
    values.set(stamps::uzivatel, context.oapp.cusername);
    try {
        Transaction storing{context.workspace};
        Cursor& row = order.row();
        row.set(values);
        // Taken between `set` and `commit`, while the new values are still pending on the row.
        // Keep that order, since this text becomes the history row's list of changes.
        const QString changes = order.DATA.zistihistzmeny(order.calias);
        row.commit(OnConflict::Overwrite);
        write_order_history(order, action.caption, changes);
        // An error from the row or from its history skips this line, so the order is not changed
        // without a history row, nor the other way round.
        storing.commit();
    } catch (const Error& error) {
        dialogs.stop(action.caption + " nebola zapísaná, zákazka zostáva nezmenená.\r" +
                         error.text(),
                     action.caption);
        return false;
    }
    // Reached only after the commit, so the form is refreshed from an order that has been stored.
    order.refresh();
    return true;
}

}  // namespace ravik
