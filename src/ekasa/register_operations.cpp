/*
 * Builds the lists of operations that a register's window can offer, each a caption, a hint, the
 * inputs it needs and a function that runs it on a driver. Drivers put their own list together
 * from these parts, as `Llarik::operations` does. A sale or refund goes from `order_sales` through
 * `order_receipt` to `print_order_lines`, which loads the order, fills the driver's inputs and
 * calls `tlacfis`. Results come back in the driver's `out` and `x`, which are read only after the
 * call succeeded. A function returns the text to show, or an empty outcome when nothing was done.
 */
#include "ekasa/register_operations.h"

#include "ekasa/create_skv.h"

namespace ravik {
namespace {

/// Amounts as the fields show them: with a decimal comma.
QString money(const Decimal& value) {
    // 1234.5 becomes "1234,50"; there is no separator for thousands.
    return value.text(2).replace('.', ',');
}

// Keeps the order of the pairs and puts line feeds only between them, so the text has none at its
// end.
QString figures_text(const std::vector<std::pair<const char*, QString>>& lines) {
    QStringList text;
    for (const auto& [caption, value] : lines)
        text << QString(caption) + ": " + value;
    return text.join('\n');
}

/// The receipt of the order's lines, sold or given back.
OperationOutcome order_receipt(FiskZariadenie& driver, const Context& context,
                               OperationInputs& given, const OrderSales& how, bool by_card,
                               bool refund) {
    // A UID left in the window counts only for a refund by a driver that works with UIDs; in other
    // cases it is dropped here and cannot reach the receipt.
    const QString uid_ret = how.with_uid && refund ? given.uid_ret.trimmed() : QString();
    // With no order number either, this check is passed over, so that `print_order_lines` asks for
    // the order first.
    if (how.with_uid && refund && !given.zakazka.trimmed().isEmpty() && uid_ret.isEmpty()) {
        context.dialogs.stop("Zadajte UID dokladu, ktorý sa vracia.", "Pokladnica");
        return {};
    }
    // Runs before the receipt's inputs are made. `print_order_lines` then replaces `driver.in` as
    // a whole, so whatever a hook writes there is lost.
    if (how.before)
        how.before(driver, by_card);
    if (!print_order_lines(driver, context, given.zakazka.trimmed(), by_card, refund, uid_ret))
        return {};
    // The number comes from the register's reply and the sum from the inputs that
    // `print_order_lines` left in the driver.
    const QString text = QString("Doklad %1 bol zaevidovaný na sumu %2.")
                             .arg(driver.out.cdoklad, money(driver.in.n_celkomsdph));
    if (!how.with_uid)
        return text;
    // The UID of a sale is offered as the one to refund next. An empty one, as from a receipt
    // stored off line, leaves the earlier value alone, and a refund never replaces it.
    if (!refund && !driver.out.uid.isEmpty())
        given.uid_ret = driver.out.uid;
    return text + QString("\nUID: %1\nOKP: %2").arg(driver.out.uid, driver.out.okp);
}

}  // namespace

bool print_order_lines(FiskZariadenie& driver, const Context& context, const QString& order,
                       bool by_card, bool refund, const QString& uid_ret) {
    // Expects the number already trimmed, as `order_receipt` passes it; one made of spaces would
    // get past this test.
    if (order.isEmpty()) {
        context.dialogs.stop("Zadajte číslo zákazky, ktorej položky sa majú blokovať.",
                             "Pokladnica");
        return false;
    }
    Skv skv = create_skv(context, order);
    if (skv.empty()) {
        context.dialogs.stop(QString("Zákazka %1 nemá položky na blokovanie.").arg(order),
                             "Pokladnica");
        return false;
    }
    // A line stored without its price with VAT would be sold at nothing and told as a success.
    if (const ReceiptLine* line = unpriced_line(skv)) {
        // `line` points into `skv`, so the message must be built before the lines are moved on.
        context.dialogs.stop(QString("Položka „%1“ zákazky %2 má cenu %3 bez DPH, ale nemá cenu s "
                                     "DPH, a doklad by ju predal za 0,00. Zapíšte jej cenu znova.")
                                 .arg(line->druh.trimmed(), order, money(line->cena)),
                             "Pokladnica");
        return false;
    }
    // The lines are turned into returned ones before the inputs are made from them, so the sums of
    // the receipt follow the same lines that are printed.
    if (refund)
        skv = returned_lines(std::move(skv));
    // The order matters: the assignment replaces all inputs, so the UID can be set only after it,
    // and `skv` can be handed over only once the sums have been taken from it.
    driver.in = sale_inputs(skv, by_card);
    driver.in.uid_ret = uid_ret;
    driver.set_skv(std::move(skv));
    return driver.tlacfis();
}

RegisterOperations common_operations() {
    RegisterOperations all{
        {"Test pripojenia", "Overí, či pokladnica odpovedá.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             // The argument asks the driver to announce success itself, so no text is added here.
             return done(d.test_pripojenia(true), "");
         }},
        {"Kópia dokladu", "Vytlačí kópiu posledného dokladu.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.kopia_doklad(), "Kópia dokladu bola vytlačená.");
         }},
        cash_deposit(),
        cash_withdrawal(),
    };
    // The sales come last in the list, in the order that `order_sales` gives them.
    for (RegisterOperation& operation : order_sales({}))
        all.push_back(std::move(operation));
    return all;
}

// `how` is copied into each operation, because the functions are called long after this one has
// returned.
RegisterOperations order_sales(OrderSales how) {
    const auto sale = [how](bool by_card, bool refund) {
        return [how, by_card, refund](FiskZariadenie& d, const Context& c, OperationInputs& given) {
            return order_receipt(d, c, given, how, by_card, refund);
        };
    };
    // Built apart from the two sales because its hint and needs may still change. The first
    // argument is false, so refunds are paid out in cash.
    RegisterOperation refund{"Vrátenie", "Zaeviduje vrátenie položiek zákazky.", needs_zakazka,
                             sale(false, true)};
    // Asking for the UID in `needs` goes with the check in `order_receipt`, which refuses such a
    // refund without one.
    if (how.with_uid) {
        refund.tooltip = "Zaeviduje vrátenie položiek zákazky k dokladu s uvedeným UID.";
        refund.needs |= needs_uid;
    }
    return {
        {"Predaj v hotovosti", "Zaeviduje doklad o predaji položiek zákazky, platba v hotovosti.",
         needs_zakazka, sale(false, false)},
        {"Predaj kartou", "Zaeviduje doklad o predaji položiek zákazky, platba kartou.",
         needs_zakazka, sale(true, false)},
        std::move(refund),
    };
}

RegisterOperation cash_deposit() {
    return {"Vklad", "Vloží sumu do zásuvky.", needs_suma,
            [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
                // The driver is called only if the amount passes the check. `Llarik::vklad` makes
                // the same check again, since it can also be called directly.
                return done(cash_amount_given(c.dialogs, given.suma, true) && d.vklad(given.suma),
                            "Vklad bol zaevidovaný.");
            }};
}

RegisterOperation cash_withdrawal() {
    return {"Výber", "Vyberie sumu zo zásuvky.", needs_suma,
            [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
                // The sum is passed as entered; giving it a sign is left to the driver.
                return done(cash_amount_given(c.dialogs, given.suma, false) && d.vyber(given.suma),
                            "Výber bol zaevidovaný.");
            }};
}

// Kept out of `common_operations`, so a driver offers closures only by adding this list.
RegisterOperations closures() {
    return {
        {"X uzávierka", "Vytlačí priebežnú uzávierku.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.x_duzaver(), "X uzávierka bola vytlačená.");
         }},
        {"Z uzávierka", "Uzavrie deň a vytlačí dennú uzávierku.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.z_duzaver(), "Deň bol uzavretý.");
         }},
    };
}

RegisterOperation day_figures() {
    return {"Stav zásuvky", "Ukáže dnešné sumy podľa pokladnice.", needs_nothing,
            [](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
                // The figures in `d.x` belong to this query only when it succeeded; after a
                // failure they may be older ones, so none are shown.
                if (!d.x_datastate())
                    return {};
                const DayFigures& x = d.x;
                // The number of receipts is a count and is shown as it stands; the other figures
                // are amounts with two decimals.
                return figures_text({{"Tržba", money(x.x_trzba)},
                                     {"Vrátené", money(x.x_refund)},
                                     {"Počet dokladov", x.x_doklady.text()},
                                     {"Úhrady faktúr", money(x.x_faktury)},
                                     {"Kartou", money(x.x_karta)},
                                     {"Šekmi", money(x.x_sek)},
                                     {"Hotovosť", money(x.x_hot)},
                                     {"Vklady", money(x.x_vklad)},
                                     {"Výbery", money(x.x_vyber)},
                                     {"V zásuvke na začiatku", money(x.x_zasuvka_ps)},
                                     {"V zásuvke teraz", money(x.x_zasuvka_ks)}});
            }};
}

// Carries the same caption as `day_figures` but gets its data from `stav_zasuvky`, so a list that
// held both would show two entries alike.
RegisterOperation drawer_figures() {
    return {"Stav zásuvky", "Ukáže dnešné sumy podľa pokladnice.", needs_nothing,
            [](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
                DrawerFigures f;
                if (!d.stav_zasuvky(f))
                    return {};
                const auto count = [](const Decimal& n) { return n.text(); };
                // Amounts are followed by their number of receipts, as in "120,00 (3)"; refunds
                // and the drawer's balance are shown without one.
                return figures_text(
                    {{"Hotovosť", money(f.d_hot) + " (" + count(f.n_hot) + ")"},
                     {"Úhrady faktúr", money(f.d_fakt) + " (" + count(f.n_fakt) + ")"},
                     {"Šekmi", money(f.d_sek) + " (" + count(f.n_sek) + ")"},
                     {"Kartou", money(f.d_karta) + " (" + count(f.n_karta) + ")"},
                     {"Vklady", money(f.vklad) + " (" + count(f.n_vklad) + ")"},
                     {"Výbery", money(f.vyber) + " (" + count(f.n_vyber) + ")"},
                     {"Vrátené", money(f.d_refund)},
                     {"V zásuvke", money(f.zasuvka)}});
            }};
}

}  // namespace ravik
