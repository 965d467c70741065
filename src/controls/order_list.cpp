#include "controls/order_list.h"

#include "hlavna/look.h"
#include "schema/browsing.h"
#include "schema/order_codes.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

Tone tone_of_state(const QString& state) {
    if (state == order_state::handed_over)
        return Tone::Muted;
    if (order_state::is_ready(state))
        return Tone::Good;
    return state == order_state::in_work ? Tone::Warning : Tone::Info;
}

void dress_order(const Cursor& order, const QString& field, CellLook& look, QDate today) {
    const QString state = order.get(zakazka::stav);
    if (field == zakazka::stav.name()) {
        look = {translated(order_state_name(state)), tone_of_state(state), true};
    } else if (field == zakazka::typopravy.name()) {
        // A register's order names its type among the register's own.
        look.text = translated(code_name(order.get_or(zakazka::lfiserp, false)
                                             ? std::span<const CodeName>(register_repair_types)
                                             : std::span<const CodeName>(repair_types),
                                         look.text));
    } else if (field == zakazka::zakazka.name()) {
        look.bold = true;
        look.tone = order.get(zakazka::urgent) ? Tone::Bad : Tone::Plain;
    } else if (field == zakazka::termin.name()) {
        const QDate deadline = order.get(zakazka::termin).date();
        look.text = date_text(deadline);
        look.bold = order_state::is_open(state) && deadline.isValid() && deadline < today;
        look.tone = look.bold ? Tone::Bad : Tone::Plain;
    } else if (field == zakazka::koncena.name() && order.empty(zakazka::koncena)) {
        look.text.clear();
    }
}

}  // namespace

BrowseSetup order_list(const Clock& clock) {
    return {
        .calias = zakazka::table,
        .order = "zakazka DESC",
        .grddefapolia =
            "zakazka,datum,stav,firma,telefon,nazov,vyr_cislo,typopravy,id_technik,termin,koncena",
        .grddefavelkost = "76,116,112,124,96,124,108,104,74,80,110",
        .searched = {"zakazka", "firma", "meno", "telefon", "nazov", "typ", "vyr_cislo"},
        .defapodm = order_conditions,
        .cdbfpoznamky = "zakazka_pozn",
        .cell_look = [&clock](const Cursor& order, const QString& field,
                              CellLook& look) { dress_order(order, field, look, clock.today()); },
        .also_read = {zakazka::stav.name(), zakazka::urgent.name(), zakazka::lfiserp.name()},
    };
}

}  // namespace ravik
