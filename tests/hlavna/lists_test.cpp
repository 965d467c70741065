/*
 * Checks the grid, the word search, the picker and the code field against one partner table, on
 * both engines. The fixture fills the table with rows whose codes, names and cities make each
 * expected row and count predictable. The widgets work on the cursor that opendbf() gives, and
 * current() reads the partner at which it stands, so a test can see whether a widget moved it.
 * Modal windows block their caller, so what the user does in them is queued on ModalUser
 * beforehand.
 */
#include "hlavna/frm_grvyb.h"
#include "hlavna/pickers.h"
#include "platform/store/inserter.h"
#include "schema/partner.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

// More rows than the grid loads at first. Expected values below, such as P0699 and the 214 hits of
// a search, depend on this number.
constexpr int partner_count = 700;

class Lists : public CompanyTest {
protected:
    Lists() {
        database.erase(partner::table);
        Transaction filling(database);
        Inserter rows(database, partner::table, {"partner", "nazov", "mesto"});
        rows.add({"P0001", "Čierny a syn", "Žilina"});
        rows.add({"P0002", "Chalupka", "Nitra"});
        for (int number = 3; number <= partner_count; ++number)
            rows.add(
                {QString::asprintf("P%04d", number), QString("Firma %1").arg(number), "Košice"});
        // The inserter is finished before the commit, so that its last rows belong to the same
        // transaction.
        rows.finish();
        filling.commit();
    }

    Cursor& partners() { return opendbf(context, partner::table); }
    QString current() { return workspace[partner::table].get(partner::partner); }
};
ON_BOTH_ENGINES(Lists);

TEST_P(Lists, TheGridShowsAPageFirstAndKeepsTheCursorOnItsRow) {
    Grdgrid grid(context);
    qint64 counted = 0;
    grid.on_count = [&](qint64 rows) { counted = rows; };
    grid.rows().cell_look = [](const Cursor& row, const QString& field, CellLook& look) {
        if (field == "mesto")
            look = {look.text, row.get(partner::mesto) == "Nitra" ? Tone::Bad : Tone::Good, true};
    };
    partners().find(partner::partner == "P0500");
    grid.vytvorpolia(&partners(), grid_columns("partner,nazov,mesto,dlh,email_send"));
    // Before the window is shown the model holds only part of the rows. The full count arrives
    // later through on_count, hence the wait below.
    EXPECT_LT(grid.rows().rowCount(), partner_count);
    show_window(grid);
    ASSERT_TRUE(wait_until([&] { return counted == partner_count; }));
    EXPECT_EQ(grid.currentIndex().data().toString(), "P0500");

    // Scrolling and painting make the grid read other rows. The cursor must still stand on P0500
    // afterwards.
    grid.scrollToBottom();
    grid.grab();
    EXPECT_EQ(current(), "P0500");
    // End goes to the last row, P0700, and Up to the one before it.
    type_keys("{End}{Up}");
    EXPECT_EQ(current(), "P0699");

    // Right moves to the name column, Ctrl+Down sorts it in descending order and Home goes to the
    // top row. Ctrl+Up then sorts it in ascending order, where "Čierny" comes before "Chalupka"
    // and "Firma".
    type_keys("{Right}{Ctrl+Down}{Home}");
    EXPECT_EQ(current(), "P0002");  // "Ch" comes after "F".
    screenshot(grid, "grid");
    type_keys("{Ctrl+Up}{Home}");
    EXPECT_EQ(current(), "P0001");
}

TEST_P(Lists, AHeaderCaptionIsShortenedAndANumbersCaptionEndsWhereItsValuesDo) {
    Grdgrid grid(context);
    GridColumns columns = grid_columns("partner,nazov,dlh,mesto");
    columns[2].caption = "Neuhradený dlh";
    grid.vytvorpolia(&partners(), columns);
    grid.sort_by(0, Qt::AscendingOrder);
    show_window(grid);
    const QHeaderView& header = *grid.horizontalHeader();
    // The caption's dark pixels in its section, by their distance from the section's start.
    const auto caption_of = [&](int column, int width) {
        grid.setColumnWidth(column, width);
        const QImage drawn = grid.horizontalHeader()->grab().toImage();
        const int start = header.sectionViewportPosition(column);
        std::map<int, std::pair<int, int>> rows_at;  // From the top one to the bottom one.
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (qGray(drawn.pixel(start + x, y)) >= 150)
                    continue;
                // The first dark pixel at x starts the pair with y as both ends, and later ones
                // widen it. The binding is a copy, so the widened pair has to be written back.
                auto [top, bottom] = rows_at.try_emplace(x, y, y).first->second;
                rows_at[x] = {std::min(top, y), std::max(bottom, y)};
            }
        }
        return rows_at;
    };
    // The last key of the map is the rightmost dark column of pixels. In a section 160 wide it has
    // to lie at 152 or beyond.
    EXPECT_GE(caption_of(2, 160).rbegin()->first, 160 - 8)
        << "a number's caption ends at the right";
    const auto shortened = caption_of(2, 60);
    // The dots of an ellipsis are low, so the rightmost dark column spans 4 pixels at most, where
    // a cut letter would usually be taller.
    const auto [top, bottom] = shortened.rbegin()->second;
    EXPECT_LE(bottom - top, 3) << "a caption too long ends in the dots of an ellipsis";
    EXPECT_LE(shortened.rbegin()->first, 60 - 5);
}

TEST_P(Lists, CellsAreEditedInPlace) {
    Grdgrid grid(context);
    int stored = 0;
    grid.on_cell_stored = [&] { ++stored; };
    grid.vytvorpolia(
        &partners(),
        {{.field = "dlh", .editable = true}, {"nazov"}, {.field = "email_send", .editable = true}});
    show_window(grid);
    // The number is typed with a decimal comma and stored as 12.5. The "x" must leave no trace:
    // the name stays as it was, and only the number and the tick count as stored.
    type_keys("{Down}12,5{Return}{Right}x{Space}");
    const Record row = *database.select_first(partner::table, partner::partner == "P0002");
    EXPECT_EQ(row.value(partner::dlh), Value(12.5_d));
    EXPECT_EQ(row.get(partner::nazov), "Chalupka");
    EXPECT_TRUE(row.get(partner::email_send));
    EXPECT_EQ(stored, 2);
}

TEST_P(Lists, DrawingNeverCommitsARowThatIsBeingEdited) {
    Grdgrid grid(context);
    grid.vytvorpolia(&partners(), grid_columns("partner,nazov"));
    grid.rows().count_rows();
    // set() changes the cursor's row without storing it. The scrolling, painting and reloading
    // that follow all read rows through the grid, and none of them may write the pending change.
    partners().set(partner::nazov, "Rozpísané");
    grid.scrollToBottom();
    grid.grab();
    grid.reload();
    EXPECT_FALSE(database.exists(partner::table, partner::nazov == "Rozpísané"));
}

TEST_P(Lists, ASearchFindsEachWordInSomeColumnInAnyCase) {
    // Of the numbers up to 700, 7 end in 69 and 10 run from 690 to 699, which makes 17. Every code
    // contains a 0, so "1 0 0" only asks for a 1, which 214 numbers have; repeating a word asks
    // for nothing more. A "%" is looked for as a plain character, and accents and case make no
    // difference.
    const struct {
        QString search;
        qint64 rows;
    } cases[] = {{"69 koš", 17}, {"Koš 69", 17}, {"čier", 1},   {"700 firma", 1},
                 {"0 Ž", 1},     {"1 0 0", 214}, {"%", 0},      {"kos 69", 17},
                 {"CIER", 1},    {"0 z", 1},     {"kôš 69", 17}};
    const QStringList columns{"partner", "nazov", "mesto"};
    for (const auto& [search, rows] : cases) {
        const Sql condition = search_condition(partners().structure(), columns, search);
        EXPECT_EQ(database.count(partner::table, condition), rows) << search;
    }
}

TEST_P(Lists, ThePickerNarrowsAsOneTypesAndLeavesTheTableAsItWas) {
    ModalUser user;
    Frm_grvyb picker(context, partners(), "Výber", grid_columns("partner,nazov,mesto"), "partner");
    // vyber() returns only when its window closes, so the keys are queued before the call.
    user.then([](QWidget& window) {
        screenshot(window, "picker");
        // The search leaves 17 rows that begin with P0069, and Down moves on to P0169.
        type_keys("koš 69{Down}{Return}");
    });
    EXPECT_TRUE(picker.vyber());
    EXPECT_EQ(current(), "P0169");

    // No row contains "100%", so Return has nothing to pick and Esc closes the window. The cursor
    // stays on the earlier choice, and all 700 rows are visible again.
    user.types("100%{Return}{Esc}");
    EXPECT_FALSE(picker.vyber());
    EXPECT_EQ(current(), "P0169");
    EXPECT_EQ(workspace[partner::table].count(), partner_count);
}

TEST_P(Lists, ACodeFieldSuggestsChecksAndOpensTheList) {
    QString code;
    Frm_dialog window(context, "Partner");
    auto* field = new Vyb_partner(context);
    window.add((new Group)->row({window.fields().variable("partner", code, field)}));
    show_window(window);

    for (const QString key : {"{Return}", "{Tab}"}) {
        // Cleared for each key, so that the second round cannot pass on the code left by the
        // first.
        code.clear();
        type_keys("{Ctrl+A}čier");
        ASSERT_TRUE(wait_until([] { return QApplication::activePopupWidget(); }));
        screenshot(*QApplication::activePopupWidget(), "suggestions");
        type_keys("{Down}" + key);
        EXPECT_EQ(code, "P0001") << key;
        EXPECT_THAT(visible_text(window), Mentions("Čierny a syn"));
    }

    // "nitra" is a city and not a code, so leaving the field opens the list, where the queued
    // Return takes the only match.
    ModalUser user;
    user.types("{Return}");
    type_keys("{Ctrl+A}nitra{Tab}");
    EXPECT_EQ(code, "P0002");
    EXPECT_EQ(current(), "P0002");

    // With the list switched off, a code that fails the check brings a message instead. P0003
    // exists but lies in Košice, outside the restriction, so the variable keeps P0002.
    field->source().lautvyber = false;
    field->source().restriction = partner::mesto == "Nitra";
    type_keys("{Ctrl+A}P0003{Tab}");
    EXPECT_THAT(dialogs.take(), ElementsAre("Partner 'P0003' sa v číselníku nenachádza..."));
    EXPECT_EQ(code, "P0002");

    // The refused P0003 is still in the field. Once the check is off, leaving the field is enough
    // to accept it.
    field->source().lvalidkluc = false;
    type_keys("{Tab}");
    EXPECT_EQ(code, "P0003");
}

}  // namespace
}  // namespace ravik
