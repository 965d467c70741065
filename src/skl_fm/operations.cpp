#include "ekasa/register_operations.h"
#include "skl_fm/varos.h"

namespace ravik {
namespace {

/// The device's info record under the captions of its panel, and the serial line's states.
OperationOutcome info_record(FiskZariadenie& driver) {
    auto* module = dynamic_cast<Varos*>(&driver);
    if (!module)
        return {};
    const bool read = module->guarded([&] { return module->port_open() && module->info_read(); });
    module->zisti_stav();
    const ModemLines lines = module->stav();
    module->port_close();
    if (!read)
        return {};
    const InfoRecord& info = module->info;
    // The code is shown as a number; a line that holds none is not shown as 0.
    bool read_code = false;
    const qlonglong code = info.kod_fm.trimmed().toLongLong(&read_code);
    QStringList text;
    const std::pair<const char*, QString> fields[] = {
        {"Kód FM", read_code && code >= 0
                       ? QString::number(code)
                       : QString("nedá sa prečítať („%1“)")
                             .arg(fm::without_controls(info.kod_fm.trimmed().left(24), false))},
        {"Číslo pokladničného dokladu", info.c_doklad},
        {"Číslo poslednej dennej uzávierky", info.c_duzaver},
        {"Číslo poslednej mesačnej uzávierky", info.c_muzaver},
        {"Priebežný obrat v dani č.1", info.odan1},
        {"Priebežný obrat v dani č.2", info.odan2},
        {"Priebežný obrat v dani č.3", info.odan3},
        {"Priebežný obrat v dani č.4", info.odan4},
        {"Priebežné záporné položky", info.zapor},
        {"Dátum a čas časovača fiskálneho modulu", info.datumcas},
    };
    for (const auto& [caption, value] : fields)
        text << QString(caption) + ": " + value.trimmed();
    if (!module->share) {
        const auto lamp = [](bool on) { return on ? "zapnutý" : "vypnutý"; };
        text << QString("stav tlačiarne: CTS %1, DCD %2, DSR %3")
                    .arg(lamp(lines.cts), lamp(lines.dcd), lamp(lines.dsr));
    }
    return text.join('\n');
}

/// An operation of the family that the interface lacks.
RegisterOperation of_module(const char* caption, const char* tooltip, bool (Varos::*run)(),
                            const char* text) {
    return {caption, tooltip, needs_nothing,
            [run, text](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
                auto* module = dynamic_cast<Varos*>(&d);
                return done(module && (module->*run)(), text);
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
                               if (auto* module = dynamic_cast<Varos*>(&d))
                                   module->luver = by_card;
                           }};
    RegisterOperations selling = order_sales(sales);
    all.insert(all.begin() + 1, std::make_move_iterator(selling.begin()),
               std::make_move_iterator(selling.end()));
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    all.push_back(of_module("Kópia dennej uzávierky", "Vytlačí kópiu poslednej dennej uzávierky.",
                            &Varos::kopia_den, "Kópia dennej uzávierky bola vytlačená."));
    all.push_back({"Nedaňový doklad", "Vytlačí zadaný text ako nedaňový doklad.", needs_nedanovy,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       auto* module = dynamic_cast<Varos*>(&d);
                       // The typed text keeps its lines; no other control byte reaches the device.
                       return done(module && module->tlac_nedanovy(
                                                 fm::without_controls(given.nedanovy, true)),
                                   "Nedaňový doklad bol vytlačený.");
                   }});
    all.push_back({"Info záznam", "Ukáže, čo fiškálny modul hlási o sebe a o poslednom doklade.",
                   needs_nothing, [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       return info_record(d);
                   }});
    return all;
}

/// The copy of a receipt chosen by its day and number.
RegisterOperation receipt_copy() {
    return {"Kópia dokladu podľa čísla", "Vytlačí kópiu dokladu so zadaným dátumom a číslom.",
            needs_receipt, [](FiskZariadenie& d, const Context& c, OperationInputs& given) {
                if (given.cislo.trimmed().isEmpty() || !given.datum.isValid()) {
                    c.dialogs.stop("Zadajte dátum a číslo dokladu, ktorého kópia sa má vytlačiť.",
                                   "Pokladnica");
                    return OperationOutcome();
                }
                auto* module = dynamic_cast<Varos*>(&d);
                // Through the shared folder nothing tells whether the copy came out.
                return done(module && module->kopia_dokladu(given.datum, given.cislo.trimmed()),
                            module && module->share
                                ? "Požiadavka na kópiu dokladu bola odovzdaná pokladnici; "
                                  "pokladnica nehlási, či sa kópia vytlačila."
                                : "Kópia dokladu bola vytlačená.");
            }};
}

RegisterOperation monthly_closure() {
    return of_module("Mesačná uzávierka", "Uzavrie mesiac a vytlačí mesačnú uzávierku.",
                     &Varos::zatvor_mesiac, "Mesiac bol uzavretý.");
}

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

RegisterOperations fmvaros2000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(monthly_closure());
    return all;
}

RegisterOperations fmvaros3000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(of_module("Kópia mesačnej uzávierky",
                            "Vytlačí kópiu poslednej mesačnej uzávierky.", &Varos::kopia_mesiac,
                            "Kópia mesačnej uzávierky bola vytlačená."));
    all.push_back(receipt_copy());
    all.push_back(monthly_closure());
    all.push_back(of_module("Ročná uzávierka", "Uzavrie rok a vytlačí ročnú uzávierku.",
                            &Varos::zatvor_rok, "Rok bol uzavretý."));
    all.push_back(drawer_opening());
    all.push_back(clock_setting());
    return all;
}

RegisterOperations ft4000_operations() {
    RegisterOperations all = family_operations();
    all.push_back(of_module("Kópia mesačnej uzávierky",
                            "Vytlačí kópiu poslednej mesačnej uzávierky.", &Varos::kopia_mesiac,
                            "Kópia mesačnej uzávierky bola vytlačená."));
    all.push_back(receipt_copy());
    all.push_back({"Intervalová uzávierka", "Vytlačí uzávierku za zadané obdobie.", needs_period,
                   [](FiskZariadenie& d, const Context&, OperationInputs& given) {
                       auto* module = dynamic_cast<Varos*>(&d);
                       return done(module && module->intervalova_uzavierka(given.od, given.po),
                                   "Intervalová uzávierka bola vytlačená.");
                   }});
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
