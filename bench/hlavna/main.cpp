// The grid and the partner picker on 200,000 partners.

#include "hlavna/frm_grvyb.h"
#include "hlavna/grdgrid.h"
#include "hlavna/pickers.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/partner.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <cstdio>
#include <sqlite3.h>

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

    /// The picker's own work, without the pause in which it waits for the typing to stop.
    double seconds_of_suggesting(const QString& typed) {
        double best = std::numeric_limits<double>::max();
        for (int round = 0; round < 5; ++round)
            best = std::min(best, seconds_to_suggest(typed));
        return std::max(0.0, best - std::chrono::duration<double>(typing_pause).count());
    }

    /// The picker's own condition for the rest of the list, as one statement of SQLite alone,
    /// whose own `UPPER` folds only ASCII.
    double seconds_of_bare_search(const QString& typed) {
        const Sql holds = search_condition(database.structure(partner::table),
                                           {"partner", "nazov", "meno", "mesto"}, typed);
        sqlite3* handle = nullptr;
        sqlite3_stmt* statement = nullptr;
        sqlite3_open_v2(qPrintable(database.name() + "/" + Database::file_name), &handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(handle, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
        const QByteArray text =
            ("SELECT partner, nazov, meno, mesto FROM partner WHERE " + holds.text + " LIMIT 10")
                .toUtf8();
        if (sqlite3_prepare_v2(handle, text, -1, &statement, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(handle));
        std::vector<QByteArray> values;
        for (const Value& value : holds.values)
            values.push_back(value.text().toUtf8());
        double best = std::numeric_limits<double>::max();
        int found = 0;
        for (int round = 0; round < 5; ++round) {
            best = std::min(best, seconds([&] {
                                for (int place = 0; place < std::ssize(values); ++place)
                                    sqlite3_bind_text(statement, place + 1, values[place], -1,
                                                      SQLITE_STATIC);
                                for (found = 0; sqlite3_step(statement) == SQLITE_ROW; ++found) {
                                    for (int column = 0; column < 4; ++column)
                                        sqlite3_column_text(statement, column);
                                }
                                sqlite3_reset(statement);
                            }));
        }
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        if (found == 0)
            throw Error("The bare statement found nothing.");
        return best;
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
    const QString last_name = "firma 199999";
    const double picker = many.seconds_of_suggesting(last_name);
    const double bare = many.seconds_of_bare_search(last_name);
    report("suggestions for the last name / bare statement of its condition", picker / bare, 2);
    std::printf("    (the picker %.3f s, the bare statement %.3f s)\n", picker, bare);
}
