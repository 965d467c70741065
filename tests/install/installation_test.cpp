/*
 * Installs, upgrades and archives whole companies, in a local folder or in a server database, and
 * then reads back their tables, columns, catalogue rows and files. The fixture installs a company
 * from a small catalogue and opens it; a test then ages or damages some tables and runs the
 * installation again. The table dabacis lists the company's tables and must keep what the company
 * has set there. Local and server companies take different methods and differ in results, for
 * example when rows repeat a key or when an archive already exists, so some tests belong to one
 * engine. The last tests archive the program's default catalogue and set file attributes.
 */
#include "install/administration.h"
#include "install/file_attributes.h"
#include "install/o_instalaciafirmy.h"
#include "install/tables.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "schema/document_types.h"
#include "schema/table_lists.h"
#include "support/frame/company_test.h"
#include "support/processes.h"
#include "support/store/engines.h"

namespace ravik {
namespace {

using namespace types;

const Tag by_number{"zakazka", "zakazka", TagKind::Primary};

// A catalogue with one table or so for each rule under test. The declared widths matter, since the
// tests make older tables that are wider or narrower than these and expect a certain width
// afterwards.
Catalogue small_catalogue() {
    Catalogue all;
    const auto declare = [&](Table table, Module module, Record datazal = {}, Records rows = {},
                             Home home = Home::Company) {
        all.tables.push_back({.structure = std::move(table),
                              .home = home,
                              .module = module,
                              .datazal = datazal,
                              .starting_rows = std::move(rows)});
    };
    declare(
        {"zakazka",
         {{"zakazka", text(10)}, {"partner", text(4)}, {"cena", number(8, 2)}, {"kusy", integer}},
         {by_number}},
        Module::Service);
    declare({"zakazka_hist", {{"id_obj", text(10)}}}, Module::Service);
    declare({"s_zakarc", {{"zakazka", text(10)}}}, Module::Service);
    // The noarchiv mark keeps the rows out of an archive, though the empty table is still made
    // there.
    declare({"v_garkat", {{"garkat", text(4)}}}, Module::Service, {{datazal::noarchiv, true}});
    declare({"partner", {{"partner", text(4)}, {"famiesto", text(4)}}}, Module::Shared);
    declare({"druh_skl", {{"skl_cislo", text(6)}, {"nahrada", text(6)}}}, Module::Stock);
    declare({"pdennik", {{"stredisko", text(3)}}}, Module::Accounting,
            {{datazal::trieda, "U"}, {datazal::druct, "P"}});
    // The starting row "K" tells a new company from an upgraded one: a new company gets it, and a
    // table that an upgrade adds stays empty.
    declare({"v_doprav", {{"doprvyd", text(2)}}}, Module::Service, {}, {{{"doprvyd", "K"}}});
    // This table belongs to the company's folder and not to its database, so a server's list of
    // tables must not show it.
    declare({"autcisl", {{"doklad", text(10)}}}, Module::Shared, {}, {}, Home::CompanyFolder);
    all.settings_files.push_back({.name = "serviini"});
    all.settings_files.push_back({.name = "v_wwwzak.mem"});
    declare_document_types(all);
    declare_table_lists(all);
    return all;
}

/// A company that the installation itself has made, of a few tables, and that is open.
class Installed : public TestInstallation, public Workstation {
protected:
    // The name gets "_n" so that the company made here is not the one that the test installation
    // already has. The company can be opened only after the installation has made its folder or
    // database.
    explicit Installed(Engine engine) : TestInstallation(engine), Workstation(installation()) {
        own = company;
        own.caktfirma += "_n";
        folder = program / own.caktfirma;
        EXPECT_TRUE(own.lsql ? run().instalsql(folder) : run().instaluj(folder));
        oapp.select_company(own);
    }

    // Makes a fresh installation object and destroys the one before. A test that sets an option
    // through run() must go on through last, as another run() would lose the option, and
    // text_chyby is read from last for the same reason.
    O_instalaciafirmy& run() { return last.emplace(oapp, dialogs, progress, declared); }
    // A local company is upgraded by the same call that made it, while a server company has a call
    // of its own, because instalsql refuses a database that exists.
    bool upgrade() { return own.lsql ? run().instalsql_check(folder) : run().instaluj(folder); }
    Database& data() { return oapp.sqlhndl(); }
    FieldType type_of(const char* table, const char* column) {
        return data().structure(table).field(column).type;
    }

    /// The orders as an earlier version had them, with a column of the company's own.
    void make_old_orders(const std::vector<Values>& rows) {
        make_table(
            data(),
            {"zakazka",
             {{"zakazka", text(12)}, {"cena", number(9)}, {"kusy", text(3)}, {"moje", text(5)}}},
            rows);
    }

    const Catalogue declared = small_catalogue();
    CompanyFacts own;
    QString folder;
    std::optional<O_instalaciafirmy> last;
};

struct AnyCompany : testing::TestWithParam<Engine>, Installed {
    AnyCompany() : Installed(GetParam()) {}
};
ON_BOTH_ENGINES(AnyCompany);

struct LocalCompany : testing::Test, Installed {
    LocalCompany() : Installed(Engine::Local) {}
};

struct ServerCompany : testing::Test, Installed {
    ServerCompany() : Installed(Engine::Server) {}
};

TEST_P(AnyCompany, StartsWithItsListsAndItsEditionRecord) {
    // Only a local company's templates bring the document types and the tables of its folder.
    EXPECT_EQ(data().count("typydokl"), own.lsql ? 0 : 13);
    EXPECT_EQ(oapp.database_in(folder)->has_table("autcisl"), !own.lsql);
    EXPECT_EQ(rows_of(data(), "v_doprav"), "K");
    EXPECT_THAT(rows_of(data(), "dabacis", {"alias", "primkey"}),
                Mentions("ZAKAZKA,zakazka ZAKAZKA_HIST,"));
    EXPECT_TRUE(read_variables(folder + "/rvtabid.mem").values.has("rvtabdate"));
    EXPECT_EQ(oapp.database_in(folder)->has_table("zakazka"), !own.lsql);
}

// Both tables could be filled from the declaration, as a new company shows. An upgrade must not do
// that, but it does list the returned table in dabacis.
TEST_P(AnyCompany, AfterAnUpgradeATableThatTheCompanyLackedIsEmpty) {
    for (const char* table : {"typydokl", "v_doprav"})
        data().drop_table(table);
    ASSERT_TRUE(upgrade()) << last->text_chyby;
    for (const char* table : {"typydokl", "v_doprav"}) {
        EXPECT_TRUE(data().has_table(table)) << table;
        EXPECT_EQ(data().count(table), 0) << table;
    }
    EXPECT_TRUE(data().exists("dabacis", dabacis::alias == "TYPYDOKL"));
}

TEST_P(AnyCompany, AnUpgradeLosesNoValueColumnOrNumber) {
    // Each value tests one conversion: twelve characters do not fit the declared ten, nine digits
    // do not fit number(8, 2), and "7" has to turn from text into an integer.
    make_old_orders({{"123456789012", 123456789, "7", "x"}});
    data().drop_table("s_zakarc");
    // With the table its catalogue row goes too, so the upgrade must restore both. The next two
    // lines add what it must leave alone: a changed setting of a declared table and a row for a
    // table that is not declared.
    data().erase("dabacis", dabacis::alias == "S_ZAKARC");
    data().update("dabacis", {{dabacis::dokpdoklad, "SL41"}}, dabacis::alias == "ZAKAZKA");
    data().insert("dabacis", {{dabacis::alias, "MOJA"}, {dabacis::dokpdoklad, "9"}});

    ASSERT_TRUE(upgrade()) << last->text_chyby;
    EXPECT_EQ(rows_of(data(), "zakazka", {"zakazka", "cena", "kusy", "moje", "partner"}),
              "123456789012,123456789,7,x,");
    // The old column holds 9 whole digits and the declared one has 2 decimals. Keeping both takes
    // 9 + 1 for the point + 2 = 12.
    EXPECT_EQ(type_of("zakazka", "cena"), number(12, 2));
    EXPECT_EQ(type_of("zakazka", "kusy"), integer);
    EXPECT_THAT(data().structure("zakazka").tags, ElementsAre(by_number));
    EXPECT_TRUE(data().has_table("s_zakarc"));
    EXPECT_EQ(data().count("typydokl"), own.lsql ? 0 : 13);
    EXPECT_THAT(
        rows_of(data(), "dabacis", {"alias", "dokpdoklad"}),
        Mentions("S_ZAKARC, TYPYDOKL, V_DOPRAV, V_GARKAT, ZAKAZKA,SL41 ZAKAZKA_HIST, MOJA,9"));
}

TEST_P(AnyCompany, AnUpgradeAddsTheColumnsOfWarehousesAndGuarantors) {
    // Of the four warehouses just "01" yields a column, stav01. The codes XXX and RRR and the
    // blank one yield none.
    make_table(data(), {"sklady", {{"sklad", text(3)}}}, {{"01"}, {"XXX"}, {"RRR"}, {""}});
    make_table(
        data(),
        {"v_garant", {{"id_garant", text(3)}, {"pausaly", number(2)}, {"lpridary", logical}}},
        {{"A", 4, true}, {"B", 1, false}, {"C", 0, true}});
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(names_of(data().structure("druh_skl").fields).join(' '), "skl_cislo nahrada stav01");
    EXPECT_EQ(names_of(data().structure("v_garkat").fields).join(' '),
              "garkat cenaa rycha inea rych2_a expa rych3_a paus4_a rych4_a cenab");
}

// A code is kept in several tables, and a column narrower than the code's own would cut it. The
// company's width therefore wins over the declared one, also downwards: stredisko is declared with
// 3, but stredis has 2, so the pdennik that is made anew gets 2.
TEST_F(LocalCompany, KeyWidthsSpreadToEveryColumnThatHoldsTheCode) {
    make_old_orders({});
    make_table(data(), {"partner", {{"partner", text(6)}}});
    make_table(data(), {"druh_skl", {{"skl_cislo", text(9)}}});
    make_table(data(), {"stredis", {{"stredisko", text(2)}}});
    make_table(data(), {"zakazka_hist", {{"id_obj", text(12)}}});
    data().drop_table("pdennik");
    ASSERT_TRUE(upgrade());

    const std::tuple<const char*, const char*, int> expected[] = {
        {"zakazka", "partner", 6},   {"partner", "famiesto", 6},  {"druh_skl", "nahrada", 9},
        {"s_zakarc", "zakazka", 12}, {"pdennik", "stredisko", 2}, {"zakazka_hist", "id_obj", 12}};
    for (const auto& [table, column, width] : expected)
        EXPECT_EQ(type_of(table, column), text(width)) << table << '.' << column;
}

TEST_F(LocalCompany, RowsThatBreakTheFreshKeyAreSetAside) {
    // The first and third rows share the number "2". The first one stays, and the third goes to
    // delzakazka in its old four columns, which is why its empty kusy is still blank there and not
    // 0.
    make_old_orders({{"2", 1, "", ""}, {"1", 2, "", ""}, {"2", 3, "", "x"}});
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows_of(data(), "zakazka", {"zakazka", "cena"}), "1,2 2,1");
    EXPECT_EQ(rows_of(data(), "delzakazka"), "2,3,,x");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(LocalCompany, AFailedUpgradeChangesNothing) {
    make_old_orders({{"1", 1, "", ""}, {"1", 2, "", ""}});
    // The text "abc" cannot be converted to the declared column, so the upgrade has to fail here.
    // The repeated order "1" would have moved to delzakazka in an upgrade that succeeded, so its
    // staying shows that nothing was half done.
    make_table(data(), {"typydokl", {{"typobratu", text(6)}, {"dokpocnul", text(3)}}},
               {{"PK", "abc"}});
    // The record from the first installation is removed, so that finding none afterwards proves
    // that a failed upgrade does not write it.
    remove_file(folder + "/rvtabid.mem");

    EXPECT_FALSE(upgrade());
    EXPECT_THAT(dialogs.take(),
                ElementsAre(Mentions("typydokl je porušená a nedá sa automaticky opraviť.")));
    EXPECT_THAT(last->text_chyby, Mentions("abc"));
    EXPECT_EQ(rows_of(data(), "zakazka"), "1,1,, 1,2,,");
    EXPECT_FALSE(data().has_table("delzakazka"));
    EXPECT_FALSE(file_exists(folder + "/rvtabid.mem"));

    EXPECT_FALSE(run().instaluj_archive(folder + "/ARCHIV/SER2412"));
}

TEST_F(LocalCompany, AnUpgradeWaitsUntilNobodyWorks) {
    // The cursor comes from a separate connection to the folder, so the upgrade sees another user
    // at work and must refuse instead of changing tables under him.
    const Cursor held(*Database::open_local(folder), "partner");
    EXPECT_FALSE(upgrade());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("pracuje iný používateľ")));
}

TEST_F(LocalCompany, AKilledUpgradeLeavesTheCompanyWhollyOld) {
    make_old_orders({{"1", 1, "", ""}});
    // The upgrade runs in a process of its own, since it has to die in the middle without any
    // cleaning up. The child reports that it is ready and then sleeps, so the kill falls at a
    // known point.
    ChildProcess child([&](const auto& ready) {
        struct Halting : Progress {
            void changed() override {
                // The stopping point is found by the exact progress text, so a change of that
                // wording must be made here too, or the child does not stop here.
                if (state().text == "Prevod údajov - typydokl") {
                    halt();
                    ChildProcess::sleep_for_ever();
                }
            }
            std::function<void()> halt;
        } halting;
        halting.halt = ready;
        Startapp second(program.path(), "RAVIK", clock, dialogs, halting);
        O_instalaciafirmy(second, dialogs, halting, declared).instaluj(folder);
    });
    ASSERT_TRUE(child.wait_until_ready());
    child.kill();

    EXPECT_EQ(rows_of(data(), "zakazka"), "1,1,,");
    // The old orders have a number 12 wide, which a finished upgrade would have spread to this
    // column. The width 10 shows that the new tables were not yet in place.
    EXPECT_EQ(type_of("s_zakarc", "zakazka"), text(10));
    EXPECT_TRUE(upgrade());
}

TEST_F(LocalCompany, AStructureCheckAltersInPlaceAndLeavesTheTagsToARebuild) {
    make_old_orders({{"1", 5, "7", "x"}});
    // The option is set on the object that run() has just made, and the next line has to use the
    // same one.
    run().lkonstru = true;
    ASSERT_TRUE(last->instaluj(folder));
    // The old columns keep their places and the missing partner comes last. In an archive, which
    // is built anew, partner stands second as declared.
    EXPECT_EQ(names_of(data().structure("zakazka").fields).join(' '),
              "zakazka cena kusy moje partner");
    EXPECT_EQ(type_of("zakazka", "kusy"), integer);
    Index(data(), progress).preindexuj();
    EXPECT_THAT(data().structure("zakazka").tags, ElementsAre(by_number));
}

TEST_F(LocalCompany, AnArchiveHoldsItsModulesTheNumberingAndTheSettings) {
    // The letter V gives the prefix SER, and the period 2412 follows it whole, so each month has a
    // folder of its own.
    const QString archive = archive_folder(folder, 'V', "2412");
    EXPECT_EQ(archive, folder + "/ARCHIV/SER2412");
    make_old_orders({{"1", 5, "7", "x"}});
    data().update("dabacis", {{dabacis::dokpred, "SL"}}, dabacis::alias == "ZAKAZKA");
    write_file(folder + "/SERVIINI.INI", "v_termin = 5");
    // The letter has to be set again for each archive, because run() starts with a new object.
    const auto archive_service = [&] {
        run().cktoreapl = "V";
        return last->instaluj_archive(archive);
    };

    ASSERT_TRUE(archive_service());
    const auto stored = oapp.database_in(archive);
    // The archived row has the declared column order and an added empty partner, though the
    // company's own table still has the old layout.
    EXPECT_EQ(rows_of(*stored, "zakazka"), "1,,5,7,x");
    EXPECT_TRUE(stored->exists("dabacis", dabacis::dokpred == "SL"));
    EXPECT_FALSE(stored->has_table("druh_skl"));
    EXPECT_EQ(read_file(archive + "/serviini.ini"), "v_termin = 5");
    EXPECT_FALSE(file_exists(archive + "/rvtabid.mem"));
    EXPECT_EQ(type_of("zakazka", "kusy"), text(3)) << "The company stays as it was.";

    make_old_orders({{"2", 0, "", ""}});
    EXPECT_FALSE(archive_service()) << "The default answer keeps the archive.";
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Archívny adresár už existuje !!!")));
    EXPECT_EQ(rows_of(*stored, "zakazka", {"zakazka"}), "1");
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(archive_service());
    // With the answer Yes the old archive is replaced and not merged: order 1 is gone. A server
    // archive behaves otherwise and merges.
    EXPECT_EQ(rows_of(*stored, "zakazka", {"zakazka"}), "2");
}

TEST_F(LocalCompany, TheSecondArgumentUpgradesAFolderThatIsNotThereYet) {
    const QString upgraded = program / "novy";
    // With true the folder counts as an upgrade even though it does not exist, so the tables come
    // without the document types and the starting row that a new local company gets.
    ASSERT_TRUE(run().instaluj(upgraded, true));
    const auto made = oapp.database_in(upgraded);
    EXPECT_EQ(made->count("typydokl"), 0);
    EXPECT_EQ(made->count("v_doprav"), 0);
    EXPECT_EQ(made->count("dabacis"), data().count("dabacis"));
    EXPECT_TRUE(folder_exists(program / "insttempp")) << "An upgrade goes through its work folder.";
}

TEST_F(LocalCompany, AFolderThatCannotBeMadeIsReported) {
    // The parent of the wanted folder is a plain file, so making the folder must fail.
    EXPECT_FALSE(run().instaluj(program.write("subor", "x") + "/F"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Adresare nie su nastavene spravne"));
}

TEST_F(ServerCompany, RefusalsSayWhy) {
    EXPECT_FALSE(run().instalsql(folder));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Databáza firmy už existuje (" + own.caktfirma + ")..."));
    EXPECT_FALSE(run().instalsql_check(folder + "x"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("neviem sa prepnut na databazu - ")));

    dialogs.answers = {Answer::Yes};
    // The company's own database is given as its archive. The answer Yes gets past the question
    // about an existing database, and the attempt must still end in an error.
    EXPECT_FALSE(run().instalsql_archive(own.caktfirma));
    EXPECT_EQ(dialogs.take().last(), "Chyba číslo 1185");
    run().cktoreapl = "Q";
    EXPECT_FALSE(last->instalsql_archive(own.caktfirma + "_Q24"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Problém s vytvorením archívneho zoznamu")));

    // No server answers there. The failure goes to text_chyby without a dialog, unlike the
    // refusals above.
    run().server.sqlserver = "127.0.0.1:1";
    EXPECT_FALSE(last->instalsql(folder + "x"));
    EXPECT_THAT(last->text_chyby, Mentions("ERROR - pripojenie na server bolo neúspešné ... "));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(ServerCompany, ANewDatabaseHoldsTheTablesWithNoDocumentTypesWhereverItsFolderIs) {
    // The path leads through a plain file, so the folder cannot be made. The installation must
    // succeed all the same, as it takes just the last part of the path for the name of the
    // database.
    const QString file = program.write(own.caktfirma + "_x", "x");
    const QString name = own.caktfirma + "_f";
    ASSERT_TRUE(run().instalsql(file + "/" + name)) << last->text_chyby;
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_FALSE(folder_exists(file + "/" + name));

    const ServerLogin server = test_server(name);
    // Asks the server through psql and not through the program's own store layer, so that layer's
    // view of the tables cannot hide a mistake. The options leave out headings, alignment and the
    // user's start-up file, so each line of output is one bare row.
    const auto psql = [&](const QString& statement) {
        const Outcome outcome = ravik::run(
            "psql", {"-AtXq", "-v", "ON_ERROR_STOP=1", "-c", statement,
                     QString("postgresql://%1:%2@%3/%4")
                         .arg(server.user, server.password, server.server, server.database)});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out.split('\n', Qt::SkipEmptyParts);
    };
    // The backslash makes the underscore literal, as in LIKE a bare one stands for any character.
    // Tables whose names begin with an underscore are left out.
    EXPECT_THAT(psql("SELECT table_name FROM information_schema.tables"
                     " WHERE table_schema = 'public' AND table_name NOT LIKE '\\_%'"
                     " ORDER BY table_name"),
                ElementsAre("dabacis", "druh_skl", "partner", "pdennik", "ravik_irt", "s_zakarc",
                            "typydokl", "v_doprav", "v_garkat", "zakazka", "zakazka_hist"));
    EXPECT_THAT(psql("SELECT (SELECT count(*) FROM typydokl), (SELECT count(*) FROM v_doprav)"),
                ElementsAre("0|1"));
}

TEST_F(ServerCompany, ATableThatCannotBeCompletedFailsTheCheckUntilARebuildRepairsIt) {
    // On a server the repeated number makes the check fail, where a local upgrade sets the second
    // row aside. The rebuild below removes the obstacle, and the check then passes.
    make_old_orders({{"1", 1, "", ""}, {"1", 2, "", ""}});
    remove_file(folder + "/rvtabid.mem");
    EXPECT_FALSE(upgrade());
    EXPECT_THAT(last->text_chyby, Mentions("Tabuľka zakazka"));
    EXPECT_FALSE(file_exists(folder + "/rvtabid.mem"));

    Index(data(), progress).preindexuj();
    EXPECT_TRUE(upgrade());
}

TEST_F(ServerCompany, AFurtherArchiveMergesByKeyOrByCopies) {
    // The name keeps just the year of the period, "24" from "2412", so later months of a year meet
    // the same database and have to be merged into it.
    const QString name = archive_database(own.caktfirma, 'V', "2412");
    EXPECT_EQ(name, own.caktfirma + "_V24");
    add_rows(data(), "zakazka", {{"1", "", 1, 0}, {"2", "", 2, 0}});
    add_rows(data(), "zakazka_hist", {{"a"}, {"b"}});
    add_rows(data(), "v_garkat", {{"TV"}});
    const auto archive_service = [&] {
        run().cktoreapl = "V";
        return last->instalsql_archive(name);
    };
    ASSERT_TRUE(archive_service()) << last->text_chyby;

    // The orders are replaced, while zakazka_hist keeps "a" and "b" from before and gets one more
    // "a".
    data().erase("zakazka");
    add_rows(data(), "zakazka", {{"2", "", 20, 0}, {"3", "", 3, 0}});
    add_rows(data(), "zakazka_hist", {{"a"}});
    EXPECT_FALSE(archive_service());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Archívna databáza už existuje (" + name)));
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(archive_service());

    const auto stored = oapp.server_database(own, name);
    // Order 1 stays though the company no longer has it, order 2 takes the newer price 20, and
    // order 3 is added.
    EXPECT_EQ(rows_of(*stored, "zakazka", {"zakazka", "cena"}), "1,1 2,20 3,3");
    // Without a key the copies are counted. The archive has a and b, the company has a, b and a,
    // so one "a" is added; plain appending would give five rows.
    EXPECT_EQ(rows_of(*stored, "zakazka_hist"), "a b a");
    EXPECT_EQ(stored->count("v_garkat"), 0) << "It is marked to stay out of archives.";
    EXPECT_FALSE(stored->has_table("pdennik"));
}

class DeclaredTables : public CompanyTest {};
ON_BOTH_ENGINES(DeclaredTables);

TEST_P(DeclaredTables, AllOfThemCanBeArchived) {
    database.insert("zakazka", {{"zakazka", "SL1"}});
    // No catalogue is passed here, unlike in run(), so the archive is made from the default one.
    O_instalaciafirmy closing(oapp, dialogs, progress);
    const QString name = company.lsql ? archive_database(oapp.caktfirma, 'V', "2612")
                                      : archive_folder(oapp.caktadr, 'V', "2612");
    ASSERT_TRUE(company.lsql ? closing.instalsql_archive(name) : closing.instaluj_archive(name))
        << closing.text_chyby << dialogs.take().join('\n');
    const auto archive = company.lsql ? oapp.create_tmpsqlhandle(name) : oapp.database_in(name);
    EXPECT_EQ(rows_of(*archive, "zakazka", {"zakazka"}), "SL1");
    EXPECT_EQ(rows_of(*archive, "dabacis"), rows_of(database, "dabacis"));
}

TEST(FileAttributes, OnlyWhatThisSystemHasCanBeSet) {
    const TempFolder folder;
    const QString path = folder.write("a.txt", "x");
    EXPECT_TRUE(setattrib(path, "RA"));
    // A refused attribute must leave the earlier ones untouched, so "RA" is read back after it.
    // Calling without attributes then drops R and leaves A.
    EXPECT_FALSE(setattrib(path, "H"));
    EXPECT_EQ(getattrib(path), "RA");
    EXPECT_TRUE(setattrib(path));
    EXPECT_EQ(getattrib(path), "A");
}

}  // namespace
}  // namespace ravik
