// The remaining controls of the logistics form: the deadline's days, the guarantor's registration,
// the wide view with the planning area, the next action and the order search.

#include "forms/logistics_controls.h"
#include "forms/order_session.h"

namespace ravik {
namespace {

using namespace control;

/// The deadline is the intake's day and the days typed, whatever the repair type.
bool days_left(OrderSession& order, bool /*changed*/) {
    if (order.lciupravuje())
        order.put(zakazka::termin, DateTime(order.intake_day().addDays(order.flags.days)));
    return true;
}

/// Not yet registered, registered, and a code of the portal's own when the order holds one.
Choices registration_states(OrderSession& order) {
    Choices choices{{"Neznámy", QString(" ")}, {"Zaevidovaná", QString("1")}};
    const QString state = order.get(zakazka::status_gar).trimmed();
    if (!state.isEmpty() && state != "1")
        choices.push_back({state, state});
    return choices;
}

void fill_registration_states(OrderSession& order) {
    order.fill(zakazka::status_gar);
}

/// The wide view shows the planning area in place of the compact view's lists of transport.
void show_view(OrderSession& order) {
    order.set_caption(chkviac, order.is_wide ? "<<" : ">>");
    order.show(compact_view_controls(), !order.is_wide);
    order.show(planning_controls(), order.is_wide);
    if (!order.is_wide)
        order.hide(planned_times());
}

bool view_switched(OrderSession& order, bool /*changed*/) {
    show_view(order);
    order.refresh();
    if (order.is_wide) {
        order.check(cbodo);
        order.check(cborozvoz);
    }
    return true;
}

/// Orders are looked for only while none is entered.
void show_search(OrderSession& order) {
    order.show({cmdcommandbutton5}, !order.lciupravuje());
}

/// The styles of the next action, by their number; any other number is plain.
void tint_next_action(OrderSession& order) {
    static const std::map<int, Tone> tones = {
        {2, Tone::Info}, {3, Tone::Warning}, {4, Tone::Good}, {5, Tone::Bad}, {6, Tone::Muted}};
    const auto tone = tones.find(order.get(zakazka::actioncol));
    order.set_tone(zakazka::actionnext, tone == tones.end() ? Tone::Plain : tone->second);
}

/// The first step of the repair is always shown, and the device's further codes have names of
/// their own.
void show_device_fields(OrderSession& order) {
    order.show({zakazka::firstch});
    order.set_caption(zakazka::vymtyp, "Vym typ (firmware)");
    order.set_caption(zakazka::imei, "v.č. LCD, IMEI");
}

/// Any order by its number, whatever the list's filter. A server's order is read afresh, as other
/// stations change it, and one that is not found there is looked for once more before the form
/// goes back to the order that it showed.
void find_order(OrderSession& order) {
    if (order.lciupravuje())
        return;
    const QString number = order.searched_number.trimmed();
    const QString shown = order.number();
    const bool on_server = order.database().is_server();
    order.row().set_filter({});
    bool found = !number.isEmpty() && order.find(number);
    if (!found && !number.isEmpty() && on_server) {
        const Notice updating(order.dialogs(), "Aktualizácia...");
        found = order.find(number);
    }
    if (!found) {
        order.dialogs().show(
            {.text = "Číslo servisného listu neexistuje...", .buttons = Buttons::Ok});
        if (!shown.isEmpty())
            order.find(shown);
    } else if (on_server)
        order.refreshrecord();
    order.host().focus(txthlzak);
}

}  // namespace

ControlIds compact_view_controls() {
    return {zakazka::doprprij, zakazka::doprvyd};
}

ControlIds planning_controls() {
    return {cbodo, cborozvoz};
}

void add_logistics_controls(OrderProfile& profile) {
    profile.rules[txtdni] = days_left;
    // The device's identifier is not mandatory here.
    profile.rules.erase(zakazka::imei);
    profile.lists[zakazka::status_gar] = registration_states;
    profile.rules[chkviac] = view_switched;
    profile.disabled.push_back(zakazka::actionnext);
    profile.actions[cmdhlzak] = find_order;
    profile.actions[cmdcommandbutton5] = find_order;
    profile.on_start.append(STEP(show_view));
    profile.on_start.append(STEP(show_device_fields));
    profile.on_display.append(STEP(fill_registration_states));
    profile.on_display.append(STEP(tint_next_action));
    profile.on_display.append(STEP(show_search));
}

}  // namespace ravik
