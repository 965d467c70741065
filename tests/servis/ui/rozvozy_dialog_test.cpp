/*
 * Opens the planning dialog over one seeded transport row and one order, and reads its lists as
 * text before and after loading. A grid is turned into one string, so headers and notices are
 * compared alike.
 */
#include "schema/service_lists.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"
#include "servis/ui/rozvozy_dialog.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ravik {
namespace {

/// The lists are planned on a server company alone.
using PlanningWindow = CompanyTest;
INSTANTIATE_TEST_SUITE_P(, PlanningWindow, testing::Values(Engine::Server),
                         testing::PrintToStringParamName());

/// What a tab shows: its column headers, or the notice in place of its rows.
QString shown(const QTableWidget& grid) {
    // A hidden header marks the notice state. The text is then expected alone in cell 0,0; another
    // shape gives "(nothing)", so a comparison fails with a readable value and no null item is
    // touched.
    if (grid.horizontalHeader()->isHidden())
        return grid.rowCount() == 1 && grid.item(0, 0) ? grid.item(0, 0)->text() : "(nothing)";
    QStringList headers;
    for (int column = 0; column < grid.columnCount(); ++column)
        headers << grid.horizontalHeaderItem(column)->text();
    return headers.join(',');
}

TEST_P(PlanningWindow, EachListShowsItsColumnsOrSaysWhyItHasNoRows) {
    settings.set(v_rozvstr, "S1");
    database.insert(
        v_preprava::table,
        {{v_preprava::doprvyd, "RZ"}, {v_preprava::lrozv, true}, {v_preprava::rozvoz, "L1"}});
    database.insert(zakazka::table, {{zakazka::zakazka, "1"},
                                     {zakazka::stav, "P"},
                                     {zakazka::stredisko, "S1A"},
                                     {zakazka::doprprij, "RZ"}});
    RozvozyDialog window(context, nullptr);
    show_window(window);
    EXPECT_EQ(shown(*window.list("Na vyzdvihnutie")), "Zvoľte deň rozvozu a stlačte Načítať.");

    click(window, "Načítať");
    // One header name is looked for, so further columns or another order of them do not break the
    // check.
    EXPECT_THAT(shown(*window.list("Na vyzdvihnutie")).toStdString(),
                testing::HasSubstr("zakazka"));
    EXPECT_EQ(shown(*window.list("Na doručenie")), "V zozname na tento deň nie sú žiadne riadky.");
    screenshot(window, "rozvozy");
}

}  // namespace
}  // namespace ravik
