/*
 * Changes an order's state from a dialog and supplies the choices that the dialog offers.
 * `status_states` gives the states, and `status_list_for` says whether a state goes with a
 * material status, an activity or neither. `zapis_status` then turns the user's choice into column
 * values through `changes_of` and writes them with the history row in one transaction.
 * `material_statuses` serves twice: it fills the list and later decides whether the chosen status
 * counts. Stock applications take a shorter path that sets the state alone and may lock the stock
 * documents.
 */
#include "forms/status_change.h"

#include "forms/code_choices.h"
#include "forms/order_history.h"
#include "forms/order_session.h"
#include "frame/dates.h"
#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "servis/v_nstatzo.h"

namespace ravik {
namespace {

using namespace zakazka;

bool is_stock_application(const OrderSession& order) {
    return order.context().oapp.ctypapl == "S";
}

/// The pending action that a material status stands for; null for an ordinary status.
const char* pending_of(const QString& material) {
    // These three statuses are waiting actions rather than progress, so they go to `zmtyp` and
    // leave `priorita` alone.
    if (material == progress_status::call)
        return pending_action::call;
    if (material == progress_status::awaiting_statement)
        return pending_action::awaiting_statement;
    if (material == progress_status::revert)
        return pending_action::revert;
    return nullptr;
}

bool is_offered(const QString& state, const QString& material) {
    // No choice made is treated like a choice that is not offered.
    if (material.isEmpty())
        return false;
    const Choices offered = material_statuses(state);
    return std::ranges::any_of(offered,
                               [&](const Choice& choice) { return choice.code == material; });
}

/// A closed order's stock documents may no longer be changed; reopening it frees them. On a local
/// company the same change is made to its own documents.
void lock_stock_documents(const OrderSession& order, const QString& state) {
    // Any other state writes 0, so moving a finished order back to work frees its documents in the
    // same update.
    const bool closes = state == order_state::finished || state == order_state::handed_over;
    order.row().database().update(skl_dokl::table, {{skl_dokl::blok, closes ? 1 : 0}},
                                  skl_dokl::zakazka == order.number());
}

Record changes_of(const OrderSession& order, const StatusChange& change) {
    Record values{{stav, change.state}};
    // The stock application has neither progress nor activity, so only the state is written.
    if (is_stock_application(order))
        return values;
    values.set(nstzak, v_nstatzo(change.state, change.material));
    // A status that the list does not offer for the state would shift the type digit into first
    // place; such a choice leaves the progress and the pending action as they were.
    const QString listed_for = change.listed_for.isEmpty() ? change.state : change.listed_for;
    // Example: for a state in work, status "5" with `priorita` "23" gives "53" and clears `zmtyp`.
    // Status "9" is not offered for that state, so both columns keep their values. The check uses
    // the state the list was built for, which may differ from the state being stored.
    if (is_offered(listed_for, change.material)) {
        if (const char* pending = pending_of(change.material)) {
            values.set(zmtyp, QString(pending));
        } else {
            values.set(zmtyp, QString());
            // Exactly one character is kept after the new status, so the column stays at two
            // places.
            values.set(priorita, change.material + order.get(priorita).mid(1, 1));
        }
    }
    // An open state leaves the stored activity as it is; for the others the choice is written even
    // when it is empty.
    if (!order_state::is_open(change.state))
        values.set(activity, change.activity);
    // Filled once, on the first move into work; later returns to that state keep the first date.
    if (change.state == order_state::in_work && emptydat(order.get(firstch)))
        values.set(firstch, order.context().clock.today());
    return values;
}

}  // namespace

Choices status_states(const OrderSession& order) {
    const QString type = order.context().oapp.ctypapl;
    // Other application types, the stock one among them, get these four fixed states; "V" and "T"
    // depend on the order.
    if (type != "V" && type != "T")
        return choices_of({{order_state::received, "Prijatá"},
                           {order_state::in_work, "Rozpracovaná"},
                           {order_state::finished, "Uzatvorená"},
                           {order_state::handed_over, "Vyúčtovaná"}});
    return order_states_offered(order);
}

// The codes become the first character of `priorita`, so each must stay a single character. Any
// state not named here, even an unknown one, gets the long list.
Choices material_statuses(const QString& state) {
    if (state == order_state::received)
        return choices_of({{"2", "Zavedená"}});
    if (state == order_state::finished || state == order_state::notified ||
        state == order_state::handed_over)
        return choices_of({{"9", "Ukončená"}});
    return choices_of({{"A", "Akceptovaná"},
                       {"T", "Testovanie"},
                       {"N", "Doh. návšteva"},
                       {"3", "Bez materiálu"},
                       {"0", "Mat. vyskladnený"},
                       {"1", "Mat. v sklade"},
                       {"4", "Objednať"},
                       {"5", "Čakanie na mat."},
                       {"7", "Po ext. oprave"},
                       {"8", "V ext. oprave"},
                       {"V", "Volať garantovi"},
                       {"Y", "Vyjadrenie garanta"},
                       {"R", "Vrátiť do p. stavu"}});
}

StatusList status_list_for(const OrderSession& order, const QString& state) {
    if (is_stock_application(order))
        return StatusList::None;
    if (order_state::is_open(state))
        return StatusList::Material;
    // The codes are joined into one text to search in. The length test is needed because an empty
    // state, or two neighbouring codes together, would also be found in it.
    const QString extended = QString(order_state::registered) + order_state::pick_up_requested +
                             order_state::on_its_way + order_state::home_service_requested;
    return state.size() == 1 && extended.contains(state) ? StatusList::None : StatusList::Activity;
}

Choices status_activities(const OrderSession& order) {
    Choices choices;
    // Sorted by row id, not by name; the text is trimmed for display while the id is handed on as
    // stored.
    for (const Record& row : order.database().select(v_activity::table, {}, id_riadok.name()))
        choices.push_back({row.get(v_activity::activity).trimmed(), row.get(v_activity::id_act)});
    return choices;
}

Choices status_technicians(const OrderSession& order) {
    Choices choices;
    for (const Record& row : order.database().select(v_technik::table, {}, id_riadok.name()))
        choices.push_back({row.get(v_technik::technik).trimmed(), row.get(v_technik::id_technik)});
    return choices;
}

bool zapis_status(OrderSession& order, const StatusChange& change) {
    // An order still being added has no stored row to change, and an empty state would erase the
    // present one.
    if (order.lcipridaj || order.row().at_end() || change.state.isEmpty())
        return false;
    // Read before the row is set, otherwise the history would show the new state on both sides of
    // the arrow.
    const QString old_state = order.state();
    const Context& context = order.context();
    try {
        // Row, history and document locks stand or fall together: an error before `commit()`
        // leaves the block with the transaction uncommitted.
        Transaction storing{context.workspace};
        Cursor& row = order.row();
        row.set(changes_of(order, change));
        row.commit(OnConflict::Overwrite);
        write_order_history(order, "Zmena statusu opravy - " + old_state + " --> " + change.state);
        // Both settings must be on before stock documents are touched.
        if (is_stock_application(order) && order[s_uzamk] && order[s_uzamza])
            lock_stock_documents(order, change.state);
        storing.commit();
    } catch (const Error& error) {
        // The error goes to the log only; the caller has to tell the user when it gets false.
        log_error(context.oapp, error.text());
        return false;
    }
    // Reads the order again, so that the form shows the stored values and what others have
    // changed.
    order.refresh();
    return true;
}

}  // namespace ravik
