/*
 * Describes how the table of orders is browsed: columns and widths, sorting, searched fields,
 * conditions and the look of cells. order_list packs this into a BrowseSetup, whose cell_look
 * hands each cell it is given to dress_order. Names and widths both come from shown_columns
 * through joined, so the two lists always match in length and order.
 */
#include "controls/order_list.h"

#include "hlavna/look.h"
#include "schema/browsing.h"
#include "schema/order_codes.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

// The order of the tests matters: a handed over order is muted even if is_ready would accept its
// state.
Tone tone_of_state(const QString& state) {
    if (state == order_state::handed_over)
        return Tone::Muted;
    if (order_state::is_ready(state))
        return Tone::Good;
    return state == order_state::in_work ? Tone::Warning : Tone::Info;
}

// Fields not named here keep the text and look they came with.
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
        // An order is late while it is open and its deadline lies before today: a deadline of 5
        // May counts from 6 May on. Without a valid date it is not late.
        look.bold = order_state::is_open(state) && deadline.isValid() && deadline < today;
        look.tone = look.bold ? Tone::Bad : Tone::Plain;
    } else if (field == zakazka::koncena.name() && order.empty(zakazka::koncena)) {
        // An empty value leaves the cell blank, whatever text it came with.
        look.text.clear();
    }
}

/// The list's columns until the user chooses others, each with its width.
struct ListColumn {
    const ColumnInfo& column;
    int width;
};
const ListColumn shown_columns[] = {
    {zakazka::zakazka, 76},    {zakazka::datum, 116},     {zakazka::stav, 112},
    {zakazka::firma, 124},     {zakazka::telefon, 96},    {zakazka::nazov, 124},
    {zakazka::vyr_cislo, 108}, {zakazka::typopravy, 104}, {zakazka::id_technik, 74},
    {zakazka::termin, 80},     {zakazka::koncena, 110},
};

// Applies part to every column in turn; for the widths this gives "76,116,112" and so on.
QString joined(auto part) {
    QStringList parts;
    for (const ListColumn& shown : shown_columns)
        parts << part(shown);
    return parts.join(u',');
}

}  // namespace

// The clock is kept by reference and must outlive the setup. It is asked again for each cell, so
// lateness follows the date without a new setup. The fields in also_read are those that
// dress_order needs for cells other than their own, such as the state for the deadline, so they
// have to be read even when their columns are not shown.
BrowseSetup order_list(const Clock& clock) {
    return {
        .calias = zakazka::table,
        .order = "zakazka DESC",
        .grddefapolia = joined([](const ListColumn& shown) { return shown.column.name(); }),
        .grddefavelkost =
            joined([](const ListColumn& shown) { return QString::number(shown.width); }),
        .searched = {"zakazka", "firma", "meno", "telefon", "nazov", "typ", "vyr_cislo"},
        .defapodm = order_conditions,
        .cdbfpoznamky = "zakazka_pozn",
        .cell_look = [&clock](const Cursor& order, const QString& field,
                              CellLook& look) { dress_order(order, field, look, clock.today()); },
        .also_read = {zakazka::stav.name(), zakazka::urgent.name(), zakazka::lfiserp.name()},
    };
}

}  // namespace ravik
