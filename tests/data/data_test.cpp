/*
 * Checks how Data saves, reverts and logs table edits on the local and the server engine. A test
 * changes buffered cursors, calls Data, and then mostly reads the stored rows straight from the
 * database, so an edit still pending in a cursor is not mistaken for a saved one. Data takes the
 * table alias and the history settings from Host and writes cid_update and cuprava back to it.
 * Where the engines differ, the expectation branches on on_server().
 */
#include "data/goods.h"
#include "platform/store/dialect.h"

namespace ravik {
namespace {

using namespace tovar;

struct Host : DataHost {
    void zapiscislo() override { ++confirmed; }
    int confirmed = 0;
};

class Saving : public GoodsTest {
protected:
    Saving() {
        store_numbers({"F0001", "F0002"});
        host.calias = "tovar";
        host.lcihistoria = host.lhistorypolozky = true;
        host.cdbfhistory = "tovar_hist";
        host.ckluchistory = "doklad";
    }

    // Members are initialised after the base constructor, which creates the tables, and before the
    // constructor body above, so both cursors open on existing tables that have no rows yet.
    Cursor& goods = workspace.open("tovar", {.buffering = Buffering::OptimisticTable});
    Cursor& lines = workspace.open("riadky", {.buffering = Buffering::OptimisticTable});
    Host host;
    Data data{context, &host};
};
ON_BOTH_ENGINES(Saving);

TEST_P(Saving, ANewRecordIsStampedConfirmedAndNoted) {
    host.lcipridaj = true;
    goods.append({{doklad, "F0003"}});

    ASSERT_TRUE(data.uloz());

    const Record row = *database.select_first("tovar", doklad == "F0003");
    EXPECT_EQ(row.get(stamps::casvytvor), clock.now());
    EXPECT_EQ(row.get(stamps::vytvoril), "admin");
    EXPECT_TRUE(row.empty(stamps::caszmeny) && row.empty(stamps::uzivatel));
    EXPECT_EQ(host.confirmed, 1);
    EXPECT_THAT(stored("tovar_hist", history::popis), ElementsAre("Vytvorenie záznamu"));
    EXPECT_THAT(stored("tovar_hist", history::zmeny), ElementsAre(""));
    EXPECT_THAT(dialogs.notices, ElementsAre("Uloženie údajov...", "Dáta boli uložené "));
    EXPECT_EQ(host.cid_update.size(), on_server() ? 0 : 10);

    // The line refers to F0003, so it can be stored only after the save above has put that record
    // into tovar.
    lines.append({{doklad, "F0003"}});
    ASSERT_TRUE(data.uloz("riadky"));
    EXPECT_THAT(stored("riadky", stamps::uzivatel), ElementsAre("admin")) << "no creation stamps";
}

TEST_P(Saving, AnEditListsItsChangedColumns) {
    database.update("tovar", {{cena, 12.40_d}}, {});
    goods.first();
    goods.set(
        {{stav, "R"}, {cena, 15.60_d}, {termin, {2026, 4, 1}}, {blok, true}, {popis, "memo"}});
    data.cpopiszmeny = "Oprava";
    data.cdovodyzmeny = "Preklep";

    ASSERT_TRUE(data.uloz());
    ASSERT_TRUE(data.uloz()) << "nothing changed, so no second history row";

    const Records rows = database.select("tovar_hist");
    ASSERT_EQ(rows.size(), 1u);
    // Numbers are logged rounded to whole units, 12.40 as 12 and 15.60 as 16, an empty date as
    // nothing, and the changed memo popis gets no line at all.
    EXPECT_EQ(rows[0].get(history::zmeny),
              "Stav,P,R\r\nCena,12,16\r\nTermin,,01.04.2026\r\nBlok,Nie,Áno\r\n");
    EXPECT_EQ(rows[0].get(history::kluc), "F0001");
    EXPECT_EQ(rows[0].get(history::username), "admin");
    EXPECT_EQ(rows[0].get(history::popis), "Oprava");
    EXPECT_EQ(rows[0].get(history::dovody), "Preklep");
    EXPECT_THAT(stored("tovar", stamps::uzivatel), ElementsAre("admin", ""));
    EXPECT_EQ(host.confirmed, 0);
}

TEST_P(Saving, HistoryDatesHaveFourDigitYearsInAnUnattendedRunWhateverTheSetting) {
    settings.set(e_centur, false);
    const std::pair<const char*, QString> cases[] = {
        {"V", "Termin,,01.04.26\r\n"},
        {"", "Termin,01.04.2026,01.04.2027\r\n"},  // No application type: the unattended run.
    };
    // The first pass sets 2026 on an empty date and the second changes that 2026 to 2027, so the
    // second expectation has both an old and a new date.
    int year = 2026;
    for (const auto& [application, expected] : cases) {
        oapp.ctypapl = application;
        goods.first();
        goods.set(termin, QDate(year++, 4, 1));
        ASSERT_TRUE(data.uloz());
        EXPECT_EQ(stored("tovar_hist", history::zmeny).last(), expected) << application;
    }
}

TEST_P(Saving, AHistoryRowIsWrittenDirectlyFromTheObjectsProperties) {
    Data direct{context};
    // The key to log is read from the current row of the cursor named in cklhodnota, so the row
    // has to be chosen first; here it gives F0001.
    goods.first();
    direct.zapishistzmeny();
    EXPECT_EQ(database.count("tovar_hist"), 0) << "no history table named";

    direct.cdbfhistory = "tovar_hist";
    direct.cklhodnota = "tovar.doklad";
    direct.cpopiszmeny = "Zmena statusu opravy - P --> R";
    direct.zapishistzmeny();

    const Records rows = database.select("tovar_hist");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].get(history::kluc), "F0001");
    EXPECT_EQ(rows[0].get(history::username), "admin");
    EXPECT_EQ(rows[0].get(history::popis), "Zmena statusu opravy - P --> R");
    EXPECT_TRUE(rows[0].empty(history::zmeny) && rows[0].empty(history::dovody));
    if (on_server())
        EXPECT_FALSE(rows[0].empty(history::datum)) << "the server's time";
    else
        EXPECT_EQ(rows[0].get(history::datum), clock.now());
    EXPECT_THAT(stored("tovar", stav), ElementsAre("P", "P")) << "the table itself is untouched";

    database.create_table(
        {"stary_hist", {history::datum, history::username, history::kluc, history::zmeny}});
    direct.cdbfhistory = "stary_hist";
    direct.ctextzmeny = "Stav,P,R\r\n";
    direct.zapishistzmeny();
    EXPECT_THAT(stored("stary_hist", history::zmeny), ElementsAre("Stav,P,R\r\n"))
        << "an older table without a description or reasons";
}

TEST_P(Saving, RefusedDataAreToldAndDropped) {
    goods.last();
    // The record the cursor goes back to once the refused append is dropped, here that of F0002.
    host.nzaznam = goods.record();
    goods.append({{doklad, "F0001"}});
    EXPECT_FALSE(data.uloz());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Zápisom údajov by sa narušila jedinečnosť údajov v tabuľke (tovar) !"
                            "\r\rÚpravy záznamu nebudú uplatnené..."));
    EXPECT_FALSE(goods.has_changes());
    EXPECT_EQ(goods.get(doklad), "F0002");

    settings.set(e_jazyk, "EN");
    goods.set(doklad, "F0001");
    lines.append({{doklad, "nikde"}});
    // Both refusals happen before the dialogs are taken, so the list below has two messages in
    // this order: the duplicate F0001, then the line whose parent nikde does not exist.
    EXPECT_FALSE(data.uloz());
    EXPECT_FALSE(data.uloz("riadky"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Problem with unique ID, record won't saved !",
                                            Mentions("narušená referenčná integrita")));
    EXPECT_FALSE(lines.has_changes());
    EXPECT_EQ(database.count("tovar_hist"), 0);
}

TEST_P(Saving, AnotherUsersChangeFailsOnlyAServerSave) {
    goods.set(stav, "R");
    Workstation other{installation(), "jana"};
    other.database.update("tovar", {{stav, "K"}}, {});

    EXPECT_EQ(data.uloz(), !on_server());
    if (on_server()) {
        EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("zmenil iný používateľ")));
        EXPECT_EQ(goods.get(stav), "R");
        // With this flag uloz reports success without storing anything: both rows keep the other
        // user's K and the R stays pending.
        data.lzakulozview = true;
        EXPECT_TRUE(data.uloz());
        EXPECT_THAT(stored("tovar", stav), ElementsAre("K", "K"));
        data.lzakulozview = false;
        // With this flag the save that was refused above goes through and overwrites K in the
        // edited row, which ends in the same R, K as a local save.
        data.lulozlenjeden = true;
        EXPECT_TRUE(data.uloz());
    }
    EXPECT_THAT(stored("tovar", stav), ElementsAre("R", "K"));
}

TEST_P(Saving, AFailedHistoryRowLeavesTheSaveStanding) {
    database.drop_table("tovar_hist");
    goods.set(stav, "R");

    EXPECT_TRUE(data.uloz());

    EXPECT_THAT(stored("tovar", stav), ElementsAre("R", "P"));
    EXPECT_EQ(dialogs.take().size(), on_server() ? 0 : 1);
}

TEST_P(Saving, ASetIsStoredWholeEvenWhereTheCurrentRowIsUnchanged) {
    // zavreta is not open and tovar has blanks around it; the set is saved all the same, so names
    // are trimmed and closed aliases passed over.
    data.czoznamdbf = "zavreta, tovar ,riadky";
    goods.set(stav, "R");
    goods.next();
    lines.append({{doklad, "F0001"}, {cena, 5}});

    ASSERT_TRUE(data.ulozsada());

    EXPECT_THAT(stored("tovar", stav), ElementsAre("R", "P"));
    EXPECT_THAT(stored("tovar", stamps::uzivatel), ElementsAre("", ""));
    // tovar adds no row because its current record is unchanged; the new line is compared with a
    // blank record, hence the empty old doklad and the old price 0.
    EXPECT_THAT(stored("tovar_hist", history::zmeny), ElementsAre("Doklad,,F0001\r\nCena,0,5\r\n"));

    goods.set(stav, "K");
    // K is set before the move to the first row, so spatsada has to drop the changes of the whole
    // buffer, not just those of the current row.
    goods.first();
    data.spatsada();
    EXPECT_FALSE(goods.has_changes());
}

TEST_P(Saving, AFailedSetLeavesNoTrace) {
    data.czoznamdbf = "tovar,riadky";
    host.lcipridaj = true;
    goods.append({{doklad, "F0003"}});
    lines.append({{doklad, "nikde"}});

    EXPECT_FALSE(data.ulozsada());

    EXPECT_FALSE(data.lvysltransaction);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("referenčná integrita")));
    EXPECT_FALSE(goods.has_changes() || lines.has_changes());
    EXPECT_THAT(stored("tovar", doklad), ElementsAre("F0001", "F0002"));
    EXPECT_EQ(database.count("tovar_hist"), 0);
    EXPECT_EQ(host.confirmed, 0);
    EXPECT_FALSE(dialogs.notices.contains("Dáta boli uložené "));
}

class SavingOnAServer : public Saving {};
INSTANTIATE_TEST_SUITE_P(, SavingOnAServer, testing::Values(Engine::Server),
                         testing::PrintToStringParamName());

TEST_P(SavingOnAServer, ALostConnectionIsNoDuplicateKeyAndKeepsTheChanges) {
    goods.set(stav, "R");
    const auto server = Database::connect(test_server());
    const Sql allow("ALTER DATABASE " + delimited(database.name()) + " ALLOW_CONNECTIONS ");
    // Blocking new connections comes first, or the client could reconnect as soon as its session
    // ends. The block does not end running sessions, so these are terminated next, waiting up to
    // 5000 ms for each to be gone.
    server->execute(allow + "false");
    server->query({"SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ?",
                   {database.name()}});

    EXPECT_FALSE(data.uloz());

    EXPECT_THAT(dialogs.take(), ElementsAre(Not(Mentions("jedinečnosť"))));
    server->execute(allow + "true");
    EXPECT_TRUE(data.uloz());
    EXPECT_THAT(stored("tovar_hist", history::zmeny), ElementsAre("Stav,P,R\r\n"));
}

TEST_P(Saving, RevertingAsksFirst) {
    goods.set_buffering(Buffering::OptimisticRow);
    host.cuprava = true;
    EXPECT_TRUE(data.spat());
    EXPECT_FALSE(host.cuprava);
    EXPECT_THAT(dialogs.take(), IsEmpty());

    goods.append();
    EXPECT_FALSE(data.spat()) << "the default answer is No";
    EXPECT_TRUE(host.cuprava && goods.has_changes());

    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(data.spat());
    EXPECT_FALSE(host.cuprava || goods.has_changes());
    EXPECT_EQ(goods.get(doklad), "F0001");
}

TEST_P(Saving, RelatedViewsAreReadAfreshOnALocalCompany) {
    Cursor& view = workspace.open("tovar", {.alias = "zoznam"});
    view.last();
    data.czoznamview = "zoznam";
    goods.last();
    goods.set(stav, "R");

    ASSERT_TRUE(data.uloz());

    // The view keeps its place on F0002 in both runs; the local one shows the new R, while the
    // server one still has the P read earlier.
    EXPECT_EQ(view.get(doklad), "F0002");
    EXPECT_EQ(view.get(stav), on_server() ? "P" : "R");
}

TEST_P(Saving, EachAliasKeepsItsLatestUpdateId) {
    QStringList ids;
    for (const char* alias : {"partner", "partner", "PARTNER"}) {
        ASSERT_TRUE(data.zapisid_update(alias));
        ids << host.cid_update;
    }
    EXPECT_EQ(ids.removeDuplicates(), 0);
    // Three different ids leave two rows: the second id for partner replaced the first, while
    // PARTNER differs in case and has a row of its own.
    EXPECT_EQ(stored("updatetable", updatetable::id_update), ids.mid(1));
}

TEST_P(Saving, ANewKeyLiesInTheBlockAfterTheLargestOne) {
    database.create_table({"kluce", {{"primkey", types::number(12)}}});
    clock.pause(std::chrono::milliseconds(42));
    // The key is the start of the next block of a thousand plus the clock's milliseconds: an empty
    // table gives 1'001'000 + 42, and 1'234'567 below gives 1'235'000 + 42.
    EXPECT_EQ(data.zistiprimarnykluc("kluce"), 1'001'042);

    Cursor& keys = workspace.open("kluce", {.buffering = Buffering::None});
    keys.append({{"primkey", 1'234'567}});
    // The largest key is on a removed row and still counts, and the call has to leave the cursor's
    // setting for deleted rows as it was.
    keys.remove();
    keys.show_deleted(true);
    EXPECT_EQ(data.zistiprimarnykluc("kluce"), 1'235'042);
    EXPECT_TRUE(keys.shows_deleted());

    if (!on_server()) {
        EXPECT_THROW(data.zistiprimarnykluc("nikde"), NotFound);
        return;
    }
    EXPECT_EQ(data.zistiprimarnykluc("nikde"), std::nullopt);
    EXPECT_THAT(dialogs.take(), ElementsAre("chyba SQL"));
}

}  // namespace
}  // namespace ravik
