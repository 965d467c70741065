// The order list's first screen must not depend on the length of the table.

#include "controls/frm_vysled.h"
#include "controls/lstpodmienka.h"
#include "controls/order_list.h"
#include "demo_company.h"
#include "frame/data_workspace.h"
#include "hlavna/look.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstdio>

using namespace ravik;

namespace {

void require_full_screen(Frm_vysled& window) {
    // Rows count from 0, so this asks for the twenty-first; record 0 means that there is no such
    // row.
    if (window.grid().rows().record_at(20) == 0)
        throw Error("The first screen is not full.");
}

/// Opens the list, draws it, and goes on with `then`.
void browse(Workstation& station, const std::function<void(Frm_vysled&)>& then = {}) {
    // Workspace and window are local, so each call opens the list anew and closes it at the end,
    // after `then` has returned.
    const DataWorkspace own{station.oapp};
    Frm_vysled window(own, order_list(station.clock));
    window.resize(1366, 700);
    window.show();
    // Draws the window into an image before it returns; after `show` alone the painting would wait
    // for the event loop.
    window.grab();
    require_full_screen(window);
    if (then)
        then(window);
}

/// The seconds from ticking the condition "Nevydané" in an open list to its first screen drawn.
double seconds_to_filter(Workstation& station) {
    double taken = 0;
    browse(station, [&](Frm_vysled& window) {
        // With no match the list is empty and value(0) gives a null pointer, which the next check
        // catches.
        QStandardItem* not_handed_over =
            window.conditions().items().findItems("Nevydané", Qt::MatchStartsWith).value(0);
        // Ticking a condition that is already ticked would change nothing, and the time would be
        // that of an idle redraw.
        if (!not_handed_over || not_handed_over->checkState() != Qt::Unchecked)
            throw Error("The list has no condition Nevydané, or it is already ticked.");
        window.grid().setCurrentIndex(window.grid().rows().index(15, 0));
        // Only the ticking and the drawing are timed; the window was opened and drawn by `browse`
        // before.
        taken = seconds([&] {
            not_handed_over->setCheckState(Qt::Checked);
            window.grab();
        });
        require_full_screen(window);
        const GridModel& rows = window.grid().rows();
        const GridColumns& columns = rows.columns();
        // The place of the state column is looked up by its field, so it does not depend on the
        // order of the columns.
        const int state = int(std::ranges::find(columns, zakazka::stav.name(), &GridColumn::field) -
                              columns.begin());
        // A filter that did nothing would look very fast, so the first 20 rows are searched for an
        // order in the excluded state.
        for (int row = 0; row < 20; ++row) {
            if (rows.index(row, state).data().toString() == "Vydaná")
                throw Error("The condition Nevydané has not been applied.");
        }
        not_handed_over->setCheckState(Qt::Unchecked);  // As the next round must find it.
    });
    return taken;
}

class Shop : public TestInstallation, public Workstation {
public:
    explicit Shop(int orders) : TestInstallation(Engine::Local), Workstation(installation()) {
        // One transaction holds all the rows, and the inserter is finished before the commit so
        // that its rows belong to it.
        Transaction filling{database};
        Inserter rows(
            database, zakazka::table,
            {"zakazka", "datum", "stav", "typopravy", "firma", "nazov", "vyr_cislo", "popis"});
        // 7919 shares no factor with 2,000 or 200,000, so the remainders run through every number
        // once and no key repeats. In the large shop the second row is 26007919. The state goes
        // round the five letters: i = 7 gives K.
        for (int i = 0; i < orders; ++i) {
            // The stored order is not that of the key.
            const QString number = QString::number(26'000'000 + qint64{i} * 7919 % orders);
            rows.add({number, clock.now(), QString("PRKHU").mid(i % 5, 1), "B",
                      "Zákazník " + number, "Práčka WM 1400", "SN" + number,
                      "Neodstreďuje a pri praní hučí."});
        }
        rows.finish();
        filling.commit();
    }

    // The member hides the free function of the same name, so the call needs the leading colons.
    void browse(const std::function<void(Frm_vysled&)>& then = {}) { ::browse(*this, then); }
};

void scroll_to_end(Frm_vysled& window) {
    // The counting goes on while events are processed, and until it ends the row count cannot be
    // relied on for the loop below.
    while (!window.grid().rows().is_counted())
        QApplication::processEvents();
    QApplication::processEvents();
    const GridModel& rows = window.grid().rows();
    // Every page is read, and every hundredth screen drawn.
    for (int row = 0; row < rows.rowCount(); row += 25) {
        window.grid().verticalScrollBar()->setValue(row);
        rows.record_at(row);
        if (row % 2500 == 0)
            window.grab();
    }
    window.grid().scrollToBottom();
    window.grab();
    // The list runs from the highest number down, so the lowest one, from i = 0, stands last. The
    // check fits only the shop of 200,000 orders.
    if (rows.index(199'999, 0).data() != "26000000")
        throw Error("The last row was not reached.");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application is constructed, so this has to come first. No
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    apply_look(application);
    Shop small(2'000);
    Shop large(200'000);
    report("browse: first screen, 200,000 rows against 2,000",
           time_ratio([&] { large.browse(); }, [&] { small.browse(); }), 2);
    {
        // As a new user meets it: the demo company's orders, in their states.
        DemoCompany few(2'000);
        // Both demo companies end with this block, before the memory of scrolling is measured.
        DemoCompany many(200'000);
        double at_few = std::numeric_limits<double>::max();
        double at_many = at_few;
        // Small and large take turns, so a slow spell of the machine touches both, and the best of
        // five counts for each.
        for (int round = 0; round < 5; ++round) {
            at_few = std::min(at_few, seconds_to_filter(few.station));
            at_many = std::min(at_many, seconds_to_filter(many.station));
        }
        report("browse: first screen of Nevydané, 200,000 orders against 2,000", at_many / at_few,
               1.2);
        std::printf("    (%.3f s against %.3f s)\n", at_many, at_few);
    }
    report("browse: memory while scrolling to the end",
           peak_megabytes([&] { large.browse(scroll_to_end); }), 200, "MB");
}
