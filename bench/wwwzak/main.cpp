// The unattended web export of all the orders of the demo company of 200,000, as the job runner
// does it, whole process, against the engine's own shell printing the same rows.

#include "measure.h"
#include "platform/core/error.h"
#include "platform/os/files.h"
#include "support/files.h"
#include "support/processes.h"

#include <cstdio>

using namespace ravik;

namespace {

constexpr int orders = 200'000;

QString succeed(const QString& program, const QStringList& arguments) {
    const Outcome outcome = run(program, arguments);
    if (outcome.status != 0)
        throw Error(program + ' ' + arguments.join(' ') + ":\n" + outcome.out + outcome.err);
    return outcome.out;
}

qsizetype lines_of(const QString& path) {
    const QByteArray text = read_file(path);
    return text.count('\n') + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
}

}  // namespace

int main() {
    const TempFolder program, out;
    succeed(program_path("ravik"),
            {"-C", program.path(), "init", "--demo", "--orders", QString::number(orders)});
    // Every order, handed over or not, and the lines of each.
    succeed(program_path("ravik"),
            {"-C", program.path(), "set", "--company", "DEMO", "v_wwwzak.mem", "v_wwktor=V",
             "v_wwpocd=36500", "v_wwdir=" + out.path(), "v_wwspos=1", "v_wwlpol=.T."});
    const QString database = program / "DEMO/ravik.db";

    const Work exported = [&] {
        if (!succeed(program_path("riziver"), {"-C", program.path(), "--batch"})
                 .contains("\t_www\thotovo"))
            throw Error("The web export has not run.");
    };
    // The same columns and rows, under the same condition, as the engine's own shell prints them.
    const QString chosen = "(z.stav <> 'U' OR z.ukoncenie >= date('now', '-36500 days'))";
    const QString orders_printed =
        "SELECT z.zakazka, z.kod_www, z.druh, z.typ, z.vyr_cislo, z.firma, z.adresa, z.psc, "
        "z.mesto, z.cena, z.koncena, z.datum, z.termin, z.vyrobca, t.technik, z.stav, "
        "z.popisoprav, z.popis, z.typopravy, z.vymkod, z.dat_ukon, z.ukoncenie, z.intcgar, z.hz0 "
        "FROM zakazka z LEFT JOIN v_technik t ON t.id_technik = z.id_technik WHERE " +
        chosen + " ORDER BY z.id_riadok;";
    // Plain joins, as the engine reads them best; an order number and a stock number name one
    // row each, which the count of lines below holds them to.
    const QString lines_printed =
        "SELECT p.id_obj, p.skl_cislo, p.druh, s.dopl_nazov, p.mnozstvo, p.cena FROM o_polozky p "
        "LEFT JOIN zakazka z ON z.zakazka = p.id_obj LEFT JOIN druh_skl s ON s.skl_cislo = "
        "p.skl_cislo WHERE " +
        chosen + " ORDER BY p.id_riadok;";
    const Work printed = [&] {
        succeed("sqlite3", {"-separator", "\t", database, ".output " + out / "orders.txt",
                            orders_printed, ".output " + out / "lines.txt", lines_printed});
    };
    exported();
    printed();
    const qsizetype order_lines = lines_of(out / "orders.txt");
    const qsizetype item_lines = lines_of(out / "lines.txt");
    if (order_lines != orders || lines_of(out / "stav_zakaziek.txt") != order_lines ||
        lines_of(out / "polozky_zakaziek.txt") != item_lines)
        throw Error("The export has not every order and every line.");

    report("wwwzak: riziver --batch exporting 200,000 orders / sqlite3 printing them",
           time_ratio(exported, printed, 5), 2);
    double memory = 0;
    const QString measured =
        succeed("sh", {"-c", "/usr/bin/time -f %M \"$@\" 2>&1 >/dev/null", "time",
                       program_path("riziver"), "-C", program.path(), "--batch"});
    memory = measured.trimmed().section('\n', -1).toDouble() / 1024;
    report("wwwzak: memory of riziver --batch", memory, 200, "MB");
}
