/*
 * Shows stored records in read-only grids: one window has an order's history above its location
 * log, the other the black list entries of a serial number. Both are built the same way:
 * read_only() opens a restricted cursor, the dialog keeps it as a member, and grid_of() lays a
 * grid over it. The rows come straight from the tables, with no step in between that changes them.
 */
#include "servis/ui/order_movement_dialog.h"

#include "forms/order_session.h"
#include "hlavna/grdgrid.h"
#include "hlavna/layout.h"
#include "schema/order_sides.h"
#include "schema/records.h"
#include "schema/service_registers.h"

namespace ravik {
namespace {

/// A read-only grid of these columns of the cursor.
Grdgrid* grid_of(const Context& context, Cursor& rows, std::initializer_list<ColumnInfo> shown) {
    auto* grid = new Grdgrid(context);
    GridColumns columns;
    // Only the field is named, so a grid's columns follow the order of the list given by the
    // caller.
    for (const ColumnInfo& column : shown)
        columns.push_back({.field = column.name()});
    // The grid gets a bare pointer; the cursor stays the property of the dialog that called.
    grid->vytvorpolia(&rows, columns);
    return grid;
}

// The condition is set before the cursor is handed out, so no caller here gets one over the whole
// table. Each call uses an alias of its own, since the order's window has two cursors open
// together.
std::unique_ptr<Cursor> read_only(Database& database, const QString& table, const QString& alias,
                                  const Sql& rows) {
    auto cursor = std::make_unique<Cursor>(
        database, table, CursorOptions{.alias = alias, .buffering = Buffering::None});
    cursor->restrict_to(rows);
    cursor->set_order("id_riadok");
    return cursor;
}

}  // namespace

OrderMovementDialog::OrderMovementDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "Pohyb zákazky " + order.number() + " v rámci servisu", parent),
      changes_(read_only(order.database(), zakazka_hist::table, "v_techzakakt",
                         history::kluc.equals_trimmed(order.number()))),
      moves_(read_only(order.database(), zakazka_loclog::table, "v_techzakakt_loc",
                       zakazka_loclog::zakazka.equals_trimmed(order.number()))) {
    const Context& context = order.context();
    add(make_label("Zmeny zákazky"));
    Grdgrid* changes = grid_of(context, *changes_,
                               {history::datum, history::username, history::popis, history::zmeny});
    changes->setMinimumWidth(860);
    // With 2 here and 1 for the locations below, the history gets two thirds of the spare height.
    add(changes, 2);
    add(make_label("Umiestnenie zariadenia"));
    using namespace zakazka_loclog;
    add(grid_of(context, *moves_, {datcas, loc_id, loc_id_old, username, zdroj}), 1);
    add_cancel("Zavrieť");
    remember_position(context, "v_techzakakt");
    changes->setFocus();
}

OrderMovementDialog::~OrderMovementDialog() = default;

// Takes a context instead of an order, so the entries can be shown for a serial number alone. The
// number is trimmed for the title and compared by equals_trimmed().
BlackListEntryDialog::BlackListEntryDialog(const Context& context, const QString& serial,
                                           QWidget* parent)
    : Frm_dialog(context, "Čierna listina - " + serial.trimmed(), parent),
      entries_(read_only(context.database(), v_clist::table, "v_cierlistdet",
                         v_clist::vyr_cislo.equals_trimmed(serial))) {
    Grdgrid* entries =
        grid_of(context, *entries_, {v_clist::vyr_cislo, v_clist::datum, v_clist::popis});
    entries->setMinimumWidth(620);
    add(entries, 1);
    add_cancel("Zavrieť");
    remember_position(context, "v_cierlistdet");
    entries->setFocus();
}

BlackListEntryDialog::~BlackListEntryDialog() = default;

}  // namespace ravik
