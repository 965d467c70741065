// The sale date, the complaint date and the deadline that follows from them.

#include "forms/order_session.h"
#include "forms/plain_form.h"

namespace ravik {
namespace {

using namespace control;

// Both count days from the sale to the intake. The end-of-warranty warning needs more than 700 and
// fewer than 730, so it comes for 701 to 729 days.
constexpr int month_before_end = 700;
constexpr int two_years = 730;

}  // namespace

// Puts the serial number and the sale date to the guarantor's own routine and shows its verdict.
// It only warns: nothing is returned, so the sale date stays accepted whatever the answer. A
// guarantor with no routine, or one whose routine name holds the excluded letters, is not asked.
void check_makers_warranty(OrderSession& order, QDate sold) {
    const QString routine = order.flags.terms.cprgkvyrcis;
    if (routine.isEmpty() || routine.contains("LG"))
        return;
    // The routine in its date mode; one that nothing answers to says nothing.
    const int answer = order
                           .ask_guarantor({Value(order.get(zakazka::vyr_cislo).trimmed()),
                                           Value(date_text(sold)), Value("Z"), Value("DATVYR")})
                           .value_or(0);
    // A missing answer has become 0 above, so it stays silent, like any code other than 2 and 3.
    if (answer == 2)
        order.dialogs().warn("Zariadenie je mimo záručnej doby výrobcu !!!",
                             "Kontrola záručnej doby výrobcu");
    if (answer == 3)
        order.dialogs().warn("Dátum predaja je starší ako dátum výroby !!!",
                             "Kontrola dátumu predaja");
}

// Lists the stored orders with the same sale date and a matching type for the user to judge; it
// never refuses the date. The guarantor's name is read from the choices loaded into the id_garant
// control, so without choices, or with a code not among them, the check ends silently.
void warn_of_repeated_repair(OrderSession& order, QDate sold) {
    const Choices guarantors = order.control(zakazka::id_garant).choices.value_or(Choices());
    const auto shown = std::ranges::find(guarantors, Value(order.get(zakazka::id_garant).trimmed()),
                                         &Choice::code);
    if (shown == guarantors.end() || !shown->text.contains("DAP", Qt::CaseInsensitive))
        return;
    // The part before the first slash is compared, as a prefix: "AB12/00" gives "AB12", which
    // "AB12/05" matches too.
    const QString type = order.get(zakazka::typ).trimmed().section('/', 0, 0);
    QString listed;
    for (const Record& other :
         order.database().select(zakazka::table, zakazka::dat_predaj == sold)) {
        if (!other.get(zakazka::typ).trimmed().startsWith(type))
            continue;
        listed += "\r\nZák. č. " + other.get(zakazka::zakazka).trimmed() + " zo  " +
                  date_text(other.get(zakazka::datum).date()) + "  " +
                  other.get(zakazka::firma).trimmed();
    }
    if (!listed.isEmpty())
        order.dialogs().stop("Tento výrobok už pravdepodobne bol v servise !!!\r\n"
                             "(zariadenie tohto typu s totožným dátumom predaja už v servise bolo)"
                             "\r\n" +
                                 listed,
                             "Kontrola duplicitnej opravy");
}

namespace {

/// An empty sale date only clears the pending call.
bool sale_date_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje() || order.is_head_office())
        return true;
    const QDate sold = order.get(zakazka::dat_predaj);
    const QDate received = order.intake_day();
    const bool warranty = order.type() == repair_type::warranty;
    if (sold.isValid() && sold > received) {
        order.dialogs().inform("Dátum predaja nemôže byť vyšší ako dátum príjmu do opravy !",
                               "Ravik pre Windows");
        return false;
    }
    const qint64 days = sold.isValid() ? sold.daysTo(received) : 0;
    if (warranty && days > month_before_end && days < two_years)
        order.dialogs().warn("Zariadenie je mesiac pred ukončením záručnej doby !", "Upozornenie");
    // Cleared before the later checks, so that a call requested for an earlier date does not
    // survive a corrected or emptied one.
    order.flags.lvolatgar = false;
    if (!sold.isValid())
        return true;

    if (warranty)
        check_makers_warranty(order, sold);
    // Whole years of 365 days, for any repair type: 364 days give 0, 365 to 729 give 1, and 730
    // give 2. Only 0 and 1 write zar2r; from 2 on it keeps its value.
    const qint64 years = days / 365;
    if (years > 1) {
        order.dialogs().inform("Zariadenie je už zrejme mimo záručnej doby 2 rokov !!!",
                               "Kontrola záručnej doby");
    } else if (years == 1) {
        order.put(zakazka::zar2r, true);
        if (order.flags.terms.lk2rokzar) {
            order.dialogs().inform("Zariadenie je už zrejme v 2. roku záručnej doby...",
                                   "Kontrola záručnej doby");
            order.flags.lvolatgar = true;
        }
    } else {
        order.put(zakazka::zar2r, false);
    }
    warn_of_repeated_repair(order, sold);
    return true;
}

/// A warranty repair is due on the earlier of two days: the shop's own term from the intake, and
/// the guarantor's period from the complaint. Without a complaint date only the first counts.
bool complaint_date_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje())
        return true;
    const QDate complained = order.get(zakazka::datreklam).date();
    // An order made elsewhere may come without its intake; it is received today.
    const QDate received =
        order.intake_day().isValid() ? order.intake_day() : order.context().clock.today();
    if (complained.isValid() && complained > received) {
        order.dialogs().inform("Dátum reklamácie nemôže byť vyšší ako dátum príjmu do opravy !",
                               "Ravik");
        return false;
    }
    // The shop's term is set afresh on each pass, so a shortening by an earlier complaint date
    // does not linger.
    order.flags.days = order[v_termin];
    QDate deadline = received.addDays(order.flags.days);
    if (order.type() == repair_type::warranty && complained.isValid()) {
        // Received on 10 May with a term of 30 days, the order is due on 9 June. A complaint of 1
        // May with a guarantor's period of 30 days gives 31 May, which is earlier, so the deadline
        // moves there and days becomes 21.
        const QDate guarantors = complained.addDays(order.flags.terms.npocdnigar);
        if (guarantors < deadline) {
            deadline = guarantors;
            order.flags.days = static_cast<int>(received.daysTo(deadline));
        }
        // For a pre-sale repair the guarantor's routine is asked in its "P" mode; the answer 2
        // only warns, and the deadline is stored all the same.
        if (order.get(zakazka::typzaropr).trimmed() == warranty_kind::pre_sale &&
            !order.flags.terms.cprgkvyrcis.isEmpty() &&
            order.ask_guarantor({Value(order.get(zakazka::vyr_cislo).trimmed()), Value(complained),
                                 Value("P")})
                    .value_or(0) == 2)
            order.dialogs().warn("Zariadenie je mimo záručnej doby !!!", "Kontrola záručnej doby");
    }
    order.put(zakazka::termin, DateTime(deadline));
    order.refresh();
    return true;
}

}  // namespace

void add_order_dates(OrderProfile& profile) {
    profile.rules[zakazka::dat_predaj] = sale_date_left;
    profile.rules[zakazka::datreklam] = complaint_date_left;
}

}  // namespace ravik
