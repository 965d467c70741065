// The menu "Zákazka": which actions an order offers, by its repair type and its state.

#include "forms/order_session.h"
#include "forms/repair_actions.h"
#include "forms/repair_profile.h"

namespace ravik {
namespace {

using namespace zakazka;

// The one-line tests from here on take just the order, so a menu row can hold them directly and
// either, both and is_not can combine them.
bool is_open(const OrderSession& order) {
    return order_state::is_open(order.state());
}

bool is_ready(const OrderSession& order) {
    return order_state::is_ready(order.state());
}

bool is_customers(const OrderSession& order) {
    return repair_type::is_customers(order.type());
}

bool is_warranty(const OrderSession& order) {
    return order.is_warranty();
}

bool awaits_statement(const OrderSession& order) {
    return order.get(zmtyp) == pending_action::awaiting_statement;
}

bool is_3c(const OrderSession& order) {
    return order.flags.terms.portal == Portal::Sony3C;
}

/// Sent to an external service that has not yet taken the device.
bool is_waiting_for_external(const OrderSession& order) {
    // A filled dat_odexs ends the wait, and an order without id_servis never waits.
    return !order.empty(id_servis) && order.empty(dat_odexs);
}

// The name is captured by value, because the action runs after menu_rows has returned. The
// dialog's answer is dropped.
OrderAction opening(const QString& name) {
    return [name](OrderSession& order) { open_order_dialog(order, name); };
}

/// "Guarantor's statement", in the dialog of the guarantor's portal.
void vyjgarant(OrderSession& order) {
    // Read when the action runs, so the dialog follows the terms of the order shown then; any
    // portal value other than the two tested gets v_oprvyjgz.
    const Portal portal = order.flags.terms.portal;
    open_order_dialog(order, portal == Portal::Sony3C  ? "v_oprvyjg3c"
                             : portal == Portal::IGspn ? "v_oprvyjgspn"
                                                       : "v_oprvyjgz");
}

/// "Hand the device over"; the dialog is told whether the order has been handed over already.
void vydajzar(OrderSession& order) {
    // Behind the order number that open_order_dialog puts first, the dialog gets true after a
    // handover and no further argument before it.
    const bool is_handed_over = order.state() == order_state::handed_over;
    open_order_dialog(order, "v_oprvydaj", is_handed_over ? Values{true} : Values{});
}

/// The repair description in its zoom, editable under the form's own rule for it.
void zmenpopis(OrderSession& order) {
    // A text that may not be edited still opens for reading. Only a confirmed and changed text is
    // performed, so cancelling or confirming the same text leaves the order alone.
    const bool editable = order.flags.may_edit_repair_text;
    const auto text = order.host().edit_text("Popis opravy", order.get(popisoprav), editable);
    if (editable && text && *text != order.get(popisoprav))
        perform(order, *repair_action("zmenpopis"), {{popisoprav, *text}});
}

/// "Change the supplementary data": the form is edited with only these fields open.
void zmendopludaje(OrderSession& order) {
    order.uprava_only({imei, vymtyp, vymkod, preprdokl, preprdoklv, vynkod, control::edtvynkod});
}

/// "Rating" of the customer.
void hodnotenie(OrderSession& order) {
    open_order_dialog(order, "v_zak_hodnzak");
}

// Both conditions are copied into the result, so temporaries may be passed and combinations
// nested. The second is asked only when the first is false.
OrderCondition either(OrderCondition a, OrderCondition b) {
    return [a, b](const OrderSession& order) { return a(order) || b(order); };
}

OrderCondition both(OrderCondition a, OrderCondition b) {
    return [a, b](const OrderSession& order) { return a(order) && b(order); };
}

OrderCondition is_not(OrderCondition a) {
    return [a](const OrderSession& order) { return !a(order); };
}

// Keeps the pointer, not a copy of the text: pass a constant or literal that lives as long as the
// menu.
OrderCondition state_is(const char* state) {
    return [state](const OrderSession& order) { return order.state() == state; };
}

// With "" it holds when zmtyp is empty, that is, when nothing is pending. The pointer is kept here
// too.
OrderCondition pending_is(const char* action) {
    return [action](const OrderSession& order) { return order.get(zmtyp) == action; };
}

// A full row gives its Slovak and Czech captions, the condition for being there, the condition
// that turns it off, and its action; {} sets no condition. The two rows on the guarantor's
// statement occur twice, once for customers' orders under is_3c and once for warranty orders.
std::vector<MenuRow> menu_rows() {
    // A row without captions or action serves as a separator; one with only exists set is a
    // separator that comes and goes by that condition.
    const MenuRow line;
    const OrderCondition not_open = is_not(is_open);
    const OrderCondition customers_3c = both(is_customers, is_3c);
    // Even a ready order is held back while the external service has not taken the device.
    const OrderCondition not_ready_or_waiting = either(is_not(is_ready), is_waiting_for_external);
    return {
        {"Úprava položiek",
         "Úprava položek",
         {},
         {},
         [](OrderSession& order) { open_order_dialog(order, "o_zak", {true}); }},
        line,
        {"Zmena typu opravy", "Změna typu opravy", {}, not_open, opening("v_oprzmena")},
        {"Zmena typu záručnej opravy", "Změna typu záruční opravy", is_warranty, not_open,
         opening("v_oprzmtypzo")},
        {"Zmena technika", "Změna technika", {}, not_open, opening("v_oprzmtech")},
        {"Zmena garanta", "Změna garanta", is_warranty, {}, opening("v_oprzmg")},
        line,
        {"Zmena ceny opravy", "Změna ceny opravy", is_customers, {}, opening("v_oprzmc")},
        {"Potvrdenie vyjadrenia zákazníka",
         "Potvrzení vyjádření zákazníka",
         is_customers,
         {},
         opening("v_oprzmvy")},
        {"Žiadosť o vyjadrenie garanta", "Žádost o vyjádření garanta", customers_3c,
         awaits_statement, vyjgarant},
        {"Potvrdenie vyjadrenia garanta",
         "Potvrzení vyjádření garanta",
         both(customers_3c, awaits_statement),
         {},
         opening("v_oprvyjgo")},
        {"Zápis výnimky", "Zápis výjimky", is_warranty, {}, opening("v_oprvynim")},
        {"Neuznanie záruky",
         "Neuznání záruky",
         both(is_warranty, pending_is("")),
         {},
         opening("v_oprneuzzo")},
        {"Vyjadrenie zákazníka k neuznanej záruke",
         "Vyjádření zákazníka k neuznané záruce",
         both(is_warranty, pending_is(pending_action::refused_awaiting_statement)),
         {},
         opening("v_oprvyjgo")},
        {"Žiadosť o vyjadrenie garanta", "Žádost o vyjádření garanta", is_warranty,
         awaits_statement, vyjgarant},
        {"Potvrdenie vyjadrenia garanta",
         "Potvrzení vyjádření garanta",
         both(is_warranty, awaits_statement),
         {},
         opening("v_oprvyjgo")},
        {.exists = either(is_customers, both(is_warranty, awaits_statement))},
        {"Expedícia do ext. servisu",
         "Expedice do ext. servisu",
         {},
         [](const OrderSession& order) {
             const QString state = order.state();
             return state != order_state::received && state != order_state::in_work &&
                    state != order_state::finished && !order.empty(id_servis);
         },
         opening("v_oprextsexp")},
        {"Príjem z ext. servisu",
         "Příjem s ext. servisu",
         {},
         [](const OrderSession& order) {
             // Receiving needs progress 8 or higher and, where id_servis is filled, a dat_odexs
             // too: progress 7 turns the row off, and so does 8 without that date.
             return order.progress_number() < 8 || is_waiting_for_external(order);
         },
         opening("v_oprextsimp")},
        line,
        {"Ukončenie opravy", "Ukončení opravy", {}, not_open, opening("v_oprukon")},
        {"Oznam zákazníkovi",
         "",
         {},
         either(state_is(order_state::handed_over), is_waiting_for_external),
         opening("v_oprohlas")},
        {"Úprava popisu opravy", "", {}, not_ready_or_waiting, zmenpopis},
        {"Výdaj a uzatvorenie opravy",
         "Výdej a uzatvoření opravy",
         {},
         not_ready_or_waiting,
         vydajzar},
        {.exists = is_warranty},
        {"Zápis prepravného do vydanej opravy", "Zápis přepravného do vydané opravy", is_warranty,
         [](const OrderSession& order) { return !order.empty(cdokladu); }, opening("v_oprprzo")},
        line,
        {"Doplnenie informácií do zákazky",
         "Doplnení informací do zakázky",
         {},
         either(state_is(order_state::handed_over), state_is(order_state::finished)),
         zmendopludaje},
        {"Hodnotenie zákazníka", "Hodnocení zákazníka", {}, is_not(is_3c), hodnotenie},
    };
}

}  // namespace

// The order number becomes the first argument of each dialog opened here: {true} reaches the host
// as the number, then true. The arguments are this function's own copy, so the insertion leaves
// the caller's values alone.
Value open_order_dialog(OrderSession& order, const QString& name, Values arguments) {
    arguments.insert(arguments.begin(), order.number());
    try {
        return order.host().run(name, arguments);
    } catch (const Error& error) {
        // The failure ends here as a message, and the null returned looks to the caller like a
        // cancelled dialog.
        order.dialogs().stop(error.text());
        return {};
    }
}

// Replaces whatever menu the profile had, rather than adding to it. The rows hold no order; their
// conditions and actions are given one when they are called.
void add_order_menu(OrderProfile& profile) {
    profile.menu = menu_rows();
}

}  // namespace ravik
