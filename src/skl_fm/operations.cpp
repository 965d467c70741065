#include "ekasa/create_skv.h"
#include "ekasa/register_operations.h"
#include "skl_fm/varos.h"

namespace ravik {
namespace {

/// The receipt of an order's lines, sold or given back. These devices know no receipt's UID: a
/// refund is a receipt of the lines with their quantities negated.
OperationOutcome order_receipt(FiskZariadenie& driver, const Context& context,
                               const OperationInputs& given, bool by_card, bool refund) {
    const QString order = given.zakazka.trimmed();
    if (order.isEmpty()) {
        context.dialogs.stop("Zadajte číslo zákazky, ktorej položky sa majú blokovať.",
                             "Pokladnica");
        return {};
    }
    Skv skv = create_skv(context, order);
    if (skv.empty()) {
        context.dialogs.stop(QString("Zákazka %1 nemá položky na blokovanie.").arg(order),
                             "Pokladnica");
        return {};
    }
    if (refund)
        skv = returned_lines(std::move(skv));
    driver.in = sale_inputs(skv, by_card);
    if (auto* module = dynamic_cast<Varos*>(&driver))
        module->luver = by_card;
    driver.set_skv(std::move(skv));
    if (!driver.tlacfis())
        return {};
    return QString("Doklad %1 bol zaevidovaný na sumu %2.")
        .arg(driver.out.cdoklad, driver.in.n_celkomsdph.text(2).replace('.', ','));
}

}  // namespace

RegisterOperations fiscal_module_operations() {
    return {
        {"Test pripojenia", "Overí, či pokladnica odpovedá.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.test_pripojenia(true), "Pokladnica je pripojená.");
         }},
        {"Predaj v hotovosti", "Zaeviduje doklad o predaji položiek zákazky, platba v hotovosti.",
         needs_zakazka,
         [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
             return order_receipt(d, c, given, false, false);
         }},
        {"Predaj kartou", "Zaeviduje doklad o predaji položiek zákazky, platba kartou.",
         needs_zakazka,
         [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
             return order_receipt(d, c, given, true, false);
         }},
        {"Vrátenie", "Zaeviduje vrátenie položiek zákazky.", needs_zakazka,
         [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
             return order_receipt(d, c, given, false, true);
         }},
    };
}

}  // namespace ravik
