// What the form shows of the current order, by its repair type and its state.

#include "forms/order_session.h"
#include "forms/plain_form.h"

namespace ravik {
namespace {

using namespace control;

constexpr int warranty_days = 730;
constexpr int days_of_notice = 5;

/// The letter that stands in for the progress status while an action is pending.
struct PendingLetter {
    const char* action;
    const char* letter;
    bool is_for_warranty_only = false;
};

constexpr PendingLetter pending_letters[] = {
    {pending_action::call, progress_status::call},
    {pending_action::awaiting_statement, progress_status::awaiting_statement},
    {pending_action::revert, progress_status::revert},
    {pending_action::refused_call, progress_status::refused_call, true},
    {pending_action::refused_awaiting_statement, progress_status::refused_awaiting_statement, true},
};

// A pending action wins over the stored status; customers' orders pass over the rows marked for
// warranty only. Otherwise the first character of priorita counts, and issued material that ok_mat
// does not confirm is shown as no material. Nothing is written to the order.
QString shown_progress(const OrderSession& order) {
    for (const PendingLetter& pending : pending_letters) {
        const bool applies = order.is_warranty() || (repair_type::is_customers(order.type()) &&
                                                     !pending.is_for_warranty_only);
        if (applies && order.get(zakazka::zmtyp) == pending.action)
            return pending.letter;
    }
    const QString status = order.get(zakazka::priorita).left(1);
    const bool is_unconfirmed =
        status == progress_status::material_issued && !order.get(zakazka::ok_mat);
    return is_unconfirmed ? progress_status::no_material : status;
}

// The flag is set before the fill because cbozmeny shows statusopr.
void show_progress(OrderSession& order) {
    order.flags.statusopr = shown_progress(order);
    order.fill(cbozmeny);
}

void show_transport_price(OrderSession& order) {
    order.check(zakazka::doprprij);
}

// Each control gets an explicit yes or no, since the form goes on to show other orders and would
// otherwise keep the last one's fields.
void show_fields_of_repair_type(OrderSession& order) {
    const bool warranty = order.is_warranty();
    order.show({cmdstav}, order.type() == repair_type::extended_warranty);
    order.show({zakazka::zar2r}, warranty);
    order.show({zakazka::lnodokl}, warranty && order[v_zokdo]);
    order.show({zakazka::hz0}, warranty || order[v_intsl]);
    order.show({zakazka::id_garant, zakazka::typzaropr, zakazka::preppausal}, warranty);
    if (order.lciupravuje())
        order.check(zakazka::typopravy);
}

void show_prices(OrderSession& order) {
    const bool customer_pays =
        order.type() != repair_type::warranty && order.type() != repair_type::complaint;
    order.show({zakazka::cena, zakazka::koncena, zakazka::zaloha, cmdzaloha}, customer_pays);
    // Strictly above: 120 against an estimate of 100 is coloured, 100 against 100 is not. Setting
    // Plain takes back the colour of an order shown before.
    const bool is_above_estimate = order.get(zakazka::koncena) > order.get(zakazka::cena);
    order.set_tone(zakazka::koncena, is_above_estimate ? Tone::Warning : Tone::Plain);
}

// Counts from the sale to today, not to the intake: 730 less 5 gives 725, so an open order is
// marked from day 725 on and stays marked however old the sale is.
void mark_ending_warranty(OrderSession& order) {
    const QDate sold = order.get(zakazka::dat_predaj);
    const bool is_ending =
        order_state::is_open(order.state()) && sold.isValid() &&
        sold.daysTo(order.context().clock.today()) >= warranty_days - days_of_notice;
    order.set_tone(zakazka::dat_predaj, is_ending ? Tone::Warning : Tone::Plain);
}

void show_marks(OrderSession& order) {
    order.show({lblblok}, order.get(zakazka::blok) && !order.is_administrator());
    order.set_caption(lblblok, " Servisný list je zablokovaný...");
    order.set_caption(cmdzardet, order.get(zakazka::uzopr) ? "!!!" : "");
}

void show_who_repairs(OrderSession& order) {
    if (order.is_head_office())
        return;
    // While the repair is away, cboservis replaces the technician; with v_slsiet set, a repair
    // that is not away shows both.
    const bool is_away = order.get(zakazka::priorita).startsWith(progress_status::at_external);
    order.show({zakazka::id_technik}, !is_away);
    order.show({cboservis}, is_away || order[v_slsiet]);
}

// The two never show together: an open order has its progress, any other its activity, unless it
// is a customer's, which then shows neither.
void show_progress_or_activity(OrderSession& order) {
    const bool is_open = order_state::is_open(order.state());
    order.show({cbozmeny}, is_open);
    order.set_caption(cbozmeny, "Mat.");
    order.show({zakazka::activity}, !is_open && !repair_type::is_customers(order.type()));
    order.set_caption(zakazka::activity, "Akt.");
}

// Must run after show_fields_of_repair_type, because whether id_garant is shown decides the path
// taken here.
void apply_guarantor(OrderSession& order) {
    order.enable({cmdexppr, cmdexpvy}, !order.lcipridaj);
    const bool is_shown = order.is_shown(zakazka::id_garant);
    // A paid repair may name a guarantor too, whose rules hold while it is edited. Without a
    // guarantor the check leaves the portal buttons as no guarantor has them.
    if (is_shown || (order.lciupravuje() && order.type() == repair_type::paid) ||
        order.empty(zakazka::id_garant))
        order.check(zakazka::id_garant);
    if (is_shown)
        return;
    // Comes after the guarantor's check, so that the log button is hidden whatever that check did
    // to it; the check of vyrobca runs last.
    order.hide({cmdexplog});
    order.check(zakazka::vyrobca);
}

// Only the technician the order is assigned to may edit, and only in a ready state. The test for
// an empty id_technik keeps an unassigned order from matching a user without a technician id. The
// menu's zmenpopis reads this flag.
void allow_repair_text(OrderSession& order) {
    order.flags.may_edit_repair_text = order_state::is_ready(order.state()) &&
                                       !order.empty(zakazka::id_technik) &&
                                       order.get(zakazka::id_technik) == order.technician_id();
}

}  // namespace

void add_order_display(OrderProfile& profile) {
    // After what the fields of the order add.
    const OrderSteps steps = {
        STEP(show_progress),     STEP(show_transport_price),      STEP(show_fields_of_repair_type),
        STEP(show_prices),       STEP(mark_ending_warranty),      STEP(show_marks),
        STEP(show_who_repairs),  STEP(show_progress_or_activity), STEP(apply_guarantor),
        STEP(allow_repair_text),
    };
    for (const auto& step : steps)
        profile.on_display.append(step);
}

}  // namespace ravik
