#pragma once

#include "controls/browse_options.h"
#include "controls/browse_setup.h"
#include "controls/rules/ofilter.h"
#include "hlavna/grdgrid.h"

class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace ravik {

class Itemcbocontrol;
class Lstpodmienka;
class Treeviewcontrol;
class Txttextbox;
struct View;

/// The browse window: the rows of one table, narrowed by a view, a tree node, conditions and a
/// search. It may stand alone or be a page of another window. Give each a workspace of its own,
/// which outlives it.
class Frm_vysled : public QWidget {
public:
    /// Throws what the store throws when the table cannot be opened.
    Frm_vysled(const Context& context, BrowseSetup setup, QWidget* parent = nullptr);
    ~Frm_vysled() override;

    /// Reads the table again and stands on the row of that key; with none, where it stood.
    void reload(const QString& key = {});
    /// Shows only rows that hold each of the words.
    void search(const QString& words);

    // What the buttons do. A failure is shown, not thrown.

    void activatefilter();  ///< Joins the conditions, filters the grid and counts.
    void do_detail();       ///< Opens the current row in the detail form.
    /// The same as `do_detail`.
    void uprava() { do_detail(); }
    void pridaj();       ///< Opens the detail form for a new row.
    void do_filter();    ///< Opens the condition window.
    void do_tlac();      ///< Prints through the report picker.
    void do_suma();      ///< Runs the sum.
    void do_polia();     ///< Lets the user choose the columns.
    void do_moznosti();  ///< Opens the options.

    Cursor& rows() const { return context_.workspace[setup_.calias]; }
    Ofilter& ofilter() { return ofilter_; }
    const Filters& filters() const { return filters_; }
    const QString& aktpodm() const { return aktpodm_; }  ///< The code list in force.
    Grdgrid& grid() const { return *grid_; }
    Itemcbocontrol& views() const { return *olecbo_; }
    Treeviewcontrol& tree() const { return *oletree_; }
    Lstpodmienka& conditions() const { return *olefilter_; }

    QSize sizeHint() const override { return {1100, 620}; }

private:
    // frm_vysled_layout.cpp
    void lay_out();
    QWidget* make_toolbar();
    QWidget* make_search_box();
    QWidget* make_side_panel();
    QWidget* make_status_bar();
    QAction* add_command(const QString& caption, const QString& icon,
                         const QList<QKeySequence>& keys, std::function<void()> work);
    void add_separator();
    void add_row_commands();
    void add_list_commands();
    QAction* add_switch(const QString& caption, const QString& icon, bool& shown);
    /// Shows the panels, switches and grid lines that the options ask for.
    void upravvelkost();
    void remember_layout();
    void show_count(std::optional<qint64> count);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // frm_vysled.cpp
    void connect_members();
    void change_view();
    void show_tree_of(const View& view);
    void choose_node();
    void write_search();
    void apply_filter();
    void set_filter(const QString& expression);
    void build_columns();
    void read_columns_back();
    void drop_columns();
    void go_to_key(const QString& key);
    void mark_all(bool marked);
    void open_detail(bool is_new);
    void on_current_row(const std::function<void(Cursor&)>& work);
    QString current_key() const;
    bool perform(const std::function<void()>& work) const;

    Context context_;
    BrowseSetup setup_;
    BrowseOptions options_;
    Ofilter ofilter_;
    Filters filters_;
    QString aktpodm_;
    bool marking_ = false;  ///< The column of marks is shown.

    Grdgrid* grid_;
    Itemcbocontrol* olecbo_;    ///< The combo of the views.
    Treeviewcontrol* oletree_;  ///< The view's tree.
    Lstpodmienka* olefilter_;   ///< The list of conditions.
    Txttextbox* search_;
    QTimer typing_pause_;
    QToolBar* toolbar_;
    QMenu* row_menu_;
    QAction* tree_switch_;
    QAction* filter_switch_;
    QList<QAction*> mark_actions_;
    QSplitter* predel_;  ///< Between the side panel and the grid.
    QLabel* count_;
    QLabel* in_force_;
};

}  // namespace ravik
