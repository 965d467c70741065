/*
 * Shows the rows of a source as items of one model, drawn either by a tree with columns or by an
 * icon list; both views share the model and one selection. naplnobsah rebuilds the items, and the
 * first cell of each row carries the record number and the key from which choose moves the source
 * and sets the value. Fills and selections made by the code run under quiet_, so that the handlers
 * act only on what the user does.
 */
#include "controls/listcontrol.h"

#include "controls/rules/sources.h"
#include "frame/text_lists.h"
#include "hlavna/look.h"
#include "platform/core/text.h"
#include "schema/browsing.h"

#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

namespace ravik {
namespace {

constexpr int RecordRole = Qt::UserRole;
constexpr int KeyRole = Qt::UserRole + 1;
// The default key. choose compares cpolekey with it to decide whether the list itself moves the
// source.
constexpr auto record_number = "recno()";

// Serves both the cells and the key, so a logical key reads "A_" or "N_".
QString cell_text(const Value& value, int decimals) {
    switch (value.type()) {
    case Value::Type::Number: return value.as<Decimal>().text(decimals);
    case Value::Type::Logical: return value.as<bool>() ? "A" : "N";
    case Value::Type::DateTime: return date_text(value.as<QDate>());
    default: return value.text().trimmed();
    }
}

}  // namespace

Listcontrol::Listcontrol(const Context& context, QWidget* parent)
    : RowsControl(context, parent), detail_(new QTreeView), items_(new QStandardItemModel(this)),
      icons_(new QListView), views_(new QStackedWidget(this)) {
    cpolekey = record_number;
    detail_->setRootIsDecorated(false);
    detail_->setUniformRowHeights(true);
    detail_->setAllColumnsShowFocus(true);
    icons_->setResizeMode(QListView::Adjust);
    watch(*detail_);
    watch(*icons_);
    // setModel gives each view a selection model of its own, so the sharing must come after both
    // watch calls. It keeps the chosen row when the look changes.
    icons_->setSelectionModel(detail_->selectionModel());
    // Catches moves by keyboard. The clicked signal, connected in watch, also covers a click on
    // the row that is already selected.
    connect(detail_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!quiet_ && !selected.isEmpty())
                    perform([&] { choose(selected.indexes().front()); });
            });
    connect(items_, &QStandardItemModel::itemChanged, this, [this](const QStandardItem* item) {
        if (!quiet_)
            box_changed(*item);
    });
}

void Listcontrol::watch(QAbstractItemView& view) {
    // The stack becomes the owner of the view.
    views_->addWidget(&view);
    view.setModel(items_);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    const auto edit = [this, &view] {
        if (!view.currentIndex().isValid())
            return;
        // The row is chosen first, so that the edit action finds the value and, with the default
        // key, the source on it.
        perform([&] {
            choose(view.currentIndex());
            cmduprav_click();
        });
    };
    connect(&view, &QAbstractItemView::doubleClicked, this, edit);
    // The shortcut works only while its own view has the focus, so each view gets one.
    new QShortcut(Qt::Key_F2, &view, this, edit, Qt::WidgetShortcut);
    connect(&view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { perform([&] { choose(index); }); });
    connect(&view, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { perform([&] { open_menu(at); }); });
}

// The stack holds only the two item views that watch added, so the cast is valid.
QAbstractItemView& Listcontrol::view() const {
    return *static_cast<QAbstractItemView*>(views_->currentWidget());
}

void Listcontrol::init() {
    build_around(views_);
    // The last digit found wins: "0123" opens as Detail and "01" as SmallIcons. Without a known
    // digit look_ keeps its default.
    for (int digit = 0; digit <= int(Look::Detail); ++digit)
        if (cpovtyp.contains(QString::number(digit)))
            look_ = Look(digit);
    if (fills_at_start)
        naplnobsah();
    // look_ is already the wanted look, so pictures_differ is false here and the list is not
    // filled a second time.
    czmenzobraz(look_);
}

void Listcontrol::czmenzobraz(Look look) {
    // Compared before look_ is overwritten. Only LargeIcons uses the other set of pictures, so
    // going from List to Detail needs no refill, while going from LargeIcons to List does.
    const bool pictures_differ = (look == Look::LargeIcons) != (look_ == Look::LargeIcons);
    look_ = look;
    icons_->setViewMode(look == Look::LargeIcons ? QListView::IconMode : QListView::ListMode);
    icons_->setMovement(QListView::Static);
    icons_->setFlow(look == Look::List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setIconSize(look == Look::LargeIcons ? QSize(32, 32) : QSize(16, 16));
    views_->setCurrentWidget(look == Look::Detail ? static_cast<QWidget*>(detail_) : icons_);
    setFocusProxy(&view());
    // The present permission is handed on, because a plain naplnobsah() ends in
    // allow_changes(false).
    if (lciobrazky && pictures_differ)
        naplnobsah(lpovoluprav());
}

void Listcontrol::make_columns() {
    const QStringList captions = aretaz(chlavpolia);
    const QStringList widths = aretaz(csirpolia);
    // Without captions there is still one column, with its header hidden. The count also limits
    // how many fields are shown.
    const int count = std::max<int>(captions.size(), 1);
    // Widths are applied only when columns are added, so a refill keeps those that the user has
    // dragged.
    const bool is_first = items_->columnCount() < count;
    items_->setColumnCount(count);
    detail_->setHeaderHidden(captions.isEmpty());
    for (int column = 0; column < captions.size(); ++column) {
        items_->setHeaderData(column, Qt::Horizontal, translated(captions[column]));
        if (const int width = widths.value(column).toInt(); is_first && width > 0)
            detail_->setColumnWidth(column, width);
    }
}

QIcon Listcontrol::picture_of(const Cursor& row) {
    const bool large = look_ == Look::LargeIcons;
    QString name = row.evaluate(large ? cpoleicon : cpolemicon).text().trimmed();
    if (name.isEmpty())
        name = large ? defaikona : defamikona;
    // Each picture is looked up once for its name and then reused by later rows and fills.
    if (!pictures_.contains(name))
        pictures_[name] = picture_named(name);
    return pictures_[name];
}

QList<QStandardItem*> Listcontrol::make_item(const Cursor& row, const QStringList& columns) {
    Values values;
    for (const QString& column : columns)
        values.push_back(row.evaluate(column));
    // A numeric key is written without decimals, so 12 becomes "12_".
    const QString key = cell_text(row.evaluate(cpolekey), 0) + '_';
    // A logical true or the text "A" makes the row bold. box_changed later reads this back from
    // the font as is_bold.
    const Value mark = row.evaluate(cpolebold);
    QFont font;
    font.setBold(mark == Value(true) || mark.text().trimmed() == u"A");

    QList<QStandardItem*> cells;
    for (int place = 0; place < columns.size(); ++place) {
        const Field* field = row.structure().find_field(columns[place]);
        // Numbers in the first cell have no decimals. The others take those of their field, or 2
        // when the column is an expression and not a field.
        const int decimals = place == 0 ? 0 : field ? field->type.decimals : 2;
        cells << new QStandardItem(cell_text(values[place], decimals));
        cells.back()->setFont(font);
        if (place > 0 && values[place].is(Value::Type::Number)) {
            constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
            cells.back()->setTextAlignment(right);
            // The heading follows its numbers to the right. This happens here because the type is
            // known only once a value has been read.
            items_->setHeaderData(place, Qt::Horizontal, int(right), Qt::TextAlignmentRole);
        }
    }
    QStandardItem& item = *cells.front();
    // The tag makes Qt treat the tip as rich text and keep it on one line, so the text itself has
    // to be escaped.
    item.setToolTip("<nobr>" + item.text().toHtmlEscaped());
    item.setData(row.record(), RecordRole);
    item.setData(key, KeyRole);
    item.setCheckable(lcicheck);
    if (lcicheck && !row.evaluate(cpolecheck).is_empty())
        item.setCheckState(Qt::Checked);
    if (lciobrazky)
        item.setIcon(picture_of(row));
    // Comes last, so that a derived class can override whatever was set above.
    decorate(row, item);
    return cells;
}

void Listcontrol::naplnobsah(bool nezakazuj) {
    make_columns();
    Cursor* rows = find_source(context_, cdaba);
    // Fields beyond the number of columns are dropped: with two captions and three fields, the
    // third is not shown.
    const QStringList columns = aretaz(cpolia).mid(0, items_->columnCount());
    if (!rows || columns.isEmpty())
        return allow_changes(false);
    // On leaving, the rollback restores the former value and not simply false, so the one inside
    // select does not end the quiet of this fill.
    const QScopedValueRollback quiet(quiet_, true);
    // An empty list has no chosen row to keep, so the source starts from its first one.
    if (items_->rowCount() == 0)
        rows->first();
    if (rows->buffering() < Buffering::PessimisticTable)
        rows->commit_row();  // A new row gets its number now, and not during the walk.
    const KeptRow current(*rows);
    items_->setRowCount(0);
    bool has_rows = false;
    for (const Cursor& row : *rows) {
        // Set before the skip, so a source whose rows are all left out still counts as having
        // rows.
        has_rows = true;
        if (!lzobrneukazovat && row.get_or(pompodm::neukazovat, false))
            continue;
        items_->appendRow(make_item(row, columns));
        if (row.record() == current.record())
            select(items_->rowCount() - 1);
    }
    // Changes need both a row and the caller's consent, so a fill with the default argument
    // switches them off.
    allow_changes(has_rows && nezakazuj);
}

// Moves only the highlight. The source and the value stay where they are until choose is called.
void Listcontrol::select(int row) {
    const QScopedValueRollback quiet(quiet_, true);
    view().setCurrentIndex(items_->index(row, 0));
    view().scrollTo(view().currentIndex());
}

void Listcontrol::choose(const QModelIndex& index) {
    // A click in any column counts for the row, whose data sits in the first cell.
    const QModelIndex item = index.siblingAtColumn(0);
    if (!item.isValid())
        return;
    // The source moves before the value is set, so whatever the new value sets off finds it on the
    // chosen row.
    if (same_name(cpolekey, QString(record_number)))
        source().go_to(item.data(RecordRole).toLongLong());
    set_vhodnota(item.data(KeyRole).toString());
}

void Listcontrol::box_changed(const QStandardItem& item) {
    // The host's hook may refill the list, and the item goes with that.
    const bool checked = item.checkState() == Qt::Checked;
    const bool is_bold = item.font().bold();
    const int row = item.row();
    perform([&] {
        // A click on a box need not select its row, and item_check writes to the source's current
        // row, so the row is chosen first.
        select(row);
        choose(items_->index(row, 0));
        item_check(checked, is_bold);
    });
    // The box shows what the row holds, so a change that was refused is undone.
    perform([&] {
        const QScopedValueRollback quiet(quiet_, true);
        // The item is looked up again by its row, since a refill may have replaced it; item()
        // gives null if the list has become shorter.
        if (QStandardItem* shown = items_->item(row); shown && !cpolecheck.isEmpty())
            shown->setCheckState(source().value(cpolecheck).is_empty() ? Qt::Unchecked
                                                                       : Qt::Checked);
    });
}

void Listcontrol::item_check(bool checked, bool is_bold) {
    // Nothing is written for such a row, and box_changed then sets the box back from the source.
    if (is_bold && source().has(pompodm::povinne))
        context_.dialogs.warn(translated("Podmienka je povinná a nemôže byť zrušená..."),
                              translated("Upozornenie"));
    else if (!cpolecheck.isEmpty())
        source().set_value(cpolecheck, checked);
}

bool Listcontrol::pridajitem() {
    if (!run_add_action())
        return false;
    naplnobsah();
    return true;
}

void Listcontrol::pridaj() {
    if (ljednoform) {
        store_in_place(true);
        naplnobsah();
    } else if (!pridajitem()) {
        return;
    }
    select(items_->rowCount() - 1);
    // The first item that a list receives becomes its default where lcidefault is set.
    if (lcidefault && items_->rowCount() == 1)
        nastavdefault();
    else
        write_memo();
}

void Listcontrol::uprava() {
    if (ljednoform)
        store_in_place(false);
    else if (cprguprav)
        cprguprav();
    // Remembered before the refill, which removes all items and the current index with them.
    const int row = view().currentIndex().row();
    naplnobsah(true);
    if (lcidefault)
        nastavdefault();
    else
        write_memo();
    select(row);
}

void Listcontrol::vymaz() {
    if (!remove_row())
        return;
    naplnobsah();
    write_memo();
}

void Listcontrol::zavriupravy() {
    RowsControl::zavriupravy();
    show_in_boxes({});
}

void Listcontrol::open_menu(QPoint in_view) {
    // Qt reports the position in the coordinates of the viewport, not of the view with its header.
    const QPoint on_screen = view().viewport()->mapToGlobal(in_view);
    if (const QModelIndex item = view().indexAt(in_view); item.isValid()) {
        select(item.row());
        // select is quiet, so choose must follow it to bring the source to this row before the
        // menu acts on it.
        choose(item);
        if (lcipravetlacitko)
            shmenuitem(on_screen);
    } else {
        QMenu menu(this);
        fill_view_menu(menu);
        menu.exec(on_screen);
    }
}

void Listcontrol::fill_item_menu(QMenu& menu) {
    if (lcizmenypol) {
        add_entry(menu, "Upraviť   ", cmduprav_click);
        if (lukazpridat)
            add_entry(menu, "Pridať   ", cmdpridat_click);
        if (lukazvymaz)
            add_entry(menu, "Odobrať   ", cmdvymaz_click);
    }
    add_default_entry(menu);
    add_host_entries(menu);
}

void Listcontrol::fill_view_menu(QMenu& menu) {
    // The names must stand in the order of Look, as digit counts along with them: the first is 0,
    // LargeIcons. It is raised only in the last argument, after look has been made from it.
    for (int digit = 0; const char* name : {"Veľké ikony", "Malé ikony", "Zoznam", "Detail"}) {
        const Look look = Look(digit);
        add_entry(
            menu, name, [this, look] { czmenzobraz(look); },
            cpovtyp.contains(QString::number(digit++)));
        menu.actions().back()->setCheckable(true);
        menu.actions().back()->setChecked(look == look_);
    }
    if (shdoplnnoitem)
        shdoplnnoitem(menu);
}

}  // namespace ravik
