// What the browse window does. Its widgets are made in frm_vysled_layout.cpp.

#include "controls/frm_vysled.h"

#include "controls/e_podm.h"
#include "controls/itemcbocontrol.h"
#include "controls/lstpodmienka.h"
#include "controls/rules/condition_text.h"
#include "controls/rules/sources.h"
#include "controls/treeviewcontrol.h"
#include "data/record_printing.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"

#include <QMenu>
#include <QTreeView>

namespace ravik {
namespace {

// The logical column that holds the marks. It joins the grid only while apply_filter finds it in
// use.
constexpr Column<bool> citlac{"citlac", types::logical};
// An expression and not a column of the table, although build_columns gives it to the grid as a
// field name.
constexpr auto deletion_mark = "DELETED()";
// The code under which write_search keeps its one condition, so that a new search replaces it and
// an empty one can switch it off.
constexpr auto search_code = "*hlad";

// Fills just those properties that the caller left empty. The values are worked out before the
// loop assigns any, so no default depends on another. For the alias "sklad" an empty csekciaini
// becomes "frm_vysled_sklad". Of a primary key with several columns, only the first serves as
// ckluc.
void fill_defaults(BrowseSetup& setup, const Table& table) {
    const TableDeclaration* declared = catalogue().find_table(table.name);
    const Tag* primary = table.primary_key();
    const std::pair<QString&, QString> defaults[] = {
        {setup.caption, declared ? declared->caption : setup.calias},
        {setup.ckluc, primary ? parse_key(primary->key).front().column : QString()},
        {setup.order, primary ? primary->name : QString()},
        {setup.cdaba, setup.calias},
        {setup.csekciaini, "frm_vysled_" + setup.calias},
    };
    for (const auto& [property, value] : defaults)
        if (property.isEmpty())
            property = value;
}

}  // namespace

Frm_vysled::Frm_vysled(const Context& context, BrowseSetup setup, QWidget* parent)
    : QWidget(parent), context_(context), setup_(std::move(setup)), ofilter_(context),
      grid_(new Grdgrid(context, this)), olecbo_(new Itemcbocontrol(context, this)),
      oletree_(new Treeviewcontrol(context, this)),
      olefilter_(new Lstpodmienka(context, ofilter_, this)) {
    // The defaults come first, since the options are read from the section csekciaini and the
    // order is set from setup_.order. From here on use setup_, as the parameter has been moved
    // from.
    fill_defaults(setup_, open_source(context_, setup_.calias).structure());
    options_.read(context_, setup_.csekciaini);
    ofilter_.calias = setup_.calias;
    setWindowTitle(translated(setup_.caption));
    lay_out();
    connect_members();
    rows().set_order(setup_.order);

    olecbo_->cdaba = setup_.cdaba;
    olecbo_->naplnobsah();
    olecbo_->set_vhodnota(setup_.itchodnota.isEmpty() ? ecomitem::all : setup_.itchodnota);
}

Frm_vysled::~Frm_vysled() {
    // The child widgets still exist here, because Qt deletes them in the base destructor, so the
    // columns and panel width can be read. This must precede the writing of the options.
    remember_layout();
    if (options_.lciautzapisini)
        options_.write(context_, setup_.csekciaini);
    // The cursor may already be gone from the workspace. Where it is still there and marks were
    // shown, it gets back the row buffering that apply_filter had switched off.
    if (Cursor* browsed = context_.workspace.find(setup_.calias); browsed && marking_)
        browsed->set_buffering(Buffering::OptimisticRow);
}

void Frm_vysled::connect_members() {
    grid_->rows().cell_look = setup_.cell_look;
    grid_->on_count = [this](qint64 count) { show_count(count); };
    grid_->on_activate = [this] { do_detail(); };
    grid_->pravetlacidlo = [this](QPoint on_screen) { row_menu_->exec(on_screen); };
    olecbo_->zmenahodnoty = [this] { change_view(); };
    oletree_->cpoleimage.clear();
    oletree_->zmenahodnoty = [this] { choose_node(); };
    olefilter_->do_filter = [this] { do_filter(); };
    olefilter_->on_check = [this] { activatefilter(); };
}

bool Frm_vysled::perform(const std::function<void()>& work) const {
    return attempt(context_.dialogs, work);
}

// Views and conditions

void Frm_vysled::change_view() {
    // A view falls into one of three cases. Deleted rows, all rows and a view that shows all have
    // no tree; a view of this window's cdaba brings its own tree and code list; with neither, the
    // tree and aktpodm_ stay as they were.
    oletree_->set_vhodnota("");
    const View* view = olecbo_->chosen();
    const bool shows_deleted = olecbo_->vhodnota() == ecomitem::deleted;
    if (shows_deleted || olecbo_->vhodnota() == ecomitem::all || (view && view->shows_all())) {
        show_tree_of({});
        aktpodm_ = shows_deleted ? "de" : setup_.defapodm;
    } else if (view && same_name(view->kmendbf, setup_.cdaba)) {
        show_tree_of(*view);
        aktpodm_ = view->defapodm;
    }
    ofilter_.defapodmienka(aktpodm_);
    write_search();
    olefilter_->naplnobsah();
    upravvelkost();
    // The deletion column depends on this state. Dropping the columns leaves the grid without a
    // source, which makes activatefilter below build them anew.
    if (rows().shows_deleted() != shows_deleted) {
        rows().show_deleted(shows_deleted);
        drop_columns();
    }
    activatefilter();
}

void Frm_vysled::show_tree_of(const View& view) {
    oletree_->cdaba = view.pole.isEmpty() ? QString() : view.code;
    oletree_->cpoletag = view.pole;
    oletree_->cpoletext = view.poletext;
    // Cleared beforehand, so that the tree stays hidden when filling it fails. Otherwise it is
    // shown if naplnobsah returns true.
    options_.lcizobrazoletree = false;
    perform([this] { options_.lcizobrazoletree = oletree_->naplnobsah(); });
    oletree_->view().clearSelection();  // No node narrows the rows yet.
}

void Frm_vysled::choose_node() {
    // In a tree proper, a longer code is a descendant's, which belongs to the choice.
    Values roots;
    // A negative parent marks a node at the top.
    for (const TreeNode& node : oletree_->nodes())
        if (node.parent < 0)
            roots.push_back(node.tag);
    const Value& tag = oletree_->vhodnota();
    ofilter_.choose_node(oletree_->cpoletag, tag, begins_another(tag, roots));
    olefilter_->naplnobsah();
    activatefilter();
}

void Frm_vysled::search(const QString& words) {
    // Enter may come before the pause runs out. Without the stop the same search would run a
    // second time.
    typing_pause_.stop();
    if (search_->text() != words)
        search_->set_value(words);
    if (perform([this] { write_search(); }))
        activatefilter();
}

/// The search is a condition like the others, so a printout holds what the screen does.
void Frm_vysled::write_search() {
    // Outer blanks go and inner runs shrink to one, so "  ab   cd " is searched as "ab cd".
    const QString words = search_->text().simplified();
    if (words.isEmpty())
        return ofilter_.switch_off(search_code);
    QStringList columns = setup_.searched;
    // The range is chosen once, before the first pass, so adding to columns inside the loop does
    // not end it. Where the setup names the searched columns the range is empty; otherwise the
    // text columns of the grid are taken.
    for (const GridColumn& column : columns.isEmpty() ? grid_->rows().columns() : GridColumns()) {
        const Field* field = rows().structure().find_field(column.field);
        if (field && field->type.is_text())
            columns << field->name;
    }
    ofilter_.write(search_code, {{pompodm::podm_fox, search_expression(columns, words)},
                                 {pompodm::podm_slk, translated("Hľadaný text") + "  " + words},
                                 {pompodm::cidefault, true},
                                 {pompodm::neukazovat, true}});
}

void Frm_vysled::do_filter() {
    perform([this] {
        // A form of the setup's own takes the place of the usual window. What e_podm returns is
        // not looked at: the list and filter are renewed after a cancel too.
        if (setup_.cmenoformfilter)
            setup_.cmenoformfilter(aktpodm_);
        else
            e_podm(context_, ofilter_, aktpodm_, this);
        ofilter_.show_tree_rows(!options_.lcizobrazoletree);
        olefilter_->naplnobsah();
        apply_filter();
    });
}

void Frm_vysled::activatefilter() {
    perform([this] { apply_filter(); });
}

void Frm_vysled::apply_filter() {
    // Marks are shown while the joined condition mentions their column and the table has it. The
    // exchange stores the new state and compares it with the old, so buffering and columns change
    // only when marking starts or ends.
    const Filters joined = ofilter_.vytvorvyraz();
    const bool marking = joined.pfilter.contains(mark_column) && rows().has(citlac);
    if (std::exchange(marking_, marking) != marking) {
        rows().set_buffering(marking ? Buffering::None : Buffering::OptimisticRow);
        drop_columns();
        upravvelkost();
    }
    // After a filter that is refused, the grid goes on showing what the one before it let through.
    if (perform([&] { set_filter(joined.pfilterbrow); }))
        filters_ = joined;
    // Shows "…" until the grid reports its count through on_count.
    show_count({});
    // After drop_columns the source is null and the columns must be built. Otherwise it is enough
    // to read the rows again.
    if (grid_->source() == &rows())
        grid_->reload();
    else
        build_columns();
}

/// The current row stays current where it is still shown. Otherwise the cursor waits past the end
/// for the grid to find the first row, so that a slow filter is not run twice.
void Frm_vysled::set_filter(const QString& expression) {
    Cursor& browsed = rows();
    if (browsed.filter() == expression)
        return;
    // Zero stands for no row, as when the grid has no source yet.
    const qint64 current = grid_->source() ? browsed.record() : 0;
    browsed.set_filter(expression);
    if (browsed.go_to(current) && !Expression(expression).holds(browsed.scope()))
        browsed.go_to(0);
}

// Columns

void Frm_vysled::build_columns() {
    // Columns come from the first of three sources that yields any: those remembered, the setup's
    // usual ones, then all fields but blobs. A remembered column stays if the table has it or the
    // usual ones name it, which lets expressions through.
    GridColumns columns = grid_columns(options_.grdpolia, {}, options_.grdvelkost);
    const GridColumns usual = grid_columns(setup_.grddefapolia, {}, setup_.grddefavelkost);
    // What was remembered may name a column that the table has lost.
    std::erase_if(columns, [&](const GridColumn& column) {
        return !rows().structure().find_field(column.field) &&
               std::ranges::count(usual, column.field, &GridColumn::field) == 0;
    });
    // A list that starts with a comma or three blanks has no first column, so it is passed over as
    // a whole.
    if (columns.empty() || options_.grdpolia.startsWith(',') || options_.grdpolia.startsWith("   "))
        columns = usual;
    for (const Field& field : columns.empty() ? rows().fields() : Fields())
        if (field.type.kind != Kind::Blob)
            columns.push_back({field.name});

    // Taken out wherever it came from, so that marking cannot show it twice. With both additions
    // below, the order is deletion mark, marks, then the rest, since each is put at the front.
    std::erase_if(columns,
                  [](const GridColumn& column) { return same_name(column.field, citlac.name()); });
    if (marking_)
        columns.insert(columns.begin(), {citlac.name(), "O.", 10, true});
    if (rows().shows_deleted())
        columns.insert(columns.begin(), {deletion_mark, "Vymaz."});
    grid_->vytvorpolia(&rows(), columns, setup_.also_read);
}

/// The columns that the window adds by itself are not remembered, wherever the user has put them.
void Frm_vysled::read_columns_back() {
    QStringList fields, widths;
    // Fields and widths are kept as two lists in step, such as "kod,nazov" with "80,200". When the
    // grid gives no columns, the remembered ones stay.
    for (const GridColumn& column : grid_->odpocetpoli()) {
        if (column.field != citlac.name() && column.field != deletion_mark) {
            fields << column.field;
            widths << QString::number(column.width);
        }
    }
    if (!fields.isEmpty()) {
        options_.grdpolia = fields.join(',');
        options_.grdvelkost = widths.join(',');
    }
}

/// The next filtering builds them again.
void Frm_vysled::drop_columns() {
    // The user's order and widths must be read while the grid still has its columns.
    read_columns_back();
    grid_->vytvorpolia(nullptr);
}

void Frm_vysled::do_polia() {
    perform([this] { grid_->vyberpolia(); });
}

void Frm_vysled::do_moznosti() {
    // build_columns works from options_, so the present columns must be in there first, or
    // confirming would bring back older ones.
    remember_layout();
    if (!e_browini(context_, options_, this))
        return;
    options_.write(context_, setup_.csekciaini);
    upravvelkost();
    perform([this] { build_columns(); });
}

// Rows

QString Frm_vysled::current_key() const {
    return setup_.ckluc.isEmpty() ? QString() : rows().value(setup_.ckluc).text().trimmed();
}

void Frm_vysled::reload(const QString& key) {
    perform([&] {
        // The columns are dropped before the requery, so the grid holds no source while the table
        // is read again. Order, filter and record are then set anew. The inner perform shows a
        // failed requery and lets these steps go on.
        if (setup_.requery) {
            const qint64 nzaznam = rows().record();
            drop_columns();
            perform(setup_.requery);
            rows().set_order(setup_.order);
            rows().set_filter(filters_.pfilterbrow);
            rows().go_to(nzaznam);
        }
        if (!key.isEmpty() && !setup_.ckluc.isEmpty())
            go_to_key(key);
        apply_filter();
    });
}

void Frm_vysled::go_to_key(const QString& key) {
    const Field field = same_name(setup_.ckluc, id_riadok.name())
                            ? id_riadok
                            : rows().structure().field(setup_.ckluc);
    const qint64 before = rows().record();
    // current_key trims its text, so a stored "  12" arrives as "12" and the exact comparison can
    // miss it. Text keys therefore get a second, trimmed search.
    const bool found =
        rows().find(compare(quoted(field.name), Comparison::Equal, field.parse(key))) ||
        (field.type.is_text() && rows().find(Column<QString>{field.name}.equals_trimmed(key)));
    // A search that fails moves the cursor, so it is put back.
    if (!found)
        rows().go_to(before);
}

void Frm_vysled::on_current_row(const std::function<void(Cursor&)>& work) {
    perform([&] {
        // The work runs only if the grid has a current row and that row could be read afresh. The
        // reload follows in either case, also after a failure.
        if (grid_->stand_on_current() && rows().refresh())
            work(rows());
    });
    reload();
}

void Frm_vysled::open_detail(bool is_new) {
    QString key;
    perform([&] {
        // A new row needs no current one, but an existing row does. Even on this return the reload
        // and focus below still happen.
        if (!setup_.cmenoformdet || !(grid_->stand_on_current() || is_new))
            return;
        const Buffering before = rows().buffering();
        // While marks are shown the rows are unbuffered, so the form is given row buffering for
        // its time. The inner perform catches a failing form, so that the former state is
        // restored.
        if (before == Buffering::None && !setup_.requery)
            rows().set_buffering(Buffering::OptimisticRow);
        perform([&] {
            key = setup_.cmenoformdet({is_new, is_new ? QString() : current_key(), rows()});
        });
        rows().set_buffering(before);
    });
    reload(key);
    grid_->setFocus();
}

void Frm_vysled::do_detail() {
    open_detail(false);
}

void Frm_vysled::pridaj() {
    open_detail(true);
}

void Frm_vysled::do_tlac() {
    perform([this] {
        // Brings filters_ up to date first, so the report gets the conditions now in force.
        apply_filter();
        const KeptRow current(rows());
        if (setup_.otlac)
            setup_.otlac->e_reposa(context_, rows(),
                                   {setup_.creports.trimmed(), setup_.crepodaba.trimmed(),
                                    filters_.pfilter, filters_.e_tlpodm});
    });
    activatefilter();
}

void Frm_vysled::do_suma() {
    perform([this] {
        const KeptRow current(rows());
        if (setup_.cprgsuma)
            setup_.cprgsuma(rows());
    });
}

void Frm_vysled::mark_all(bool marked) {
    perform([&] {
        const KeptRow current(rows());
        // Only rows whose mark differs are written, and the commit comes after the last of them.
        Transaction marking{context_.workspace};
        for (Cursor& row : rows())
            if (row.get(citlac) != marked)
                row.set(citlac, marked);
        marking.commit();
    });
    // The marks may be part of the filter, so changing them can change which rows are shown.
    activatefilter();
}

}  // namespace ravik
