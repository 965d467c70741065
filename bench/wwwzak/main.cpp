// The web export of all the orders of a company of 200,000.

#include "demo_company.h"
#include "measure.h"
#include "platform/os/files.h"
#include "support/processes.h"
#include "wwwzak/wwwzak.h"

using namespace ravik;

int main() {
    DemoCompany company(200'000);
    Workstation& station = company.station;
    const TempFolder disk;
    const QString database = station.database.name() + '/' + Database::file_name;

    Wwwzak www(station.context, {});
    www.cadresar = disk.path();
    www.csuborzak = "stav.txt";
    www.cktore = "V";
    www.npocdni = 100'000;  // All of them, handed over or not.
    const auto exported = [&] { require(station.dialogs, www.sendwww()); };
    // The same columns, as the engine's own shell prints them.
    const QString columns =
        "z.zakazka, z.kod_www, z.druh, z.typ, z.vyr_cislo, z.firma, z.adresa, z.psc, z.mesto, "
        "z.cena, z.koncena, z.datum, z.termin, z.vyrobca, t.technik, z.stav, z.popisoprav, "
        "z.popis, z.typopravy, z.vymkod, z.dat_ukon, z.ukoncenie, z.intcgar, z.hz0";
    const auto printed = [&] {
        const auto result =
            run("sqlite3", {"-separator", "\t", database, ".output " + disk / "sqlite.txt",
                            "SELECT " + columns +
                                " FROM zakazka z LEFT JOIN "
                                "v_technik t ON t.id_technik = z.id_technik ORDER BY z.id_riadok"});
        if (result.status != 0)
            throw Error("sqlite3 failed");
    };
    exported();
    printed();
    if (read_file(disk / "stav.txt").count('\n') + 1 != 200'000)
        throw Error("The export has not all the orders.");

    report("wwwzak: export of 200,000 orders / sqlite3 printing them",
           time_ratio(exported, printed, 5), 3);
    report("wwwzak: memory of the export", peak_megabytes(exported), 150, "MB");
}
