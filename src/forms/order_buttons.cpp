// The form's further buttons, the activity list, and the marks that the lists wear while disabled.

#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/partner.h"
#include "schema/service_lists.h"

namespace ravik {
namespace {

using namespace control;

/// An imported order is a received one, and its guarantor and type decide what follows.
void import_order(OrderSession& order) {
    if (!order.lcipridaj || !order.host().run("v_zakimp").as<bool>())
        return;
    order.put(zakazka::stav, QString(order_state::received));
    order.check(zakazka::id_garant);
    order.check(zakazka::typopravy);
    order.refresh();
}

/// A signed order shows its signature; an unsigned one is signed.
void sign(OrderSession& order) {
    const QString& kind = order.profile().csignident;
    if (order.host().lsigned(kind))
        order.host().signview(kind);
    else
        order.host().signcreate(kind);
}

Choices activities_offered(OrderSession& order) {
    Choices choices;
    for (const Record& row : order.database().select(v_activity::table))
        choices.push_back(
            {row.get(v_activity::activity).trimmed(), row.get(v_activity::id_act).trimmed()});
    return choices;
}

/// Another partner as the seller brings its name.
bool seller_left(OrderSession& order, bool /*changed*/) {
    const QString code = order.get(zakazka::dodavatel).trimmed();
    if (code.isEmpty())
        return true;
    if (const auto seller =
            order.database().select_first(partner::table, partner::partner.equals_trimmed(code)))
        order.put(zakazka::predajca, seller->get(partner::nazov));
    order.refresh();
    return true;
}

/// The colour that tells the progress group at a glance; each group has its own.
Tone progress_tone(const QString& status) {
    if (status == progress_status::material_issued)
        return Tone::Good;
    if (status == progress_status::entered)
        return Tone::Info;
    if (status == progress_status::material_in_stock)
        return Tone::Warning;
    if (status == progress_status::awaiting_material || status == progress_status::at_external)
        return Tone::Bad;
    if (status.isEmpty() || !status.front().isDigit())
        return Tone::Bad;
    return Tone::Plain;
}

void mark_lists(OrderSession& order) {
    order.set_tone(cbozmeny, order.control(cbozmeny).enabled && order.lciupravuje()
                                 ? Tone::Plain
                                 : progress_tone(order.flags.statusopr));
    const bool is_away = !order.empty(zakazka::id_servis) && order.empty(zakazka::dat_odexs);
    order.set_tone(zakazka::activity, is_away ? Tone::Bad : Tone::Plain);
}

}  // namespace

void add_order_buttons(OrderProfile& profile) {
    profile.actions[cmdimport] = import_order;
    profile.actions[cmdpohyb] = [](OrderSession& order) {
        order.host().run("v_techzakakt", {Value(order.number())});
    };
    profile.actions[cmdlochist] = [](OrderSession& order) {
        order.host().run("v_lochist", {Value(order.number())});
    };
    profile.actions[cmdsign] = sign;
    profile.lists[zakazka::activity] = activities_offered;
    profile.rules[zakazka::dodavatel] = seller_left;
    profile.on_display.append(STEP(mark_lists));
}

}  // namespace ravik
