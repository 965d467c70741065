// What printing and exporting cost in a large company.

#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "print/dataexcel.h"
#include "print/printing.h"
#include "schema/zakazka.h"
#include "support/files.h"
#include "support/frame/company_test.h"

#include <QGuiApplication>

using namespace ravik;

namespace {

// Sheets printed in one timed round.
constexpr int repeats = 10;

QString number_of(int order) {
    return QString::number(26'000'000 + order);
}

/// A company with a history of orders.
class Shop {
public:
    // The values of each row must stand in the order of the columns named above them. Customers
    // repeat after 5,000, so in the small company each has one order and in the large one forty.
    Shop(Engine engine, int orders) : installation(engine), orders_(orders) {
        Database& database = station.database;
        Transaction filling{database};
        Inserter rows{
            database, zakazka::table,
            names_of(Fields{zakazka::zakazka, zakazka::datum, zakazka::stav, zakazka::firma,
                            zakazka::meno, zakazka::mesto, zakazka::typ, zakazka::vyr_cislo,
                            zakazka::popis, zakazka::cena, zakazka::kod_www})};
        for (int n = 1; n <= orders; ++n)
            rows.add({number_of(n), DateTime(QDate(2026, 3, 1), QTime(9, 0)), "P",
                      "Zákazník " + QString::number(n % 5000), "Ľubomír", "Žilina", "UE40",
                      QString("SN%1").arg(n, 8, 10, QChar('0')), "Nejde zapnúť, kontrolka bliká",
                      Decimal(n % 300), QString("K%1").arg(n)});
        rows.finish();
        filling.commit();
        // Without new statistics PostgreSQL could plan its queries as if the table were still
        // empty.
        if (engine == Engine::Server)
            database.execute("ANALYZE");
    }

    void print_sheets() {
        for (int n = 0; n < repeats; ++n) {
            const DataWorkspace workspace{station.oapp};
            // Spreads the sheets over the history: n = 0 takes order 1, and n = 1 takes order 1920
            // of 2,000 or 7920 of 200,000. The same ten orders come up in every round.
            const QString order = number_of(1 + (n * 7919) % orders_);
            require(station.dialogs,
                    print_order_to_pdf(workspace, "V_PRIJZAK", order, folder / "list.pdf"));
        }
    }

    void export_all() {
        const DataWorkspace workspace{station.oapp};
        Dataexcel excel(workspace);
        // The export is given the table by its alias, so the table has to be opened in this same
        // workspace first.
        excel.ctablealias = opendbf(workspace, zakazka::table).alias();
        excel.cmenosub = folder / "zakazky.xlsx";
        excel.lopenexcel = true;
        require(station.dialogs, excel.export_data());
    }

    TestInstallation installation;
    // Built on installation, which therefore has to be declared before it.
    Workstation station{installation};
    const TempFolder folder;

private:
    int orders_;
};

void measure(Engine engine, const QString& where) {
    Shop small{engine, 2'000};
    Shop large{engine, 200'000};
    report("one service sheet, 200,000 orders against 2,000, " + where,
           time_ratio([&] { large.print_sheets(); }, [&] { small.print_sheets(); }), 1.5);
    // peak_megabytes() sees this process alone. A server would do part of the work in processes of
    // its own, so the figure is taken only for the local engine, against a fixed limit of 200 MB.
    if (engine == Engine::Local)
        report("exporting 200,000 orders to XLSX", peak_megabytes([&] { large.export_all(); }), 200,
               "MB");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QGuiApplication is being constructed, so the variable
    // must be set before that. The offscreen plugin needs no display; a platform that the caller
    // has already chosen is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application{argc, argv};
    measure(Engine::Local, "local");
    measure(Engine::Server, "PostgreSQL");
}
