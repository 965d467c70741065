// The checks of the logistics form's warranty: the sale date, the warranty status that follows
// from it, and the guarantors' routine that checks serial numbers by their pattern.

#include "forms/logistics.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "frame/form_registry.h"
#include "schema/channels.h"

#include <QRegularExpression>

namespace ravik {
namespace {

// Both ends are exclusive where this is used: days 701 to 729 after the sale count as the last
// month, day 700 does not.
constexpr int month_before_end = 700;
constexpr int two_years = 730;
constexpr int year = 365;

struct StatusLook {
    const char* status;
    const char* caption;
    Tone tone;
};

// `none` has no row here, because the indicator is hidden for it and needs no caption or tone.
constexpr StatusLook status_looks[] = {
    {warranty_status::inside, "V záruce", Tone::Good},
    {warranty_status::last_month, "Končící záruka", Tone::Warning},
    {warranty_status::complained_inside, "Sprac. po záruce", Tone::Serious},
    {warranty_status::outside, "Po záruce", Tone::Bad},
};

/// Intake, or today for an order that has none.
QDate reference_day(const OrderSession& order) {
    const QDate received = order.intake_day();
    return received.isValid() ? received : order.context().clock.today();
}

// Flag and indicator change together here, so the form shows the status that the order holds.
void set_status(OrderSession& order, const QString& status) {
    order.flags.statuszar = status;
    show_warranty_status(order);
}

}  // namespace

QString warranty_status_of(QDate sold, QDate complained, QDate reference) {
    if (!sold.isValid() || !reference.isValid())
        return warranty_status::none;
    if (!complained.isValid())
        complained = reference;
    const qint64 to_complaint = sold.daysTo(complained);
    QString status = warranty_status::inside;
    if (to_complaint > month_before_end && to_complaint < two_years)
        status = warranty_status::last_month;
    // Whole-number division makes this true from day 730 on, as 729 / 365 is 1. It comes last
    // because it overrides the last month: a complaint on day 715 gives "1M" while the reference
    // is day 720, but "RI" when it is day 740. A complaint on day 735 would then give "RO".
    if (sold.daysTo(reference) / year > 1)
        status =
            to_complaint / year < 2 ? warranty_status::complained_inside : warranty_status::outside;
    return status;
}

void show_warranty_status(OrderSession& order) {
    const QString status = order.flags.statuszar;
    const auto look = std::ranges::find(status_looks, status, &StatusLook::status);
    // The visibility is set before the lookup's early return, so that `none` still hides an
    // indicator shown earlier.
    order.show({control::lblzaruka}, status != warranty_status::none);
    if (look == std::end(status_looks))
        return;
    order.set_caption(control::lblzaruka, look->caption);
    order.set_tone(control::lblzaruka, look->tone);
}

// Returning false refuses the date, and the status is then left as it was. A sale on the day of
// intake is accepted. The status is first set from the complaint alone, then replaced if two years
// have passed by the intake.
bool logistics_sale_date_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje() || order.is_head_office())
        return true;
    const QDate sold = order.get(zakazka::dat_predaj);
    const QDate received = reference_day(order);
    if (sold.isValid() && sold > received) {
        order.dialogs().inform("Dátum predaja nemôže byť vyšší ako dátum príjmu do opravy !",
                               "Ravik pre Windows");
        return false;
    }
    const bool warranty = order.type() == repair_type::warranty;
    // An order outside warranty, or without a sale date, loses any status set before.
    if (!warranty || !sold.isValid()) {
        set_status(order, warranty_status::none);
        return true;
    }
    const QDate complained = order.get(zakazka::datreklam).date();
    const qint64 to_complaint = sold.daysTo(complained.isValid() ? complained : received);
    if (to_complaint > month_before_end && to_complaint < two_years) {
        set_status(order, warranty_status::last_month);
        order.dialogs().warn("Zariadenie je mesiac pred ukončením záručnej doby !", "Upozornenie");
    } else {
        set_status(order, warranty_status::inside);
    }

    check_makers_warranty(order, sold);

    const qint64 years = sold.daysTo(received) / year;
    if (years > 1) {
        // The function gets the same intake day that made `years` exceed 1, so only "RI" or "RO"
        // can come back. Without a complaint date the intake counts as one, which gives "RO".
        const QString status = warranty_status_of(sold, complained, received);
        set_status(order, status);
        order.dialogs().inform(
            status == warranty_status::complained_inside
                ? "Zariadenie je už zrejme mimo záručnej doby ale reklamované bolo do 2 rokov !!!"
                : "Zariadenie je už zrejme mimo záručnej doby 2 rokov !!!",
            "Kontrola záručnej doby");
    } else {
        // True in the second year, from day 365 to day 729 after the sale; false before it.
        order.put(zakazka::zar2r, years == 1);
    }
    warn_of_repeated_repair(order, sold);
    return true;
}

QString cscport(const OrderSession& order) {
    return order[e_scan] ? order[e_scport].trimmed() : QString();
}

Value check_serial_pattern(const Values& arguments) {
    static const QRegularExpression pattern("^[A-Z0-9][A-Z0-9-]{5,19}$");
    const QString serial = argument_text(arguments, 0).trimmed().toUpper();
    // The fourth argument selects the form. In any other form the answer is 0 whatever the serial
    // number is.
    const bool is_serial_form = argument_text(arguments, 3).trimmed() == "VYRCIS";
    // The number is matched in capitals and without outer blanks, so "ab-1234" fits and gives 0,
    // while "-12345" begins with a dash and gives 1.
    return is_serial_form && !pattern.match(serial).hasMatch() ? 1 : 0;
}

// `lblzaruka`, the indicator that `show_warranty_status` fills, is among them.
ControlIds logistics_controls() {
    using namespace zakazka;
    return {urgent,
            warnnote,
            custreq,
            actionnext,
            loc_tmp,
            roz_tmp,
            dc_zv_pl,
            dc_zv_do,
            dc_zv_nal,
            dc_roz_pl,
            dc_roz_do,
            dc_roz_nal,
            control::cboexservis,
            control::chkuprloc,
            control::lblzaruka};
}

}  // namespace ravik
