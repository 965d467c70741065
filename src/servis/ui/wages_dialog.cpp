/*
 * Shows the work lines of one order in an editable grid over an unbuffered cursor of its own.
 * After a cell is stored, the grid calls back into rule_, which reprices the cursor's row.
 */
#include "servis/ui/wages_dialog.h"

#include "forms/order_session.h"
#include "hlavna/grdgrid.h"
#include "schema/order_lines.h"

namespace ravik {

WagesDialog::WagesDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "Vykonané práce", parent), rule_(order.context(), order.number()),
      lines_(std::make_unique<Cursor>(
          order.database(), o_polozky::table,
          CursorOptions{.alias = "o_polozky_mzdy", .buffering = Buffering::None})) {
    using namespace o_polozky;
    // Both conditions matter: the table also holds the lines of other orders and the material
    // lines of this one.
    lines_->restrict_to(id_obj == order.number() && praca == true);
    auto* grid = new Grdgrid(order.context());
    // The item's number and name get no editable mark, unlike the columns added below.
    GridColumns columns{{skl_cislo.name()}, {druh.name()}};
    for (const ColumnInfo& column : {ColumnInfo(username), ColumnInfo(mnozstvo), ColumnInfo(cena),
                                     ColumnInfo(vykon), ColumnInfo(mzda), ColumnInfo(typprace)})
        columns.push_back({.field = column.name(), .editable = true});
    grid->vytvorpolia(lines_.get(), columns);
    // A price typed here is priced with VAT as every other line is.
    grid->on_cell_stored = [this] { rule_.reprice(*lines_); };
    grid->setMinimumWidth(900);
    add(grid, 1);
    add_cancel("Zavrieť");
    remember_position(order.context(), "o_zakmzdy");
    grid->setFocus();
}

WagesDialog::~WagesDialog() = default;

}  // namespace ravik
