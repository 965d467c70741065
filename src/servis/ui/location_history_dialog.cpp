/*
 * Lists the places an order's device has been, as the location log's rows for that order number.
 * The constructor does all the work: it restricts and orders an unbuffered cursor, then gives the
 * grid a pointer to it, while the dialog keeps ownership. Nothing here writes to the log.
 */
#include "servis/ui/location_history_dialog.h"

#include "forms/order_session.h"
#include "hlavna/grdgrid.h"
#include "schema/order_sides.h"

namespace ravik {

LocationHistoryDialog::LocationHistoryDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "História pohybu zákazky " + order.number(), parent),
      moves_(std::make_unique<Cursor>(
          order.database(), zakazka_loclog::table,
          CursorOptions{.alias = "v_lochist", .buffering = Buffering::None})) {
    using namespace zakazka_loclog;
    moves_->restrict_to(zakazka_loclog::zakazka.equals_trimmed(order.number()));
    moves_->set_order("id_riadok");
    auto* grid = new Grdgrid(order.context());
    // A move has no source; its blank location is the device leaving the service. A scanned
    // label's row has no location at all.
    const auto location = [](const ColumnInfo& column) {
        // arg() replaces both %1, so for `loc_id` an empty `zdroj` and an empty location give
        // 'Mimo servisu', while a filled `zdroj` with an empty location stays blank. The caption
        // is passed along because the field is now an expression instead of a column name.
        return GridColumn{
            .field =
                QString("IIF(EMPTY(zdroj) .AND. EMPTY(%1), 'Mimo servisu', %1)").arg(column.name()),
            .caption = column.caption()};
    };
    const GridColumns columns = {{.field = datcas.name()},
                                 location(loc_id),
                                 location(loc_id_old),
                                 {.field = username.name()},
                                 {.field = zdroj.name()}};
    grid->vytvorpolia(moves_.get(), columns);
    grid->setMinimumWidth(640);
    add(grid, 1);
    add_cancel("Zavrieť");
    remember_position(order.context(), "v_lochist");
    grid->setFocus();
}

LocationHistoryDialog::~LocationHistoryDialog() = default;

}  // namespace ravik
