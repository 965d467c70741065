/*
 * Builds the lists of operations offered for three register models. The three public functions
 * start from family_operations(), which joins entries written here with those that order_sales()
 * and closures() return, and then append what their model adds. An entry pairs its Slovak caption
 * and tooltip with the input it needs and a lambda that calls the driver. Building a list touches
 * no device: the driver, the context and the typed inputs reach the lambda only when it is run.
 * The lists are built anew on each call, so a caller may change its own.
 */
#include "ekasa/register_operations.h"
#include "skl_fm/drivers.h"

namespace ravik {
namespace {

/// An operation of the family that the interface of every driver refuses by default.
RegisterOperation of_module(const char* caption, const char* tooltip, bool (FiskZariadenie::*run)(),
                            const char* text) {
    // The lambda keeps copies of the member pointer and of the text's address, not of the
    // characters, so `text` must outlive the list. The callers here pass string literals, which
    // do.
    return {caption, tooltip, needs_nothing,
            [run, text](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
                // Calling a virtual method through a member pointer still picks the override of
                // the actual driver, so one entry serves different models.
                return done((d.*run)(), text);
            }};
}

/// What every driver of the family offers.
RegisterOperations family_operations() {
    RegisterOperations all = {
        {"Test pripojenia", "Overí, či pokladnica odpovedá.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.test_pripojenia(true), "Pokladnica je pripojená.");
         }},
        {"Kópia dokladu", "Vytlačí kópiu posledného dokladu.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) {
             return done(d.kopia_doklad(), "Kópia dokladu bola vytlačená.");
         }},
    };
    // These devices know no receipt's UID; the module is told whether the sale is paid by card.
    const OrderSales sales{.with_uid = false, .before = [](FiskZariadenie& d, bool by_card) {
                               d.set_card_payment(by_card);
                           }};
    RegisterOperations selling = order_sales(sales);
    // Inserting at position 1 puts the sales between the connection test and the receipt copy:
    // with two sales the order becomes test, sale, sale, copy. The list must already hold its
    // first entry here. The entries are moved, so `selling` is not to be used afterwards.
    all.insert(all.begin() + 1, std::make_move_iterator(selling.begin()),
               std::make_move_iterator(selling.end()));
    // The closures follow the receipt copy. They are moved out of the list that closures() hands
    // back, which the loop keeps alive until it ends.
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    all.push_back(of_module("Kópia dennej uzávierky", "Vytlačí kópiu poslednej dennej uzávierky.",
                            &FiskZariadenie::kopia_den, "Kópia dennej uzávierky bola vytlačená."));
    // The requirement and the field the lambda reads belong together: needs_nedanovy goes with
    // given.nedanovy. Change one and the other has to follow.
    all.push_back({"Nedaňový doklad", "Vytlačí zadaný text ako nedaňový doklad.", needs_nedanovy,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       // The typed text keeps its lines; no other control byte reaches the device.
                       return done(d.tlac_nedanovy(fm::without_controls(given.nedanovy, true)),
                                   "Nedaňový doklad bol vytlačený.");
                   }});
    all.push_back({"Info záznam", "Ukáže, čo fiškálny modul hlási o sebe a o poslednom doklade.",
                   needs_nothing, [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       // The driver's own result is the outcome here, without done() and a fixed
                       // text, because what there is to show comes from the device.
                       return d.info_zaznam();
                   }});
    return all;
}

/// The copy of a receipt chosen by its day and number.
RegisterOperation receipt_copy() {
    return {"Kópia dokladu podľa čísla", "Vytlačí kópiu dokladu so zadaným dátumom a číslom.",
            needs_receipt, [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
                // A number of blanks alone counts as missing, and a date never filled in is
                // invalid. Both are caught before the driver is called, so nothing is sent for an
                // incomplete request.
                if (given.cislo.trimmed().isEmpty() || !given.datum.isValid()) {
                    c.dialogs.stop("Zadajte dátum a číslo dokladu, ktorého kópia sa má vytlačiť.",
                                   "Pokladnica");
                    return OperationOutcome();
                }
                // The number goes out trimmed just as it was checked. `sent` says that the request
                // went through, which is a printed copy only for a driver whose tells_printed() is
                // true; the text below is chosen by that.
                const bool sent = d.kopia_dokladu(given.datum, given.cislo.trimmed());
                // Through the print folder nothing tells whether the copy came out.
                return done(sent, d.tells_printed()
                                      ? "Kópia dokladu bola vytlačená."
                                      : "Požiadavka na kópiu dokladu bola odovzdaná pokladnici; "
                                        "pokladnica nehlási, či sa kópia vytlačila.");
            }};
}

// Shared by the FMVaros 2000 and 3000 lists; the FT4000 list does not append it and has an
// interval closure of its own.
RegisterOperation monthly_closure() {
    return of_module("Mesačná uzávierka", "Uzavrie mesiac a vytlačí mesačnú uzávierku.",
                     &FiskZariadenie::zatvor_mesiac, "Mesiac bol uzavretý.");
}

// Appended for the FMVaros 3000 and the FT4000, not for the 2000.
RegisterOperation clock_setting() {
    return {"Nastaviť čas", "Nastaví hodiny pokladnice podľa počítača.", needs_nothing,
            [](FiskZariadenie& d, const Context&, OperationInputs&) {
                return done(d.nastav_cas(), "Čas pokladnice bol nastavený.");
            }};
}

RegisterOperation drawer_opening() {
    return {"Otvoriť zásuvku", "Otvorí zásuvku pokladnice.", needs_nothing,
            [](FiskZariadenie& d, const Context&, OperationInputs&) {
                return done(d.otvor_zasuvku(), "");
            }};
}

}  // namespace

// The smallest of the three lists: the family's operations and the monthly closure.
RegisterOperations fmvaros2000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(monthly_closure());
    return all;
}

// Adds to the family's list the copies by month and by receipt number, the monthly and yearly
// closures, the drawer and the clock. Entries stay in the order they are appended.
RegisterOperations fmvaros3000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(
        of_module("Kópia mesačnej uzávierky", "Vytlačí kópiu poslednej mesačnej uzávierky.",
                  &FiskZariadenie::kopia_mesiac, "Kópia mesačnej uzávierky bola vytlačená."));
    all.push_back(receipt_copy());
    all.push_back(monthly_closure());
    all.push_back(of_module("Ročná uzávierka", "Uzavrie rok a vytlačí ročnú uzávierku.",
                            &FiskZariadenie::zatvor_rok, "Rok bol uzavretý."));
    all.push_back(drawer_opening());
    all.push_back(clock_setting());
    return all;
}

RegisterOperations ft4000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(
        of_module("Kópia mesačnej uzávierky", "Vytlačí kópiu poslednej mesačnej uzávierky.",
                  &FiskZariadenie::kopia_mesiac, "Kópia mesačnej uzávierky bola vytlačená."));
    all.push_back(receipt_copy());
    // The period's two ends are passed on as od and then po; swapping them would turn the interval
    // round.
    all.push_back({"Intervalová uzávierka", "Vytlačí uzávierku za zadané obdobie.", needs_period,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       return done(d.intervalova_uzavierka(given.od, given.po),
                                   "Intervalová uzávierka bola vytlačená.");
                   }});
    // Deposit and withdrawal ask for the same input and pass given.suma on unchanged. The
    // direction lies only in which driver method is called, not in a sign set here.
    all.push_back({"Vklad", "Vloží sumu do zásuvky.", needs_suma,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       return done(d.vklad(given.suma), "Vklad bol zaevidovaný.");
                   }});
    all.push_back({"Výber", "Vyberie sumu zo zásuvky.", needs_suma,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       return done(d.vyber(given.suma), "Výber bol zaevidovaný.");
                   }});
    all.push_back(drawer_figures());
    all.push_back({"Úhrady faktúr", "Vytlačí dnešné úhrady faktúr tejto pokladnice.", needs_nothing,
                   [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       return done(d.rozpis_platidiel(), "");
                   }});
    all.push_back(drawer_opening());
    all.push_back(clock_setting());
    all.push_back({"Displej", "Ukáže text na displeji zákazníka.", needs_text,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       return done(d.display_text({given.text}), "");
                   }});
    return all;
}

}  // namespace ravik
