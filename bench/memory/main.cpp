// What the whole `ravik` process holds for each action whose work grows with the shop, at two
// sizes ten times apart: the larger may hold little more than the smaller.

#include "measure.h"
#include "platform/core/error.h"
#include "platform/os/files.h"
#include "platform/store/database.h"
#include "schema/stock.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/store/engines.h"

#include <QCoreApplication>

using namespace ravik;

namespace {

// Rows, orders or cards, depending on the data set; report_growth() names both sizes in its text,
// so the two must change together.
constexpr int small = 20'000, large = 200'000;
const QString ravik_program = program_path("ravik");

// Runs the program for its effect alone, outside any measurement. A non-zero exit status throws
// with both output streams, so no figure is taken from a half-prepared company.
QString succeed(const QStringList& arguments, const QByteArray& input = {}) {
    const Outcome outcome = run(ravik_program, arguments, input);
    if (outcome.status != 0)
        throw Error("ravik " + arguments.join(' ') + ":\n" + outcome.out + outcome.err);
    return outcome.out;
}

/// The peak of the process's resident memory, as `/usr/bin/time` reports it.
double megabytes_of(const QStringList& arguments) {
    // The word "time" only fills the shell's $0; the program and its arguments become "$@" and
    // need no quoting. The order of the redirections matters: stderr first takes over the captured
    // stdout, then the program's own stdout is dropped, which leaves its messages and the figure
    // in outcome.out.
    const Outcome outcome =
        run("sh",
            QStringList{"-c", "/usr/bin/time -f %M \"$@\" 2>&1 >/dev/null", "time", ravik_program} +
                arguments);
    bool is_number = false;
    // The figure comes last, after whatever the program wrote to stderr. Without trimmed() the
    // final newline would make the last section empty.
    const double kilobytes = outcome.out.trimmed().section('\n', -1).toDouble(&is_number);
    if (outcome.status != 0 || !is_number)
        throw Error("ravik " + arguments.join(' ') + ":\n" + outcome.out + outcome.err);
    return kilobytes / 1024;
}

/// Postings of documents of five rows each, as the stock and asset modules hand them over.
QByteArray postings(int rows) {
    // Rows 0 to 4 belong to document D0, rows 5 to 9 to D1, so 20,000 rows make 4,000 documents.
    // The sums run from 1 to 97 and start again.
    QByteArray text = "pdoklad,pr_vyd,suma,ucet,suv_ucet,nazov,stredisko\n";
    for (int row = 0; row < rows; ++row)
        text += "D" + QByteArray::number(row / 5) + ",P," + QByteArray::number(row % 97 + 1) +
                ",132,321,Príjem materiálu,S1\n";
    return text;
}

/// A demo company of `orders` orders, which also posts and exports.
struct Shop {
    explicit Shop(int orders) : rows(orders) {
        succeed(at({"init", "--demo", "--orders", QString::number(orders)}));
        write_file(files / "predpis.csv", postings(orders));
    }
    QStringList at(const QStringList& words) const {
        return QStringList{"-C", program.path()} + words;
    }

    double importing() const {
        return megabytes_of(at({"import", "--company", "DEMO", "predpis", files / "predpis.csv"}));
    }
    // main() calls this after importing(), so the company has already taken in the postings file
    // by then.
    double posting() const { return megabytes_of(at({"books", "post", "--company", "DEMO"})); }
    double backing_up() const {
        return megabytes_of(
            at({"--yes", "backup", "--company", "DEMO", files / "backup", "--cab"}));
    }
    double exporting() const {
        return megabytes_of(at({"export", "--company", "DEMO", "zakazka", files / "zakazka.xlsx"}));
    }

    int rows;
    const TempFolder program;
    const TempFolder files;
};

/// A company on the server with `cards` cards in two warehouses and a receipt of each.
struct Stock {
    // The program itself creates the company, with the password passed through stdin and not among
    // the arguments. The rows then go in by SQL over a direct connection to the same database.
    explicit Stock(int cards) {
        succeed(at({"init"}));
        const ServerLogin server = test_server(name);
        succeed(at({"company", "add", name, "Sklad", "--server", server.server, "--driver",
                    server.driver, "--login", server.user, "--password-stdin"}),
                server.password.toUtf8() + '\n');
        const auto company = Database::connect(test_server(name));
        // Each warehouse needs both its row in sklady and its own quantity column in druh_skl:
        // stav1 for warehouse 1, stav2 for warehouse 2.
        for (const QString code : {"1", "2"}) {
            company->insert("sklady", Record{Cell("sklad", code)});
            company->add_column("druh_skl", {"stav" + code, types::quantity});
        }
        company->execute(Sql("INSERT INTO druh_skl (skl_cislo, druh) SELECT 'K' || to_hex(g), "
                             "'Karta' FROM generate_series(1, ?) g",
                             {cards}));
        company->execute(Sql("INSERT INTO skl_dokl (id_dl, pr_vyd, sklad, datum) SELECT 'D' || g, "
                             "'P', '1', DATE '2026-01-01' + (g % 300)::int FROM "
                             "generate_series(1, ?) g",
                             {cards / 10}));
        // Ten movements go to each document and one to each card: g = 0 to 9 gives D1 with K1 to
        // Ka. With 20,000 cards the last g, 19999, gives D2000 and K4e20, which are also the last
        // document and card inserted above.
        company->execute(Sql("INSERT INTO skl_poh (id_dl, skl_cislo, pr_vyd, mnozstvo) SELECT 'D' "
                             "|| (g / 10 + 1), 'K' || to_hex(g + 1), 'P', g % 9 + 1 FROM "
                             "generate_series(0, ?) g",
                             {cards - 1}));
        // Gives PostgreSQL's planner fresh statistics after the bulk inserts, so that it does not
        // plan for nearly empty tables.
        company->execute("ANALYZE");
    }
    // The database lives on the server, outside the temporary folder, and would otherwise outlast
    // the run.
    ~Stock() { drop_test_databases(name); }
    QStringList at(const QStringList& words) const {
        return QStringList{"-C", program.path()} + words;
    }

    double printing() const {
        return megabytes_of(at({"stock", "sql_aktstav", "--company", name}));
    }

    const TempFolder program;
    const QString name = unique_database_name();
};

// Ten times the data may take at most half as much memory again: 60 MB at the small size allows 90
// MB at the large one. The second line shows the two figures behind the ratio.
void report_growth(const QString& action, double at_small, double at_large) {
    report("memory: " + action + ", 200,000 / 20,000", at_large / at_small, 1.5);
    std::printf("    (%.1f MB against %.1f MB)\n", at_large, at_small);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const Shop few(small), many(large);
    report_growth("ravik import of postings", few.importing(), many.importing());
    report_growth("ravik books post", few.posting(), many.posting());
    report_growth("ravik --yes backup --cab of orders", few.backing_up(), many.backing_up());
    report_growth("ravik export of orders to XLSX", few.exporting(), many.exporting());
    const Stock cards(small), more_cards(large);
    report_growth("ravik stock sql_aktstav of cards", cards.printing(), more_cards.printing());
}
