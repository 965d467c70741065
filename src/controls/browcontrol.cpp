/*
 * Drives a grid that stands directly on a table's rows and keeps the control's value, the edit
 * boxes and the grid in step. `init` goes to the first row and fills the grid through
 * `naplnobsah`, which builds the columns the first time and afterwards just reloads the rows. A
 * move in the grid comes back through `follow_row`. Adding, changing and deleting share one
 * ending: `changed` notes the change, then `naplnobsah` shows it. With `ldirectedit` the cells
 * take the place of the edit boxes.
 */
#include "controls/browcontrol.h"

#include "frame/text_lists.h"
#include "hlavna/look.h"
#include "platform/core/text.h"

#include <QMenu>

namespace ravik {
namespace {

constexpr auto picture_column = "obr";

bool lists(const QString& list, const QString& column) {
    return aretaz(list).contains(column, Qt::CaseInsensitive);
}

}  // namespace

Browcontrol::Browcontrol(const Context& context, QWidget* parent)
    : RowsControl(context, parent), grid_(new Grdgrid(context, this)) {
    grid_->rows().cell_look = std::bind_front(&Browcontrol::dress, this);
    grid_->on_row_change = [this] { follow_row(); };
    grid_->on_activate = [this] { cmduprav_click(); };
    grid_->on_cell_stored = [this] { changed(); };
    grid_->pravetlacidlo = [this](QPoint on_screen) {
        if (lcipravetlacitko)
            shmenuitem(on_screen);
    };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // A move to another row arrives through `on_row_change`, so this handler is left
                // with moves between the cells of one row. Without the row test, a change of row
                // would call `zmenahodnoty` twice.
                if (now.isValid() && now.row() == before.row() && zmenahodnoty)
                    perform(zmenahodnoty);
            });
}

void Browcontrol::init() {
    build_around(grid_);
    if (cdaba.isEmpty())
        return allow_changes(false);
    source().first();
    naplnobsah();
}

GridColumns Browcontrol::columns() {
    GridColumns shown = grid_columns(cpolia, chlavpolia, csirpolia);
    // The default name is written into the property itself, so later readers of `cpolecheck` see
    // it too.
    if (lcicheck && cpolecheck.isEmpty())
        cpolecheck = "citlac";
    const Field* check = lcicheck ? source().structure().find_field(cpolecheck) : nullptr;
    if (check && check->type == types::logical && !lists(cpolia, cpolecheck))
        shown.insert(shown.begin(), {cpolecheck, "O.", 75});
    for (GridColumn& column : shown) {
        column.editable = (check && same_name(column.field, cpolecheck)) ||
                          (ldirectedit && lists(cmodipolia, column.field));
    }
    // Added after the loop above, so the picture column is not marked editable even when
    // `cmodipolia` names it.
    if (lciobrazky)
        shown.push_back({picture_column, "?", 18});
    return shown;
}

void Browcontrol::build_columns() {
    const bool bold_is_column = source().structure().find_field(cpolebold);
    grid_->vytvorpolia(&source(), columns(),
                       bold_is_column ? QStringList{cpolebold} : QStringList());
}

void Browcontrol::dress(const Cursor& row, const QString& field, CellLook& look) const {
    // `cpolebold` may be an expression and not just a field. The row is bold when it yields true
    // or a text that begins with a capital A.
    const Value mark = row.evaluate(cpolebold);
    look.bold = mark == Value(true) || mark.text().startsWith('A');
    if (lists(grdoznpolia, field))
        look.background = colours_of(Tone::Warning).background;
    // The cell's text is the picture's name. The exchange takes it and leaves the text empty, so
    // that the name is not drawn beside the picture.
    if (lciobrazky && field == picture_column)
        look.icon = picture_named(std::exchange(look.text, {}));
}

void Browcontrol::naplnobsah(bool) {
    if (cdaba.isEmpty())
        return;
    Cursor& rows = source();
    if (rows.buffering() < Buffering::PessimisticTable)
        rows.commit_row();  // The grid cannot leave a row that waits in its buffer.
    if (grid_->source() == &rows)
        grid_->reload();
    else
        build_columns();
    const qint64 count = rows.count();
    // With the limit at 5, six rows fix the bar in place and five leave it to the grid. A limit of
    // 0 fixes it even for an empty table.
    const bool has_bar = count > nmaxbezscrollbaru || nmaxbezscrollbaru == 0;
    grid_->setVerticalScrollBarPolicy(has_bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    allow_changes(count > 0);
}

void Browcontrol::follow_row() {
    // The value is set before `zmenahodnoty` is called, so the handler already finds the new row's
    // key.
    if (!cpolekey.isEmpty())
        set_vhodnota(source().evaluate(cpolekey));
    if (ljednoform) {
        zavriupravy();
        show_in_boxes(source().to_record());
    }
    if (zmenahodnoty)
        zmenahodnoty();
}

void Browcontrol::begin_adding() {
    if (!ldirectedit)
        return RowsControl::begin_adding();
    // The row exists before anything is typed, so the change is noted at once. The refill comes
    // before `begin_editing`, which needs the new row in the grid.
    source().append();
    changed();
    naplnobsah();
    begin_editing();
}

void Browcontrol::begin_editing() {
    if (!grid_->stand_on_current())
        return;
    if (!ldirectedit)
        return RowsControl::begin_editing();
    grid_->setFocus();
    for (int column = 0; column < grid_->rows().columnCount(); ++column) {
        const QModelIndex cell = grid_->currentIndex().siblingAtColumn(column);
        if (cell.flags() & Qt::ItemIsEditable) {
            grid_->setCurrentIndex(cell);
            return grid_->edit(cell);
        }
    }
}

void Browcontrol::store_boxes(bool is_new) {
    Cursor& rows = source();
    // The row to return to when storing fails. The error is thrown on, so `pridaj` and `uprava`
    // stop before they note a change.
    const qint64 current = rows.record();
    try {
        store_in_place(is_new, ulozbefore);
        rows.commit(OnConflict::Overwrite);
    } catch (const Error&) {
        rows.revert_row();  // What was typed stays in the boxes.
        rows.go_to(current);
        throw;
    }
}

void Browcontrol::changed() {
    lbolazmena = true;
    write_memo();
}

void Browcontrol::pridaj() {
    if (ljednoform)
        store_boxes(true);
    else if (!run_add_action())
        return;
    changed();
    naplnobsah();
    if (lcidefault && source().count() == 1)
        nastavdefault();
    grid_->setFocus();
}

void Browcontrol::uprava() {
    if (ljednoform)
        store_boxes(false);
    else if (cprguprav)
        cprguprav();
    else
        return;
    changed();
    naplnobsah();
}

void Browcontrol::vymaz() {
    Cursor& rows = source();
    const qint64 removed = rows.record();
    if (!remove_row())
        return;
    qint64 nearest = 0;
    // Finds the highest record number below the removed one, whatever the order on the screen.
    // With 7 removed and 2, 5 and 9 left, that is 5; with 2 removed and 5 and 9 left, `nearest`
    // stays 0 and the first row is taken.
    for (const Cursor& row : rows)
        if (row.record() < removed)
            nearest = std::max(nearest, row.record());
    if (nearest == 0 || !rows.go_to(nearest))
        rows.first();
    changed();
    naplnobsah();
    grid_->setFocus();
}

void Browcontrol::fill_item_menu(QMenu& menu) {
    if (lcizmenypol) {
        add_entry(menu, "Upraviť   ", cmduprav_click, lpovoluprav());
        menu.addSeparator();
        if (lukazpridat)
            add_entry(menu, "Pridať   ", cmdpridat_click);
        if (lukazvymaz)
            add_entry(menu, "Odobrať   ", cmdvymaz_click, lpovoluprav());
    }
    add_default_entry(menu);
    add_host_entries(menu);
}

}  // namespace ravik
