/*
 * Feeds restore_dos_data and the exchange with a terminal of the DOS edition from folders of DBF
 * tables that the tests write themselves. The fixture puts a sample firm into a temporary folder;
 * a test then alters files there, queues the replies in dialogs.answers, runs the call and
 * compares the tables, the reported lines and the messages. The replies have to be queued before
 * the call that asks. dialogs.take() hands over the messages and empties the list, so a bare
 * take() stands before a run whose messages are checked alone.
 */
#include "backup/dos_restore.h"

#include "backup/folders.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/backups.h"
#include "schema/partner.h"
#include "schema/stock.h"
#include "support/dos/dos_edition.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

namespace ravik {
namespace {

using testing::ElementsAre;

/// 120 stock cards, of which three repeat the number of an earlier one.
DosRows stock_cards() {
    DosRows rows;
    for (int card = 0; card < 120; ++card) {
        // Cards 0 to 116 become K0 to K116, while 117, 118 and 119 become K17, K18 and K19 again.
        // The name keeps the running number, so "Karta 117" can be told from "Karta 17" under the
        // same K17.
        const QString number =
            card >= 117 ? QString("K%1").arg(card - 100) : QString("K%1").arg(card);
        // The values go by position, in the field order of the KMENDAT.DBF layout, so a change of
        // that layout has to be followed here.
        rows.push_back({number, QString("Karta %1").arg(card), "1", "ks", Value(Decimal(20)),
                        Value(Decimal(card)), Value(), Value(), Value(), Value()});
    }
    return rows;
}

class DosRestoreTest : public CompanyTest {
protected:
    // Runs before each test body, so a test starts from administrator rights and an undamaged
    // sample firm, and only has to change what it is about.
    DosRestoreTest() {
        oapp.cpristup = administrator_level;
        write_dos_firm(dos.path());
    }
    // The lines add up over all calls within one test; nothing clears them between two restores.
    bool restore() {
        return restore_dos_data(context, dos.path(), [&](const QString& line) { lines << line; });
    }

    const TempFolder dos;
    QStringList lines;
};
// A TEST_P body runs only for the parameters that an instantiation supplies; this line supplies
// them for the whole fixture.
ON_BOTH_ENGINES(DosRestoreTest);

TEST_P(DosRestoreTest, EveryDosTableReplacesItsTableAndSaysWhatItSetAside) {
    write_dos_table(dos.path(), dos_layout("KMENDAT.DBF"), stock_cards());
    // STAR is in no DOS table, so its absence afterwards shows that the restore replaced the
    // partners and did not merge them.
    database.insert(partner::table, {{partner::partner, "STAR"}});
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(restore()) << dialogs.take().join('\n');

    // The message behind the ASSERT above is evaluated only on failure, so the messages are still
    // there to take. Only the first one, the question, is compared.
    EXPECT_THAT(dialogs.take().mid(0, 1),
                ElementsAre("Dáta boli na diskovú jednotku uložené\n dňa 15.01.2001 o 10:20\r\r"
                            "Skutočne ich chcete obnoviť zo zálohy ?"));
    // Of 120 cards the three repeated numbers drop out, which leaves 117. A line ends in "vykr"
    // when fewer rows arrive than were read, and in "ok" when all of them do. Lines for other
    // tables are allowed.
    EXPECT_THAT(lines,
                testing::IsSupersetOf({"Skladové karty: 117 z 120 vykr", "Partneri: 3 z 4 vykr",
                                       "Skupiny skladových kariet: 3 z 3 ok"}));
    EXPECT_EQ(database.count(druh_skl::table), 117);
    // The work tables are opened as a local database whichever engine the company itself runs on.
    const auto work = Database::open_local(oapp.caktadr + "/TEMP/CONVDOS");
    // The first card with a number stays and the later one is set aside: K17 keeps "Karta 17", and
    // "Karta 117" lands here.
    EXPECT_THAT(columns_of(*work, "deldruh_skl", {"skl_cislo", "druh"}),
                ElementsAre("K17|Karta 117", "K18|Karta 118", "K19|Karta 119"));
    EXPECT_FALSE(work->has_table("codruh_skl")) << "The work table goes.";
    EXPECT_THAT(columns_of(database, partner::table, {"partner", "nazov"}),
                ElementsAre("12|Ďateľ s.r.o.", "7|Šťastný", "|Bez kódu"));
    // Groups 11 and 12 name 1_ as parent, which is the key of group 1; group 1 itself hangs under
    // 0_, a key that no row has.
    EXPECT_THAT(columns_of(database, "skl_skup", {"skupina", "key", "parent"}),
                ElementsAre("1|1_|0_", "11|11_|1_", "12|12_|1_"));

    // The sample firm's own KMENDAT.DBF overwrites the 120 cards. The second restore must clear
    // what the first one set aside, or old rows would pass for its own.
    write_dos_firm(dos.path());
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(restore());
    EXPECT_FALSE(work->has_table("deldruh_skl")) << "Nothing of the cards was set aside now.";
}

TEST_P(DosRestoreTest, AFolderThatIsNoDosBackupOrIsRefusedChangesNothing) {
    database.insert(partner::table, {{partner::partner, "STAR"}});
    const auto marker = [&](const DosMarkerValues& values) {
        dos.write("DATZAL.MEM", dos_marker_bytes(values));
    };
    // Each entry pairs a change to the folder with the one message it must lead to. The first
    // removes the marker file, and the later ones write it anew as a whole, so the cases do not
    // disturb each other.
    const std::pair<std::function<void()>, QString> refusals[] = {
        {[&] { remove_file(dos / "DATZAL.MEM"); },
         "Adresár " + dos.path() + "\rsa na zvolenom disku nenachádza."},
        {[&] {
             marker({{"datzal", QDate(1998, 1, 1)}, {"datpak", true}});
         },
         "Údaje boli skomprimované staršou verziou programu,\r"
         "ktoré táto verzia programu už nepodporuje"},
        {[&] {
             // This marker is accepted as far as the question, and the refusal is the person's No.
             // It holds no time, so the text ends after the date, without the "o 10:20" of the
             // first test.
             marker({{"datzal", QDate(1998, 1, 1)}, {"datpno", true}});
         },
         "Dáta boli na diskovú jednotku uložené\n dňa 01.01.1998\r\r"
         "Skutočne ich chcete obnoviť zo zálohy ?"},
        {[&] {
             // Cutting four bytes off the end leaves the only variable in the marker, DATCAS,
             // without its full value.
             dos.write("DATZAL.MEM", dos_marker_bytes({{"datcas", "10:20"}}).chopped(4));
         },
         "Súbor " + resolve_path(dos.path(), "DATZAL.MEM") +
             " je poškodený: premenná DATCAS je neúplná."},
    };
    for (const auto& [make, said] : refusals) {
        make();
        // Assigning replaces any answer left unused by the case before, as the cases refused
        // without a question do not take theirs.
        dialogs.answers = {Answer::No};
        EXPECT_FALSE(restore());
        EXPECT_THAT(dialogs.take(), ElementsAre(said));
    }
    EXPECT_THAT(columns_of(database, partner::table, {"partner"}), ElementsAre("STAR"));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_P(DosRestoreTest, ABrokenDosTableLeavesEveryTableAsItWas) {
    database.insert(partner::table, {{partner::partner, "STAR"}});
    const std::pair<std::function<void()>, QString> damages[] = {
        {[&] {
             // The file loses its last 30 bytes, so it ends before the data that its header
             // announces.
             QByteArray cut = dos.read("SKL_SKUP.DBF");
             cut.chop(30);
             dos.write("SKL_SKUP.DBF", cut);
         },
         "SKL_SKUP.DBF"},
        // A byte that code page 895 gives no character.
        {[&] {
             // Indexes count from 0 and the message from 1: groups[2][1] is reported as row 3,
             // column NAZOV.
             DosRows groups = sample_dos_firm().at("SKL_SKUP.DBF");
             groups[2][1] = QString("R\x01fiky");
             write_dos_table(dos.path(), dos_layout("SKL_SKUP.DBF"), groups);
         },
         "vo vete 3, v stĺpci NAZOV, znak, ktorý kódová stránka 895 nepozná"},
        // Another table's file under the name of the stock cards.
        {[&] {
             write_dos_table(dos.path(), {"KMENDAT.DBF", dos_layout("JOSNOVA.DBF").fields},
                             sample_dos_firm().at("JOSNOVA.DBF"));
         },
         "Údaje pre tabuľku DRUH_SKL nemajú ani jeden z jej stĺpcov."},
    };
    for (const auto& [damage, said] : damages) {
        // The firm is written anew before each damage; otherwise the cut SKL_SKUP.DBF of the first
        // case would still be there in the third.
        write_dos_firm(dos.path());
        damage();
        dialogs.answers = {Answer::Yes};
        EXPECT_FALSE(restore()) << said;
        // The question is answered with Yes and stands among the messages too, so the failure is
        // looked for and not expected to be alone.
        EXPECT_THAT(dialogs.take(), testing::Contains(Mentions(said)));
        // The partner file is intact in all three cases, yet STAR stays: one bad table holds back
        // the good ones as well.
        EXPECT_THAT(columns_of(database, partner::table, {"partner"}), ElementsAre("STAR"));
        EXPECT_EQ(database.count(druh_skl::table), 0);
        EXPECT_EQ(database.count("skl_skup"), 0);
    }
}

TEST_P(DosRestoreTest, DiskettesOfTheDosEditionComeInTurnAndAListThatNamesAPathChangesNothing) {
    const TempFolder disk;
    const QString first = make_folder(disk / "1");
    const QString second = make_folder(disk / "2");
    // Makes one diskette: the files, the list data.inf, which is a DBF table despite its
    // extension, and a marker with the diskette's number and whether another follows.
    const auto diskette = [&](const QString& folder, const char* number, bool more,
                              const QStringList& files) {
        DbfWriter list(
            folder + "/data.inf",
            {{"subor", types::text(40)}, {"velkost", types::number(14)}, {"disk", types::text(1)}});
        for (const QString& file : files) {
            // A name with no file behind it is still listed, which lets the last part of the test
            // list a path without copying anything.
            if (file_exists(dos / file))
                copy_file(dos / file, folder + "/" + file);
            list.add({file, Decimal(1), number});
        }
        list.commit();
        write_file(folder + "/DATZAL.MEM",
                   dos_marker_bytes(
                       {{"datzal", QDate(2001, 1, 15)}, {"datcdi", number}, {"datnex", more}}));
    };
    QStringList tables;
    for (const QString& file : list_files(dos.path(), "*.DB?"))
        tables << QFileInfo(file).fileName();
    const QStringList partners{"PARTNER.DBF", "PARTNER.DBT"};
    // The pattern keeps the names that do not begin with PARTNER, so the partners can come only
    // from the second diskette and everything else only from the first.
    diskette(first, "1", true, tables.filter(QRegularExpression("^(?!PARTNER)")));
    diskette(second, "2", false, partners);
    settings.set(e_disketaa, first);
    // The swap happens while the request is shown, so the second folder is in drive A by the time
    // the restore looks again.
    dialogs.on_show = [&](const Message& message) {
        if (message.text.startsWith("Vložte"))
            settings.set(e_disketaa, second);
    };
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(restore_dos_data(context, "A:", [](const QString&) {}))
        << dialogs.take().join('\n');
    EXPECT_THAT(columns_of(database, partner::table, {"partner"}), ElementsAre("12", "7", ""));
    EXPECT_EQ(database.count("skl_skup"), 3);

    diskette(first, "1", false, {"../../ravik.db"});
    // The swap above left the second diskette in the drive, so the first has to be put back.
    settings.set(e_disketaa, first);
    database.erase(partner::table);
    dialogs.take();
    dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(restore_dos_data(context, "A:", [](const QString&) {}));
    EXPECT_THAT(dialogs.take(), testing::Contains(Mentions("neplatný názov ../../ravik.db")));
    // The partners were erased just before, so 0 shows that none came in, and the 3 groups are
    // those of the first restore.
    EXPECT_EQ(database.count(partner::table), 0);
    EXPECT_EQ(database.count("skl_skup"), 3);
}

TEST_F(LocalCompanyTest, StockCardsGoToADosTerminalInItsNamesAndComeBackInOurs) {
    const TempFolder exchange;
    Zalohy engine(context);
    // Both folders are the same one, so the conversion has to replace the table where it lies.
    engine.cadrzapak = engine.cadrzaloha = exchange.path();
    const Fields fields{druh_skl::skl_cislo, druh_skl::druh,  druh_skl::dan,    druh_skl::p_ci,
                        druh_skl::p_cdi,     druh_skl::p_cii, druh_skl::p_ciii, druh_skl::stav};
    DbfWriter file(exchange / "DRUH_SKL.dbf", fields);
    file.add({"A1", "Ťažké koleso", Value(20_d), Value(100.5_d), Value(120.6_d), Value(90_d),
              Value(80_d), Value(5_d)});
    // Of the accented letters in this name only ő is missing from code page 895; ú and ó go
    // through and are not reported.
    file.add({"A2", "Kőfúró", Value(20_d), Value(), Value(), Value(), Value(), Value()});
    file.commit();

    engine.media->dos_copy(engine, exchange / "DRUH_SKL.dbf");
    EXPECT_THAT(dialogs.take(), ElementsAre("V tabuľke KMENDAT pre terminál verzie pre DOS museli "
                                            "byť nahradené znaky, ktoré kódová stránka 895 "
                                            "nepozná: ő"));
    EXPECT_EQ(exchange.files(), QStringList{"KMENDAT.DBF"});
    EXPECT_EQ(exchange.read("KMENDAT.DBF").at(0), '\x03') << "In the DOS edition's format.";
    // Five names change, by position: dan becomes dan_obr, p_ci pred_cena, p_cdi p_cd, p_cii
    // pr_cenaii and p_ciii pr_cenaiii. The other three stay.
    EXPECT_EQ(names_of(DbfReader(exchange / "KMENDAT.DBF").fields()),
              QStringList({"skl_cislo", "druh", "dan_obr", "pred_cena", "p_cd", "pr_cenaii",
                           "pr_cenaiii", "stav"}));

    // The call is given our name, DRUH_SKL, although the folder holds only KMENDAT.DBF.
    engine.media->dos_zmenstru(engine, table_file(exchange.path(), "DRUH_SKL"));
    DbfReader back(exchange / "DRUH_SKL.dbf");
    EXPECT_EQ(names_of(back.fields()), names_of(fields));
    EXPECT_EQ(back.next()->values.at(1), Value("Ťažké koleso"));
}

TEST_P(DosRestoreTest, ATerminalOfTheDosEditionGetsTheStockAndSendsItBack) {
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "A1"}, {druh_skl::dan, 20_d}});
    const TempFolder terminal;
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(export_for_dos_terminal(context, terminal / "out")) << dialogs.take().join('\n');
    EXPECT_TRUE(file_exists(terminal / "out/KMENDAT.DBF"));
    EXPECT_FALSE(find_path(terminal / "out", "druh_skl.dbf"));
    EXPECT_TRUE(names_of(DbfReader(terminal / "out/KMENDAT.DBF").fields()).contains("dan_obr"));

    // With the table empty, a card A1 found after the import can only have come from the
    // terminal's folder.
    database.erase(druh_skl::table);
    const QStringList sent = list_files(terminal / "out");
    dialogs.take();
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(import_from_dos_terminal(context, terminal / "out")) << dialogs.take().join('\n');
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.front().title, "Import údajov");
    EXPECT_TRUE(dialogs.messages.front().text.endsWith("Skutočne ich chcete importovať ?"));
    EXPECT_THAT(columns_of(database, druh_skl::table, {"skl_cislo", "dan"}), ElementsAre("A1|20"));
    EXPECT_EQ(list_files(terminal / "out"), sent) << "What was sent is only read.";
    EXPECT_FALSE(import_from_dos_terminal(context, terminal / "nothing"));

    // A byte of no character in what the terminal sent changes nothing.
    write_dos_table(terminal / "out", dos_layout("KMENDAT.DBF"), {{"Z9", QString("Zl\x01")}});
    dialogs.take();
    dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(import_from_dos_terminal(context, terminal / "out"));
    EXPECT_THAT(dialogs.take(),
                testing::Contains(Mentions("znak, ktorý kódová stránka 895 nepozná")));
    // Card Z9 from the broken file is not there and A1 from the earlier import still is.
    EXPECT_THAT(columns_of(database, druh_skl::table, {"skl_cislo", "dan"}), ElementsAre("A1|20"));
}

TEST_P(DosRestoreTest, AnImportFromATerminalThatIsKilledChangesNothing) {
    const auto cards = [&](const QString& name) {
        return database.count(druh_skl::table, druh_skl::druh == name);
    };
    {
        Transaction adding(database);
        for (int card = 0; card < 400; ++card)
            database.insert(druh_skl::table, {{druh_skl::skl_cislo, QString("K%1").arg(card)},
                                              {druh_skl::druh, "Nová"}});
        adding.commit();
    }
    const TempFolder terminal;
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(export_for_dos_terminal(context, terminal / "out")) << dialogs.take().join('\n');
    // The empty condition matches every card. The terminal's folder now holds "Nová" and the
    // database "Stará", so a count by name tells which side a card is from.
    database.update(druh_skl::table, {{druh_skl::druh, "Stará"}}, {});

    // Another program imports what the terminal sent, and is killed while it merges the cards.
    ChildProcess importing([&](auto&) {
        Workstation station(installation());
        station.oapp.cpristup = administrator_level;
        station.dialogs.answers = {Answer::Yes};
        // _Exit ends the process without running destructors, so no open transaction is rolled
        // back in an orderly way. K250 lies within K0 to K399, with other cards still to merge.
        station.progress.on_change = [](const Progress::State& state) {
            if (state.text == "K250")
                std::_Exit(3);
        };
        import_from_dos_terminal(station.context, terminal / "out");
    });
    EXPECT_FALSE(importing.succeeded());
    EXPECT_EQ(cards("Stará"), 400) << "no card is taken before all are";

    dialogs.take();
    dialogs.answers = {Answer::Yes};
    // The same import run again must succeed, so the killed one may leave behind nothing that
    // blocks it.
    ASSERT_TRUE(import_from_dos_terminal(context, terminal / "out")) << dialogs.take().join('\n');
    EXPECT_EQ(cards("Nová"), 400);
}

}  // namespace
}  // namespace ravik
