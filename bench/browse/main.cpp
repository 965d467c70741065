// The order list's first screen must not depend on the length of the table.

#include "controls/frm_vysled.h"
#include "controls/order_list.h"
#include "frame/data_workspace.h"
#include "hlavna/look.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"

#include <QApplication>
#include <QScrollBar>

using namespace ravik;

namespace {

class Shop : public TestInstallation, public Workstation {
public:
    explicit Shop(int orders) : TestInstallation(Engine::Local), Workstation(installation()) {
        Transaction filling{database};
        Inserter rows(
            database, zakazka::table,
            {"zakazka", "datum", "stav", "typopravy", "firma", "nazov", "vyr_cislo", "popis"});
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

    /// Opens the list, draws it, and goes on with `then`.
    void browse(const std::function<void(Frm_vysled&)>& then = {}) {
        const DataWorkspace own{oapp};
        Frm_vysled window(own, order_list(clock));
        window.resize(1366, 700);
        window.show();
        window.grab();
        if (window.grid().rows().record_at(20) == 0)
            throw Error("The first screen is not full.");
        if (then)
            then(window);
    }
};

void scroll_to_end(Frm_vysled& window) {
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
    if (rows.index(199'999, 0).data() != "26000000")
        throw Error("The last row was not reached.");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    apply_look(application);
    Shop small(2'000);
    Shop large(200'000);
    report("browse: first screen, 200,000 rows against 2,000",
           time_ratio([&] { large.browse(); }, [&] { small.browse(); }), 2);
    report("browse: memory while scrolling to the end",
           peak_megabytes([&] { large.browse(scroll_to_end); }), 200, "MB");
}
