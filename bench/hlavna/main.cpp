// The grid and the partner picker on 200,000 partners.

#include "hlavna/grdgrid.h"
#include "hlavna/pickers.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/partner.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QApplication>

using namespace ravik;

namespace {

struct Company : TestInstallation, Workstation {
    explicit Company(int partners) : TestInstallation(Engine::Local), Workstation(installation()) {
        Transaction filling(database);
        Inserter rows(database, partner::table, {"partner", "nazov", "meno", "mesto"});
        for (int number = 0; number < partners; ++number) {
            rows.add({QString::asprintf("%06d", number), QString("Firma %1").arg(number), "Ján",
                      "Žilina"});
        }
        rows.finish();
        filling.commit();
    }

    void first_screen(Grdgrid& grid) {
        Cursor& partners = opendbf(context, partner::table);
        partners.set_order("partner");
        grid.vytvorpolia(&partners, grid_columns("partner,nazov,meno,mesto"));
        grid.grab();
    }
    void first_screen() {
        Grdgrid grid(context);
        first_screen(grid);
    }

    void scroll_to_the_end() {
        Grdgrid grid(context);
        first_screen(grid);
        show_window(grid);
        grid.rows().count_rows();
        for (int row = 0; row < grid.rows().rowCount(); row += 500) {
            grid.scrollTo(grid.rows().index(row, 0));
            grid.grab();
        }
    }

    double seconds_to_suggest(const QString& typed) {
        Vyb_partner field(context);
        show_window(field);
        type_keys(typed);
        return seconds([] { wait_until([] { return QApplication::activePopupWidget(); }); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Company few(2'000);
    Company many(200'000);
    report("first screen, 200,000 rows against 2,000",
           time_ratio([&] { many.first_screen(); }, [&] { few.first_screen(); }), 2);
    report("scrolling to the end", peak_megabytes([&] { many.scroll_to_the_end(); }), 200, "MB");
    report("suggestions for the beginning of a code", many.seconds_to_suggest("1999"), 0.3, "s");
    report("suggestions for the last name", many.seconds_to_suggest("firma 199999"), 0.6, "s");
}
