/*
 * Drives the list, grid and tree controls with typed keys and button clicks, then checks both what
 * they show and what they wrote to the table behind them. Two fixture helpers bind a control
 * either to columns of a four-row parts table or to comma-separated lines kept in its memo field,
 * and then show it. Both end in init, so the tests set options and callbacks on a control before
 * calling them. Moves and ticks made in a control are checked through the fixture's own cursor,
 * and a counter records the change notifications.
 */
#include "controls/browcontrol.h"
#include "controls/controls_test.h"
#include "controls/listcontrol.h"
#include "controls/treeviewcontrol.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace ravik {
namespace {

using namespace types;

class Lists : public LocalCompanyTest {
protected:
    // Focus is given last, once the window is shown, so that the keys a test types next go to this
    // control.
    template <class Control>
    void show(Control& control) {
        control.lukazcommand = true;
        control.zmenahodnoty = [this] { ++changes; };
        control.init();
        control.resize(520, 240);
        show_window(control);
        control.setFocus();
    }
    template <class Control>
    void show_parts(Control& control) {
        control.cdaba = "diely";
        control.cpolia = "nazov,cena,ok";
        control.chlavpolia = "Názov,Cena,Ok";
        show(control);
    }
    // The memo of the current record gets the lines "x,y" and "z,w", which the control splits into
    // columns a and b. memo_text reads whichever record the cursor stands on when it is called, so
    // parts must not be moved to another row in between.
    template <class Control>
    void show_memo(Control& control) {
        parts.set_value("zoznam", "x,y\r\nz,w\r\n");
        control.lcijezdrojmemo = {
            .cmenozdroj = "diely.zoznam", .ccurmenapoli = "a,b", .ccurvelkpoli = "10,10"};
        control.cpolia = control.chlavpolia = control.txtzad = "a,b";
        show(control);
    }
    QString memo_text() const { return parts.value("zoznam").text(); }

    // Only Motor has a price and a tick, so the other rows show how unset fields appear. The first
    // two keys differ in the seventh digit alone.
    Cursor& parts =
        work_table(workspace,
                   {"diely",
                    {{"nazov", text(20)},
                     {"cena", number(10, 2)},
                     {"ok", logical},
                     {"citlac", logical},
                     {"def", text(2)},
                     {"kluc", number(9)},
                     {"zoznam", memo}}},
                   {{{"nazov", "Motor"}, {"cena", 12.5_d}, {"ok", true}, {"kluc", 1234567}},
                    {{"nazov", "Remeň"}, {"kluc", 1234568}},
                    {{"nazov", "Kryt"}, {"kluc", 3}},
                    {{"nazov", "Lampa"}, {"kluc", 4}}});
    int changes = 0;
};

TEST_F(Lists, MemoEngineReadsAndWritesItsLines) {
    Memoengine engine(context, {.cretazec = "x,y,q\r\n \r\nabcdef",
                                .ccurmenapoli = "a,b,work",
                                .ccurvelkpoli = "3,3,3",
                                .ccurdatapolia = "a,b"});
    // The blank line gives no row, abcdef is cut to its column width of 3, and q is not written
    // back because work is missing from ccurdatapolia. The lines come back joined by a bare \n
    // with none at the end.
    engine.cretaz();
    EXPECT_EQ(engine.cursor_to_prem(), "x,y\nabc,");
    engine.rows().remove();
    engine.rows().append();
    engine.rows().append({{"work", "1,2"}});
    // Two rows were appended, yet a single "," line is expected for them. The comma inside work
    // does not show up, since that column is not written back.
    EXPECT_EQ(engine.cursor_to_prem(), "abc,\n,");
}

TEST_F(Lists, ListShowsRowsAndFollowsTheKeyboard) {
    Listcontrol list(context);
    list.lcicheck = true;
    list.cpolecheck = "ok";
    show_parts(list);
    EXPECT_THAT(column_of(list.items(), 1), ElementsAre("12.50", "0.00", "0.00", "0.00"));
    EXPECT_THAT(column_of(list.items(), 2), ElementsAre("A", "N", "N", "N"));
    EXPECT_FALSE(list.lpovoluprav());

    // Down goes to the second row and the space ticks it, which writes true into ok, the field
    // named by cpolecheck. The two keys together count as one change, unlike in the grid below.
    type_keys("{Down} ");
    // Without a cpolekey the value is the record number followed by an underscore.
    EXPECT_EQ(list.vhodnota(), Value("2_"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(list.lpovoluprav());
    EXPECT_EQ(parts.value("nazov"), Value("Remeň"));
    EXPECT_EQ(parts.value("ok"), Value(true));
    screenshot(list, "listcontrol");
}

// Six significant digits, the default of Qt's number formatting, would give 1.23457e+06 for both
// 1234567 and 1234568, so two rows would share one key.
TEST_F(Lists, LongNumericKeyIsWrittenInFull) {
    Listcontrol list(context);
    list.cpolekey = "kluc";
    show_parts(list);
    type_keys("{Down}");
    EXPECT_EQ(list.vhodnota(), Value("1234568_"));
}

TEST_F(Lists, ListMenuRemovesAndMarksTheDefault) {
    Listcontrol list(context);
    list.lukazpridat = false;
    list.lcidefault = true;
    list.cpolebold = "def";
    bool may_remove = false;
    // Returns false the first time and true from then on, so the first removal is refused with all
    // four rows still there and the second one goes through.
    list.vymazbefore = [&] { return std::exchange(may_remove, true); };
    show_parts(list);
    QMenu menu;
    list.fill_item_menu(menu);
    ASSERT_THAT(entries_of(menu),
                ElementsAre("Upraviť   ", "Odobrať   ", "Nastaviť ako predvoľbu"));

    menu.actions()[1]->trigger();
    EXPECT_EQ(list.items().rowCount(), 4);
    menu.actions()[1]->trigger();
    EXPECT_THAT(column_of(list.items()), ElementsAre("Remeň", "Kryt", "Lampa"));
    type_keys("{Down}{Down}");
    menu.actions()[2]->trigger();
    EXPECT_TRUE(list.items().item(1)->font().bold());
    // Three rows are left and one of them is the default, so two hold N.
    EXPECT_EQ(parts.database().count("diely", Column<QString>{"def"} == "N"), 2);
}

TEST_F(Lists, EmptyListEditsNothing) {
    parts.clear();
    Listcontrol list(context);
    // F2 and a double click must not reach the edit callback when there is no row to edit; a call
    // fails the test.
    list.cprguprav = [] { ADD_FAILURE(); };
    list.cprgpridaj = [] { return false; };
    show_parts(list);
    type_keys("{F2}");
    // An empty model index, as there is no item the click could hit.
    Q_EMIT list.view().doubleClicked({});
    click(list, "Pridať");
    EXPECT_EQ(list.items().rowCount(), 0);
}

TEST_F(Lists, ListEditsAMemoInPlaceAndRefusesAComma) {
    Listcontrol list(context);
    list.ljednoform = true;
    show_memo(list);
    click(list, "Pridať");
    EXPECT_TRUE(list.lpridaj());
    type_keys("a{Tab}b");
    screenshot(list, "listcontrol_in_place");
    click(list, "Uložiť");
    EXPECT_FALSE(list.lpridaj());
    EXPECT_EQ(memo_text(), "x,y\r\nz,w\r\na,b\r\n");

    click(list, "Pridať");
    // The comma separates values in the memo, so storing 1,5 in column a would read back as two
    // values and shift the rest of the line.
    type_keys("1,5");
    click(list, "Uložiť");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("1,5")));
    EXPECT_EQ(memo_text(), "x,y\r\nz,w\r\na,b\r\n");
    // The refused row stays in the list: two rows read, one saved and one still being added, while
    // the memo keeps three lines.
    EXPECT_EQ(list.items().rowCount(), 4);
}

TEST_F(Lists, GridTicksItsCheckColumnAndTellsOfEachMove) {
    // The mark must go into record 2, because the bold font is looked for in the second row of the
    // grid.
    parts.go_to(2);
    parts.set_value("def", "AB");
    Browcontrol grid(context);
    grid.lcicheck = true;
    grid.cpolekey = "kluc";
    grid.cpolebold = "def";
    show_parts(grid);
    const GridModel& model = grid.grid().rows();
    // With lcicheck the tick column comes first, so the table's own columns begin at index 1.
    EXPECT_EQ(model.columns().front().caption, "O.");
    EXPECT_TRUE(model.index(1, 1).data(Qt::FontRole).value<QFont>().bold());

    // Showing the grid may already have notified, so the count starts again here.
    changes = 0;
    type_keys("{Down} ");
    EXPECT_EQ(changes, 2);
    // The grid returns the key as a number, without the underscore that the list adds.
    EXPECT_EQ(grid.vhodnota(), Value(1234568));
    // No cpolecheck is set here, and the tick lands in citlac.
    EXPECT_EQ(parts.value("citlac"), Value(true));
    EXPECT_TRUE(grid.lbolazmena);
    type_keys("{Right}");
    EXPECT_EQ(changes, 3);
    screenshot(grid, "browcontrol");
}

TEST_F(Lists, GridShowsAPictureNamedAfterTheListIsFilledOnlyOnceAsked) {
    Cursor& pictures = work_table(workspace, {"obrazky", {{"nazov", text(20)}, {"obr", text(20)}}},
                                  {{{"nazov", "Motor"}}});
    Browcontrol grid(context);
    grid.lciobrazky = true;
    grid.cdaba = "obrazky";
    grid.cpolia = "nazov";
    show(grid);
    const GridModel& model = grid.grid().rows();
    const QModelIndex picture = model.index(0, model.columnCount() - 1);
    EXPECT_TRUE(model.data(picture, Qt::DecorationRole).value<QIcon>().isNull());

    pictures.set_value("obr", "add");
    // A new picture name in the table is not picked up by itself; the icon stays empty until
    // refreshobr is called.
    EXPECT_TRUE(model.data(picture, Qt::DecorationRole).value<QIcon>().isNull());
    grid.refreshobr();
    EXPECT_FALSE(model.data(picture, Qt::DecorationRole).value<QIcon>().isNull());
    // Fetching pictures must leave the table's cursor on the record where it stood.
    EXPECT_EQ(pictures.record(), 1);
}

TEST_F(Lists, GridGoesToTheNearestShownRowAfterARemoval) {
    parts.set_filter("nazov<>'Kryt'");
    Browcontrol grid(context);
    show_parts(grid);
    type_keys("{End}");
    click(grid, "Odobrať");
    // Lampa, the last row, is gone. The record before it is Kryt, but the filter hides it, so the
    // cursor has to pass on to Remeň.
    EXPECT_EQ(parts.value("nazov"), Value("Remeň"));
    click(grid, "Odobrať");
    click(grid, "Odobrať");
    QMenu menu;
    grid.fill_item_menu(menu);
    EXPECT_THAT(entries_of(menu), ElementsAre("(Upraviť   )", "-", "Pridať   ", "(Odobrať   )"));
    // Kryt survives: removing every shown row does not touch the one behind the filter.
    EXPECT_EQ(parts.database().count("diely"), 1);
}

TEST_F(Lists, GridWritesCellEditsBackToTheMemo) {
    Browcontrol grid(context);
    grid.ldirectedit = true;
    // Only b may be edited, so the typed q replaces y and leaves x alone.
    grid.cmodipolia = "b";
    show_memo(grid);
    click(grid, "Upraviť");
    type_keys("q{Return}");
    grid.refresh();
    EXPECT_EQ(memo_text(), "x,q\r\nz,w\r\n");
    EXPECT_TRUE(grid.lbolazmena);
}

TEST_F(Lists, GridStoresBoxesWithWhatTheHostAdds) {
    Browcontrol grid(context);
    grid.ljednoform = true;
    // Runs before the values are stored, so the user fills in a alone and the saved line still
    // gets host as its b.
    grid.ulozbefore = [&] { grid.edit_variables.set({"b", "host"}); };
    show_memo(grid);
    click(grid, "Pridať");
    EXPECT_TRUE(grid.lpridaj());
    EXPECT_FALSE(grid.lupravuje());
    type_keys("n");
    click(grid, "Uložiť");
    EXPECT_EQ(memo_text(), "x,y\r\nz,w\r\nn,host\r\n");
    EXPECT_TRUE(grid.lbolazmena);
    EXPECT_FALSE(grid.cmduloz->isEnabled());
    EXPECT_FALSE(grid.lpridaj());

    // The grid still stands on the row just added, so the edit changes the last line. Ctrl+A
    // selects the old n, which m then replaces.
    click(grid, "Upraviť");
    EXPECT_TRUE(grid.lupravuje());
    EXPECT_FALSE(grid.lpridaj());
    type_keys("{Ctrl+A}m");
    click(grid, "Uložiť");
    EXPECT_FALSE(grid.lupravuje());
    EXPECT_EQ(memo_text(), "x,y\r\nz,w\r\nm,host\r\n");
}

class Trees : public CompanyTest {};
ON_BOTH_ENGINES(Trees);

TEST_P(Trees, ParentsComeFirstAndAFlatSourceLeavesNoTrace) {
    database.create_table({"strom",
                           {{"key", text(8)},
                            {"parent", text(8)},
                            {"text", text(9)},
                            {"kod", text(8)},
                            {"ozn", logical}}});
    // Children are inserted before their parents on purpose. 0_ marks a root, and 9_ names a
    // parent 8_ that does not exist, so it is left out of the tree.
    for (const auto& [key, parent] :
         {std::pair{"111_", "11_"}, {"11_", "1_"}, {"9_", "8_"}, {"1_", "0_"}, {"2", "0_"}})
        database.insert(
            "strom",
            {{"key", key}, {"parent", parent}, {"text", key}, {"kod", QString(key).remove('_')}});
    // A flat source without key and parent columns. Its node must be gone once the tree is filled
    // from strom.
    work_table(workspace, {"plochy", {{"kod", number(3)}, {"text", text(9)}}},
               {{{"kod", 7}, {"text", "Sedem"}}});

    Treeviewcontrol tree(context);
    EXPECT_FALSE(tree.naplnobsah());
    tree.cpoletag = "kod";
    tree.cpolecheck = "ozn";
    tree.cdaba = "plochy";
    tree.init();
    EXPECT_EQ(tree.nodes().at(0).tag, Value(7));

    tree.cdaba = "data\\strom.dbf";
    tree.lvzdyhore = true;
    tree.naplnobsah();
    QStringList shape;
    // The parent is an index into nodes(), negative for a root, so a root is written as "/1_" and
    // a child as "1_/11_".
    for (const TreeNode& node : tree.nodes())
        shape << (node.parent < 0 ? QString() : tree.nodes()[node.parent].key) + '/' + node.key;
    EXPECT_THAT(shape, ElementsAre("/1_", "/2_", "1_/11_", "11_/111_"));

    int changes = 0;
    tree.zmenahodnoty = [&] { ++changes; };
    show_window(tree);
    tree.setFocus();
    type_keys("{Down} ");
    // Down has already reached this node, so choosing it again adds no change. The trailing blanks
    // do not keep it from matching key 2.
    tree.set_vhodnota("2  ");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tree.source().value("key"), Value("2"));
    EXPECT_EQ(tree.source().value("ozn"), Value(true));
}

}  // namespace
}  // namespace ravik
