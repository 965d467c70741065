/*
 * Checks the accounting journal that Data builds for a document and merges into the stored one.
 * For the builders a test puts one VAT record into _vat, passes a JournalDocument to vytvordennik
 * for double entry or vytvorjdennik for single entry, and compares the lines left in the work
 * cursor named by xdennik, which vytvorxden has to create first. For the merge, vytvordenndokl
 * loads the current document's stored lines into that cursor, ulozpdennik carries the edits over
 * to the journal and adds it to czoznamdbf, and ulozsada stores the tables on that list.
 */
#include "data/data.h"
#include "schema/accounting.h"
#include "schema/books.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using namespace pdennik;

struct Line {
    QString ucet, suv_ucet;
    Decimal ma_dat, dal;
    QString nazov;
    friend bool operator==(const Line&, const Line&) = default;
    // gtest finds this by argument-dependent lookup and uses it to print a line readably when two
    // vectors differ.
    friend void PrintTo(const Line& line, std::ostream* out) {
        *out << (line.ucet + '/' + line.suv_ucet + ' ' + line.ma_dat.text() + ' ' +
                 line.dal.text() + ' ' + line.nazov)
                    .toStdString();
    }
};

const Column<QString> urc{"urc", types::text(1)};
// In these tests customer invoices take their VAT from the vdan columns and supplier invoices from
// the pdan ones. The 5 and 23 are part of the names only; the rate written in the line text comes
// from dph1 and dph2, so vdan23t is labelled 20%.
const Column<Decimal> pdan5t{"pdan5t", types::book_money}, pdan23t{"pdan23t", types::book_money},
    pdan5d{"pdan5d", types::book_money}, pdan23d{"pdan23d", types::book_money},
    vdan5t{"vdan5t", types::book_money}, vdan23t{"vdan23t", types::book_money};

class Journal : public CompanyTest {
protected:
    Journal() {
        data.dph1 = 5;
        data.dph2 = 20;
        data.xdph = "_vat";
        workspace.create(Table{"_vat", {urc, pdan5t, pdan23t, pdan5d, pdan23d, vdan5t, vdan23t}});
        data.vytvorxden();
    }

    void vat(const Record& row) {
        Cursor& record = workspace["_vat"];
        // The cursor must hold a single row, so that of the former case goes first; columns left
        // out of row stay blank and count as no VAT.
        record.clear();
        record.append(row);
    }
    /// The lines in the work cursor that stay.
    std::vector<Line> lines() {
        std::vector<Line> all;
        Cursor& work = workspace[data.xdennik];
        for (bool more = work.first(); more; more = work.next())
            all.push_back({work.get(ucet).trimmed(), work.get(suv_ucet).trimmed(), work.get(ma_dat),
                           work.get(dal), work.get(nazov)});
        return all;
    }
    JournalDocument customer(Decimal total) {
        return {.vstup = "ODB",
                .pcenacel = total,
                .pucet = "311",
                .psuvucet = "604",
                .pnazov = "Faktúra",
                .txtdatumzdpln = {2026, 3, 1}};
    }

    Data data{context};
};
ON_BOTH_ENGINES(Journal);

TEST_P(Journal, ACustomerInvoiceCreditsItsVatAtEachRate) {
    const std::string vat20 = "Daň z pridanej hodnoty - 20%";
    // The total is 120 in each case and the second line takes what the VAT leaves: 120 - 20 = 100,
    // 120 - 5 - 1 = 114, and 120 - 120 = 0, where the line is left out. A single-digit rate is
    // padded to two places, hence the two blanks before 5%.
    const struct {
        const char* name;
        Record vat;
        std::vector<Line> expected;
    } cases[] = {
        {"standard rate",
         {{vdan23t, 20_d}},
         {{"311", "604", 120_d, {}, "Faktúra"},
          {"604", "311", {}, 100_d, "Faktúra"},
          {"343", "311", {}, 20_d, vat20.c_str()}}},
        {"both rates, the reduced one written with a blank",
         {{vdan5t, 5_d}, {vdan23t, 1_d}},
         {{"311", "604", 120_d, {}, "Faktúra"},
          {"604", "311", {}, 114_d, "Faktúra"},
          {"343", "311", {}, 5_d, "Daň z pridanej hodnoty -  5%"},
          {"343", "311", {}, 1_d, vat20.c_str()}}},
        {"all of it VAT: the empty second line goes",
         {{vdan23t, 120_d}},
         {{"311", "604", 120_d, {}, "Faktúra"}, {"343", "311", {}, 120_d, vat20.c_str()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vat(c.vat);
        JournalDocument doc = customer(120_d);
        data.vytvordennik(doc);
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(Data::summadat(workspace[data.xdennik]), 120_d);
        EXPECT_EQ(Data::sumdal(workspace[data.xdennik]), 120_d);
    }
}

TEST_P(Journal, SingleEntryBooksGetTheTwoBaseLinesWithTheVatOfTheRecordAndNoRulesOfTheUnion) {
    JournalDocument supplier = customer(120_d);
    supplier.vstup = "DOD";
    supplier.pucet = "501";
    supplier.psuvucet = "321";
    const struct {
        const char* name;
        JournalDocument doc;
        Record vat;
        std::vector<Line> expected;
        // What the builder writes back to p_dan23. With urc E the amounts of pdan23t and pdan23d
        // add up, 20 + 7 = 27, and the base is 120 - 27 = 93; with H the 7 is left out and the
        // base is 120 - 20 = 100.
        Decimal vat_used;
    } cases[] = {
        {"customer",
         customer(120_d),
         {{vdan23t, 20_d}},
         {{"311", "604", 120_d, {}, "Faktúra"}, {"604", "311", {}, 100_d, "Faktúra"}},
         20_d},
        // An acquisition within the Union is no reason to drop the VAT here.
        {"supplier, import VAT added",
         supplier,
         {{urc, "E"}, {pdan23t, 20_d}, {pdan23d, 7_d}},
         {{"501", "321", 93_d, {}, "Faktúra"}, {"321", "501", {}, 120_d, "Faktúra"}},
         27_d},
        {"supplier, domestic VAT only",
         supplier,
         {{urc, "H"}, {pdan23t, 20_d}, {pdan23d, 7_d}},
         {{"501", "321", 100_d, {}, "Faktúra"}, {"321", "501", {}, 120_d, "Faktúra"}},
         20_d},
    };
    // A copy, as the cases are const and the builder writes to the document.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        vat(c.vat);
        c.doc.p_dan23pr = 1_d;  // Replacing amounts are for the double-entry builder only.
        data.vytvorjdennik(c.doc);
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(c.doc.p_dan23, c.vat_used);
    }

    // In a foreign currency the base leaves out the foreign VAT.
    JournalDocument abroad = customer(120_d);
    abroad.pdevcena = 12_d;
    abroad.p_dan23dev = 2_d;
    vat({{vdan23t, 20_d}});
    data.vytvorjdennik(abroad);
    // The first line keeps the whole 12 in foreign currency, the second gets 12 - 2 = 10.
    Cursor& work = workspace[data.xdennik];
    ASSERT_TRUE(work.first());
    EXPECT_EQ(work.get(dev_md), 12_d);
    ASSERT_TRUE(work.next());
    EXPECT_EQ(work.get(dev_d), 10_d);
}

TEST_P(Journal, AContraAccountWiderThanSixIsKeptWhole) {
    // The constructor has already made the work cursor with the earlier account width, so it is
    // closed here and made again once npmucet is raised to fit nine characters.
    workspace.close(data.xdennik);
    context.oapp.npmucet = 9;
    data.vytvorxden();
    vat({{vdan23t, 20_d}});
    JournalDocument doc = customer(120_d);
    doc.pucet = "311000123";
    doc.psuvucet = "604000456";
    data.vytvordennik(doc);
    const std::vector<Line> built = lines();
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].suv_ucet, "604000456");
    EXPECT_EQ(built[1].suv_ucet, "311000123");
    EXPECT_EQ(built[2].suv_ucet, "311000123");
}

TEST_P(Journal, ASupplierRetentionGoesToTheAccountOfItsTerm) {
    // 379 receives a retention due in more than a year, 325 one that is due sooner or has no date.
    settings.set(u_zdfud, "379");
    settings.set(u_zdfuk, "325");
    Cursor& invoice = workspace.create(Table{"_fakt",
                                             {{"zadrzne1", types::book_money},
                                              {"dat_splz1", types::date},
                                              {"zadrzne2", types::book_money},
                                              {"dat_splz2", types::date}}});
    data.xfakt = "_fakt";
    vat({{urc, "H"}, {pdan23t, 20_d}});
    // 400 days lie beyond a year and 200 within it. The supplier is credited with what is not held
    // back, 120 - 50 - 7 = 63, and with the 20 of VAT on the debit side both sides come to 120.
    const QDate today = clock.now().date();
    for (const auto& [days, account] : {std::pair{400, "379"}, {200, "325"}}) {
        invoice.clear();
        invoice.append({{Cell("zadrzne1", 50_d)},
                        {Cell("dat_splz1", today.addDays(days))},
                        {Cell("zadrzne2", 7_d)}});  // No due date: within a year as well.
        JournalDocument doc{.vstup = "DOD",
                            .pcenacel = 120_d,
                            .pucet = "518",
                            .psuvucet = "321",
                            .pnazov = "Dodávka",
                            .txtdatumzdpln = {2026, 3, 1}};
        data.vytvordennik(doc);
        EXPECT_EQ(lines(),
                  (std::vector<Line>{{"518", "321", 100_d, {}, "Dodávka"},
                                     {"321", "518", {}, 63_d, "Dodávka"},
                                     {account, "518", {}, 50_d, "Zádržné"},
                                     {"325", "518", {}, 7_d, "Zádržné"},
                                     {"343", "321", 20_d, {}, "Daň z pridanej hodnoty - 20%"}}))
            << days;
    }
}

TEST_P(Journal, TheRetentionOfTheCurrentDocumentsInvoiceIsLoaded) {
    settings.set(u_zdfud, "379");
    // DF1 gets an invoice with a retention; DF2 has none in the book, so loading it has to clear
    // what DF1 left behind, and the supplier is credited in full.
    database.insert(podbfakt::supplier_table,
                    {{podbfakt::pdoklad, "DF1"},
                     {podbfakt::zadrzne1, 50_d},
                     {podbfakt::dat_splz1, clock.now().date().addDays(400)}});
    for (const char* id : {"DF1", "DF2"})
        database.insert(doklady::table, {{doklady::pdoklad, id}});
    Cursor& documents = workspace.open(doklady::table);
    vat({{urc, "H"}, {pdan23t, 20_d}});
    JournalDocument doc{.vstup = "DOD",
                        .pcenacel = 120_d,
                        .pucet = "518",
                        .psuvucet = "321",
                        .pnazov = "Dodávka",
                        .txtdatumzdpln = {2026, 3, 1}};
    for (const char* id : {"DF1", "DF2"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(documents.find(doklady::pdoklad == id));
        ASSERT_TRUE(data.vytvorfadokl("DOD"));
        data.vytvordennik(doc);
        const bool retained = QString(id) == "DF1";
        std::vector<Line> expected{{"518", "321", 100_d, {}, "Dodávka"},
                                   {"321", "518", {}, retained ? 70_d : 120_d, "Dodávka"}};
        if (retained)
            expected.push_back({"379", "518", {}, 50_d, "Zádržné"});
        expected.push_back({"343", "321", 20_d, {}, "Daň z pridanej hodnoty - 20%"});
        EXPECT_EQ(lines(), expected);
    }
    // There is no customer's book: a blank row, with nothing kept back.
    ASSERT_TRUE(data.vytvorfadokl("ODB"));
    EXPECT_EQ(workspace[data.xfakt].count(), 1);
    EXPECT_EQ(workspace[data.xfakt].get(podbfakt::zadrzne1), 0_d);
}

TEST_P(Journal, AnExchangeDifferenceIsNegatedOnceForACustomerHoweverOftenItIsBuilt) {
    settings.set(u_kurzro, true);
    settings.set(u_kzisk, "663");
    settings.set(u_kstra, "563");
    vat({{vdan23t, 20_d}});
    JournalDocument doc = customer(120_d);
    doc.pdevcena = 4_d;
    // A customer's difference is kept negated, so 2 becomes -2, a loss for 563. The contra line
    // gets 120 - 20 + 2 = 102, and debit and credit both total 122.
    doc.nkurzrozdiel = 2_d;
    data.vytvordennik(doc);
    const std::vector<Line> built = lines();
    // The customer's line takes the loss on its credit side, and is balanced by its own pair.
    EXPECT_EQ(built, (std::vector<Line>{{"311", "604", 120_d, -2_d, "Faktúra"},
                                        {"604", "311", {}, 102_d, "Faktúra"},
                                        {"563", "311", 2_d, {}, "Kurzová strata"},
                                        {"311", "563", {}, 2_d, "Kurzová strata"},
                                        {"343", "311", {}, 20_d, "Daň z pridanej hodnoty - 20%"}}));

    JournalDocument again = customer(120_d);  // The form has no difference of its own.
    // The builder falls back on the -2 kept in data and must not negate it again, or the loss
    // would turn into a gain.
    data.vytvordennik(again);
    EXPECT_EQ(lines(), built);
    EXPECT_EQ(data.nkurzrozdiel, -2_d);

    settings.set(u_kurzro, false);
    data.vytvordennik(again);
    EXPECT_EQ(lines().size(), 3u) << "no exchange lines without the setting";
}

TEST_P(Journal, TheAccountsOfAnAcquisitionServeThatDocumentOnly) {
    settings.set(u_dpreu, true);
    settings.set(u_dezp2, "343.1");
    settings.set(u_dedp2, "343.2");
    vat({{urc, "E"}, {pdan23t, 20_d}});
    JournalDocument acquisition{.vstup = "DOD",
                                .pcenacel = 100_d,
                                .pucet = "504",
                                .psuvucet = "321",
                                .pnazov = "EU",
                                .txtdatumzdpln = {2026, 3, 1}};
    data.vytvordennik(acquisition);
    EXPECT_TRUE(data.ldpheu);
    EXPECT_EQ(data.cucetdph2, "343.1") << "readable after the call";
    EXPECT_THAT(lines(), testing::Contains(
                             Line{"343.1", "343.2", 20_d, {}, "Daň z pridanej hodnoty - 20%"}));

    // The accounts taken for the acquisition must not leak into the next document: cucetdph2 is
    // 343.1 at this point, and the domestic VAT still goes to 343.
    vat({{urc, "H"}, {pdan23t, 20_d}});
    JournalDocument domestic = acquisition;
    domestic.pcenacel = 120_d;
    data.vytvordennik(domestic);
    EXPECT_EQ(lines().back(), (Line{"343", "321", 20_d, {}, "Daň z pridanej hodnoty - 20%"}));

    data.vytvordennik(acquisition);
    // An account that the host sets after the call is kept, so the next build discards just the
    // value that the builder itself put there.
    data.cucetdph2 = "343.9";  // Set by the host since.
    data.vytvordennik(domestic);
    EXPECT_EQ(lines().back().ucet, "343.9");
}

TEST_P(Journal, AMergeDeletesChangesAndAppendsWithConsecutiveKeys) {
    clock.pause(std::chrono::milliseconds(7));
    // The largest stored key is 1'000'002, so with the clock at 7 milliseconds the first new one
    // is 1'001'000 + 7 = 1'001'007, and the next one is 1 higher.
    for (const auto& [key, text] : {std::pair{1'000'001, "zmazať"}, {1'000'002, "zmeniť"}})
        database.insert(table, {{primkey, key}, {pdennik::pdoklad, "D1"}, {nazov, text}});
    database.insert(doklady::table, {{doklady::pdoklad, "D1"}});
    // vytvordenndokl loads the lines of the current document, so D1 has to be the current row.
    workspace.open(doklady::table).first();
    data.vytvordenndokl();
    Cursor& work = workspace[data.xdennik];
    work.first();
    work.remove();
    work.next();
    work.set(nazov, "zmenené");
    // The line in the middle is removed before the merge and must take no key, or the last one
    // would get 1'001'009.
    for (const char* text : {"nový 1", "nový zmazaný", "nový 2"}) {
        work.append({{nazov, text}});
        if (QString(text).contains("zmazaný"))
            work.remove();
    }
    // pdennikx contains the journal's name, so a plain substring search would take pdennik as
    // already listed and ulozsada would skip it.
    data.czoznamdbf = "doklady,pdennikx";

    // The merge leaves its changes pending in the journal's cursor; they reach the table with
    // ulozsada, which is why the journal has to be on the list.
    ASSERT_TRUE(data.ulozpdennik());
    EXPECT_EQ(data.czoznamdbf, "doklady,pdennikx,pdennik") << "a whole item of the list";
    ASSERT_TRUE(data.ulozsada());

    QStringList stored;
    for (const Record& row : database.select(table, {}, "primkey"))
        stored << row.value(primkey).text() + ' ' + row.get(nazov) + ' ' +
                      row.get(pdennik::pdoklad);
    EXPECT_THAT(stored,
                ElementsAre("1000002 zmenené D1", "1001007 nový 1 D1", "1001008 nový 2 D1"));
}

TEST_P(Journal, AMergeIntoAnotherJournalPutsThatJournalOnTheSaveList) {
    database.insert(doklady::table, {{doklady::pdoklad, "S1"}});
    workspace.open(doklady::table).first();
    // Picks the journal for both the load and the merge, so it is set before either.
    data.pdennik = stock_table;
    data.vytvordenndokl();
    Cursor& work = workspace[data.xdennik];
    work.append({{nazov, "výdajka"}, {ma_dat, 10_d}});
    data.czoznamdbf = "doklady,pdennik";
    ASSERT_TRUE(data.ulozpdennik());
    EXPECT_EQ(data.czoznamdbf, "doklady,pdennik,s_dennik");
    ASSERT_TRUE(data.ulozsada());
    EXPECT_EQ(database.count(stock_table, pdennik::pdoklad == "S1"), 1);
    EXPECT_EQ(database.count(table), 0);

    work.clear();
    for (const char* list : {"s_dennik", "pdennik,s_dennik,doklady"}) {
        data.czoznamdbf = list;
        ASSERT_TRUE(data.ulozpdennik());
        EXPECT_EQ(data.czoznamdbf, list) << "already a whole item";
    }
}

TEST_P(Journal, AKeyThatCannotBeDrawnLeavesTheJournalAndTheListAlone) {
    database.insert(table, {{primkey, 1'000'001}, {pdennik::pdoklad, "D1"}, {nazov, "starý"}});
    database.insert(doklady::table, {{doklady::pdoklad, "D1"}});
    workspace.open(doklady::table).first();
    data.vytvordenndokl();
    Cursor& work = workspace[data.xdennik];
    work.first();
    work.set(nazov, "zmenený");
    work.append({{nazov, "nový"}});
    Cursor& journal = workspace.open(table, {.buffering = Buffering::OptimisticTable});
    data.czoznamdbf = "doklady";
    if (GetParam() != Engine::Server) {
        ASSERT_TRUE(data.ulozpdennik());
        return;
    }
    journal.append({{nazov, "iný doklad"}, {primkey, 2'000'001}});  // Another pending change.
    // With the table gone the key for the new line cannot be drawn; the merge has to stop without
    // reverting the whole journal buffer, which also holds the row of another document.
    database.drop_table(table);
    EXPECT_FALSE(data.ulozpdennik());
    EXPECT_TRUE(journal.has_changes()) << "another pending change stays";
    EXPECT_EQ(data.czoznamdbf, "doklady");
    EXPECT_THAT(dialogs.take(), ElementsAre("chyba SQL"));
}

}  // namespace
}  // namespace ravik
