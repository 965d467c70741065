/*
 * Drives the Iniautcis control as a user would and checks which dabacis or host row its values
 * reach. Each test sets the control's plain members first and then calls Init(), which loads the
 * row they select. Outside bound mode the typed values reach the table when release() is called.
 * In bound mode they go straight into the current row of the host's cursor.
 */
#include "frame/opendbf.h"
#include "hlavna/editors.h"
#include "hlavna/iniautcis.h"
#include "schema/document_types.h"
#include "schema/table_lists.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QSpinBox>

namespace ravik {
namespace {

class NumberingControl : public LocalCompanyTest {
protected:
    NumberingControl() {
        // Both aliases go first, so that the insert leaves one ZAKAZKA row and no ZAK row,
        // whatever the company started with.
        database.erase(dabacis::table, dabacis::alias == "ZAK" || dabacis::alias == "ZAKAZKA");
        database.insert(
            dabacis::table,
            {{dabacis::alias, "ZAKAZKA"}, {dabacis::dokpred, "SL"}, {dabacis::dokpocnul, 6}});
    }

    // Reads the stored table, so a value still held by the control does not show here. A missing
    // row comes back as an empty record.
    Record row_of(const QString& alias) {
        const Records rows = database.select(dabacis::table, dabacis::alias == alias);
        return rows.empty() ? Record() : rows.front();
    }
    /// Types into a part of the control and leaves it, as a user does.
    static void enter(Editor& part, const QString& text) {
        // Keys go to the widget with the focus. The old text is deleted before the typing, so an
        // empty text clears the part.
        part.widget()->setFocus();
        type_keys("{Ctrl+A}{Backspace}" + text + "{Tab}");
    }

    // Built before the constructor's body changes the rows, so the rows are only picked up by the
    // later Init().
    Iniautcis control{context};
};

TEST_F(NumberingControl, EditsTheRowOfTheWholeAliasAndAddsOneThatIsMissing) {
    control.cmenodab = "zak ";
    control.cmenopola = "zakazka";
    control.Init();
    show_window(control);
    // "ZAK" only begins the alias "ZAKAZKA": that row is another table's.
    EXPECT_EQ(control.txtpred->value().text(), "");
    EXPECT_TRUE(database.exists(dabacis::table, dabacis::alias == "ZAK"));

    control.chkcizap->set_value(true);
    control.chkcizap->finish();
    enter(*control.txtpred, "Z");
    control.release();
    EXPECT_EQ(row_of("ZAK").get(dabacis::dokpred), "Z");
    EXPECT_TRUE(row_of("ZAK").get(dabacis::dokautcis));
    EXPECT_EQ(row_of("ZAK").get(dabacis::dokprem), "zakazka");
    EXPECT_EQ(row_of("ZAKAZKA").get(dabacis::dokpred), "SL");
}

TEST_F(NumberingControl, ShowsTheFirstNumberWithinTheWidthOfTheColumn) {
    control.cmenodab = "ZAKAZKA";
    control.Init();
    show_window(control);
    control.chkcizap->set_value(true);
    control.chkcizap->finish();
    enter(*control.txtpred, "SLrr");
    control.sppnul->setValue(4);
    EXPECT_EQ(control.priklad(), "SLrr0001");
    // The column holds 10 characters and the prefix "SLrr" takes 4, which leaves 6 digits at most.
    EXPECT_EQ(control.sppnul->maximum(), 6);
    control.chkvpravo->set_value(true);
    control.chkvpravo->finish();
    EXPECT_EQ(control.txtpriklad->text(), "  SLrr0001");

    // A longer prefix and a suffix lower the count at once; it never passes the one digit stored.
    enter(*control.txtza, "/26");
    // 10 characters less 4 for "SLrr" and 3 for "/26" leave 3, so the count drops from 4.
    EXPECT_EQ(control.sppnul->value(), 3);
    enter(*control.txtpred, "");
    enter(*control.txtza, "");
    control.sppnul->setValue(10);
    EXPECT_EQ(control.sppnul->value(), 9);

    control.chkcizap->set_value(false);
    control.chkcizap->finish();
    EXPECT_FALSE(control.txtpred->is_editable());
    EXPECT_FALSE(control.sppnul->isEnabled());
}

TEST_F(NumberingControl, SavesNothingWhenTheHostSaysSoAndTakesTheSecondSeriesForAnyOther) {
    bool lcizapis = false;
    control.cmenodab = "ZAKAZKA";
    control.nportab = 3;
    control.lcizapis = &lcizapis;
    control.Init();
    show_window(control);
    control.chkcizap->set_value(true);
    control.chkcizap->finish();
    enter(*control.txtpred, "X");
    control.release();
    EXPECT_EQ(row_of("ZAKAZKA").get(dabacis::inepred), "");

    // The control holds a pointer to this flag, so the change counts at the next release() without
    // another Init().
    lcizapis = true;
    control.release();
    EXPECT_EQ(row_of("ZAKAZKA").get(dabacis::inepred), "X");
    EXPECT_EQ(row_of("ZAKAZKA").get(dabacis::dokpred), "SL");
}

TEST_F(NumberingControl, InBoundModeWritesIntoTheHostsRowAtOnce) {
    Cursor& types = opendbf(context, typydokl::table);
    // The host's cursor has to stand on its row before Init(), as the control writes to the
    // current row.
    ASSERT_TRUE(types.find(typydokl::typobratu == "PK"));
    control.culozhodn = typydokl::table;
    control.nportab = 3;
    control.Init();
    EXPECT_TRUE(control.is_bound());
    show_window(control);
    control.chkcizap->set_value(true);
    control.chkcizap->finish();
    enter(*control.txtpred, "PKrr");
    // No release() has been called: the values are in the cursor's row already, and revert() takes
    // them back.
    EXPECT_TRUE(types.get(Column<bool>{"othautcis", types::logical}));
    EXPECT_EQ(types.get(Column<QString>{"othpred", types::text(5)}), "PKrr");
    types.revert();
}

}  // namespace
}  // namespace ravik
