// The widgets, buttons and keys of the browse window.

#include "controls/frm_vysled.h"

#include "controls/itemcbocontrol.h"
#include "controls/lstpodmienka.h"
#include "controls/rules/sources.h"
#include "controls/treeviewcontrol.h"
#include "frame/startapp.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "hlavna/record_windows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace ravik {
namespace {

// Also the least width of the combo of views.
constexpr int usual_panel_width = 215;

void show_caption(QToolBar& toolbar, QAction* action) {
    // The cast holds for a plain action that is already on the toolbar, for which Qt makes a
    // QToolButton. An action without an icon is never put there by add_command and must not be
    // passed.
    static_cast<QToolButton*>(toolbar.widgetForAction(action))
        ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

}  // namespace

void Frm_vysled::lay_out() {
    predel_ = new QSplitter;
    predel_->addWidget(make_side_panel());
    predel_->addWidget(grid_);
    predel_->setChildrenCollapsible(false);
    predel_->setStretchFactor(1, 1);
    // A width of zero or less means that none is remembered. The splitter then starts at 215 for
    // the panel and 885 for the grid, out of 1100, and the stretch factor gives later growth to
    // the grid.
    const int panel = options_.npredelh > 0 ? options_.npredelh : usual_panel_width;
    predel_->setSizes({panel, sizeHint().width() - panel});

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 4);
    body->setSpacing(4);
    body->addWidget(predel_, 1);
    body->addWidget(make_status_bar());
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(make_toolbar());
    whole->addLayout(body, 1);
    setMinimumSize(558, 200);

    // Qt links the tab order only between widgets of one window, so this waits until the layouts
    // have taken them in. The search box does not exist before make_toolbar either.
    setTabOrder(grid_, search_);
    setTabOrder(search_, olecbo_);
    setTabOrder(olecbo_, &oletree_->view());
    setTabOrder(&oletree_->view(), &olefilter_->view());
    // Focus given to this window goes to the grid, also when the window is a page of another.
    setFocusProxy(grid_);
    grid_->setFocus();
    grid_->installEventFilter(this);
}

QWidget* Frm_vysled::make_toolbar() {
    toolbar_ = new QToolBar;
    toolbar_->setIconSize({18, 18});
    // The menu and toolbar must exist before the commands are added, as add_command puts its
    // action into them.
    row_menu_ = new QMenu(this);
    olecbo_->setMinimumWidth(usual_panel_width);
    olecbo_->setToolTip(translated("Pohľad") + " (F6)");
    toolbar_->addWidget(olecbo_);
    toolbar_->addSeparator();
    add_row_commands();
    add_separator();
    add_list_commands();

    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(gap);

    // The search stands beside the toolbar, so that a narrow window never folds it away.
    auto* bar = new QToolBar;
    bar->addWidget(make_search_box());
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(toolbar_, 1);
    layout->addWidget(bar);
    return line;
}

void Frm_vysled::add_row_commands() {
    for (QAction* action :
         {add_command("Nový", "add", {Qt::Key_Insert, QKeySequence::New}, [this] { pridaj(); }),
          add_command("Detail", "edit", {Qt::Key_F2}, [this] { do_detail(); })}) {
        // Without a detail form both commands stay visible but disabled, while the deletion below
        // is hidden when the setup has none.
        action->setEnabled(bool(setup_.cmenoformdet));
        show_caption(*toolbar_, action);
    }
    add_command("Vymazať alebo obnoviť", "delete", {Qt::Key_Delete}, [this] {
        on_current_row(setup_.vymazat);
    })->setVisible(bool(setup_.vymazat));
    add_command("Poznámky", "note", {Qt::Key_F9}, [this] {
        // The row passed in is not needed. The call serves to stand on the current row and refresh
        // it, so that current_key reads the right one, and to reload afterwards.
        on_current_row([this](Cursor&) {
            show_notes(context_, setup_.cdbfpoznamky, current_key(), !context_.oapp.larchiv, this);
        });
    })->setEnabled(!setup_.cdbfpoznamky.isEmpty());
}

void Frm_vysled::add_list_commands() {
    show_caption(*toolbar_,
                 add_command("Podmienky", "filter", {Qt::Key_F7}, [this] { do_filter(); }));
    add_command("Tlač", "print", {QKeySequence::Print}, [this] {
        do_tlac();
    })->setEnabled(setup_.otlac && !setup_.crepodaba.isEmpty());
    add_command("Súčet", "sum", {Qt::Key_F8}, [this] {
        do_suma();
    })->setEnabled(bool(setup_.cprgsuma));
    add_command("Graf", "chart", {}, [this] {
        perform([this] {
            const KeptRow current(rows());
            setup_.chart(rows());
        });
    })->setVisible(bool(setup_.chart));
    // Kept in a list because upravvelkost shows them only while the column of marks is shown.
    mark_actions_ = {
        add_command("Označiť všetko", "check-all", {}, [this] { mark_all(true); }),
        add_command("Zrušiť označenie", "uncheck-all", {}, [this] { mark_all(false); })};
    add_command("Načítať znova", "refresh", {Qt::Key_F5}, [this] { reload(); });
    add_separator();
    // The switches work directly on these two fields of options_, which is where upravvelkost
    // reads them and the destructor saves them from.
    filter_switch_ = add_switch("Zoznam podmienok", "list", options_.lcizobrazfilter);
    tree_switch_ = add_switch("Strom", "tree", options_.lcizobrazoletree);
    add_command("Stĺpce", "columns", {}, [this] { do_polia(); });
    add_command("Možnosti", "settings", {}, [this] { do_moznosti(); });
    // With no icon, this command and the one for the views get a key and a menu item but no
    // button.
    add_command("Hľadať", {}, {QKeySequence::Find}, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    add_command("Pohľad", {}, {Qt::Key_F6}, [this] { olecbo_->showPopup(); });
}

/// Every command is in the row's menu too, which the keyboard reaches.
QAction* Frm_vysled::add_command(const QString& caption, const QString& icon,
                                 const QList<QKeySequence>& keys, std::function<void()> work) {
    auto* action = new QAction(line_icon(icon), translated(caption), this);
    action->setShortcuts(keys);
    // The keys act only while the focus is in this window or its children. With a wider context,
    // two browse windows in one frame would both claim F5 and neither would get it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // Names the first key of the list, as in "Detail (F2)". The other keys work without being
    // named.
    if (!action->shortcut().isEmpty())
        action->setToolTip(action->text() + " (" + action->shortcut().toString() + ')');
    connect(action, &QAction::triggered, this, std::move(work));
    addAction(action);
    row_menu_->addAction(action);
    if (!icon.isEmpty())
        toolbar_->addAction(action);
    return action;
}

void Frm_vysled::add_separator() {
    // One separator action serves both places, so the menu is divided where the toolbar is.
    row_menu_->addAction(toolbar_->addSeparator());
}

QAction* Frm_vysled::add_switch(const QString& caption, const QString& icon, bool& shown) {
    // The action keeps a reference to the flag, so pass only something that lives as long as the
    // window, such as a field of options_. The flag decides and not the action's check, which
    // upravvelkost sets to match; show_tree_of changes the tree's flag as well.
    QAction* action = add_command(caption, icon, {}, [this, &shown] {
        shown = !shown;
        upravvelkost();
        // A hidden tree's choice still narrows the rows, so the list names it.
        perform([this] {
            ofilter_.show_tree_rows(!options_.lcizobrazoletree);
            olefilter_->naplnobsah();
        });
    });
    action->setCheckable(true);
    return action;
}

QWidget* Frm_vysled::make_search_box() {
    search_ = new Txttextbox;
    search_->set_characters(28);
    search_->setFixedWidth(220);
    search_->setPlaceholderText(translated("Hľadať") + " (Ctrl+F)");
    search_->addAction(line_icon("search"), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    search_->installEventFilter(this);
    // Each edit starts the 300 ms again. Three letters typed 100 ms apart thus cause one search,
    // 500 ms after the first letter, and not three filterings.
    search_->on_edit = [this] { typing_pause_.start(300); };
    typing_pause_.setSingleShot(true);
    typing_pause_.callOnTimeout([this] { search(search_->text()); });
    return search_;
}

QWidget* Frm_vysled::make_side_panel() {
    auto* predelv = new QSplitter(Qt::Vertical);
    predelv->addWidget(oletree_);
    predelv->addWidget(olefilter_);
    // A part can be hidden by its switch but not dragged away, which would leave the switch
    // checked with nothing to see.
    predelv->setChildrenCollapsible(false);
    return predelv;
}

QWidget* Frm_vysled::make_status_bar() {
    count_ = make_label({});
    in_force_ = make_label({});
    in_force_->setAlignment(Qt::AlignRight);
    // The text of the conditions can be long. Ignoring its width keeps it from forcing the window
    // wider.
    in_force_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(count_);
    layout->addWidget(in_force_, 1);
    return bar;
}

void Frm_vysled::show_count(std::optional<qint64> count) {
    // No count yet is shown as "…". A number is padded to eight places, so 42 gets six blanks
    // before it, and a longer one is shown whole.
    const QString figure = count ? QString::number(*count) : "…";
    count_->setText(translated("Zobrazených záznamov :") + ' ' + figure.rightJustified(8));
    // Taken from filters_, which apply_filter replaces only after the grid's filter was accepted,
    // so the text belongs to the rows on screen.
    in_force_->setText(filters_.e_tlpodm);
}

void Frm_vysled::upravvelkost() {
    // Brings the widgets into line with options_ and marking_, so call it after changing either.
    // setChecked does not emit triggered, hence the switches do not run their work again from
    // here.
    tree_switch_->setEnabled(!oletree_->cdaba.isEmpty());
    tree_switch_->setChecked(options_.lcizobrazoletree);
    filter_switch_->setChecked(options_.lcizobrazfilter);
    oletree_->setVisible(options_.lcizobrazoletree);
    olefilter_->setVisible(options_.lcizobrazfilter);
    // With both parts hidden the whole panel goes, and the grid gets its width.
    predel_->widget(0)->setVisible(options_.lcizobrazoletree || options_.lcizobrazfilter);
    for (QAction* action : std::as_const(mark_actions_))
        action->setVisible(marking_);
    grid_->lautprepvelkpoli = options_.lautprepvelkpoli;
    grid_->setShowGrid(options_.ngridlines != 0);
    grid_->verticalHeader()->setFixedWidth(12);
    grid_->verticalHeader()->setVisible(options_.grdrecordmark);
}

void Frm_vysled::remember_layout() {
    read_columns_back();
    // A panel that was never given a size reports a provisional width, which would overwrite the
    // remembered one.
    if (predel_->widget(0)->testAttribute(Qt::WA_Resized))
        options_.npredelh = predel_->widget(0)->width();
}

/// Typing in the grid starts a search. Enter and Down lead back to the rows, and Esc drops it.
bool Frm_vysled::eventFilter(QObject* watched, QEvent* event) {
    // Serves both the grid and the search box. Returning true keeps the key from the widget, and
    // false lets it through as usual.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    const int key = press.key();
    // With an empty search box Esc is left alone, so that it keeps its meaning elsewhere.
    if (key == Qt::Key_Escape && !search_->text().isEmpty()) {
        search({});
    } else if (watched == search_ &&
               (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
        search(search_->text());
    } else if (watched == grid_ && press.text().size() == 1 &&
               press.text().front().isLetterOrNumber() &&
               !(press.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        // A letter with Alt opens a menu, and is no search.
        search_->setFocus();
        search_->selectAll();
        // The old words are selected, so the letter replaces them. The event passes through this
        // filter again, now for the search box, where a letter falls to the last branch and is let
        // through to the box.
        QApplication::sendEvent(search_, event);
        return true;
    } else {
        return false;
    }
    grid_->setFocus();
    return true;
}

}  // namespace ravik
