/*
 * Turns handed-over postings into journal lines and document records, and checks amounts, keys,
 * marks and what a failure leaves behind. A case puts rows into predpis, either as a working table
 * through hand_over() or in the stored table through store_postings(), sets up Data and calls
 * vytvordenine(). The results are then read back from the database in id_riadok order. Later cases
 * let a second workstation or a killed process interfere while a posting runs.
 */
#include "data/data.h"
#include "schema/books.h"
#include "schema/stock.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

namespace ravik {
namespace {

// One journal line reduced to the columns compared here. The order of the fields matters, because
// the expected lines are written as plain lists of values.
struct Line {
    QString ucet, suv_ucet;
    Decimal ma_dat, dal;
    QString nazov;
    friend bool operator==(const Line&, const Line&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the lines that
    // differ.
    friend void PrintTo(const Line& line, std::ostream* out) {
        *out << (line.ucet + '/' + line.suv_ucet + ' ' + line.ma_dat.text() + ' ' +
                 line.dal.text() + ' ' + line.nazov)
                    .toStdString();
    }
};

struct Posting {
    QString document, kind;
    Decimal suma;
    // Zero stands for no key, and the posting then assigns a new one.
    qint64 primkey = 0;
};

class Posting_ : public CompanyTest {
protected:
    // Each case starts with the clock moved on by the same amount, and the new keys expected below
    // start at 1001042.
    Posting_() { clock.pause(std::chrono::milliseconds(42)); }

    // Gives row n the accounts 50n and 11n and the title "riadok n", so that each journal line can
    // be traced to its posting. A braced list is evaluated from left to right, so the fields after
    // ++n see the new value.
    void hand_over(const std::vector<Posting>& postings) {
        Cursor& rows = workspace.create(database.structure(predpis::table));
        int n = 0;
        for (const Posting& posting : postings)
            rows.append({{predpis::pdoklad, posting.document},
                         {predpis::pr_vyd, posting.kind},
                         {predpis::suma, posting.suma},
                         {predpis::ucet, "50" + QString::number(++n)},
                         {predpis::suv_ucet, "11" + QString::number(n)},
                         {predpis::nazov, "riadok " + QString::number(n)},
                         {predpis::primkey, posting.primkey},
                         {predpis::stredisko, "S1"}});
    }
    std::vector<Line> lines(const QString& journal = pdennik::stock_table) {
        std::vector<Line> all;
        for (const Record& row : database.select(journal, {}, "id_riadok"))
            all.push_back({row.get(pdennik::ucet), row.get(pdennik::suv_ucet),
                           row.get(pdennik::ma_dat), row.get(pdennik::dal),
                           row.get(pdennik::nazov)});
        return all;
    }
    QStringList column(const QString& table, const ColumnInfo& which) {
        QStringList texts;
        for (const Record& row : database.select(table, {}, "id_riadok"))
            texts << row.value(which).text();
        return texts;
    }

    Data data{context};
};
ON_BOTH_ENGINES(Posting_);

// Each posting yields two mirrored lines. With summing on, a run of several rows gets one total
// line first, on the accounts of its first row, and then one line per row: 60 against 10, 20 and
// 30. A receipt has its total in ma_dat, an issue in dal.
TEST_P(Posting_, EachKindOfStockDocumentPostsAsTheSettingSays) {
    const std::vector<Posting> receipt{{"P1", "P", 10_d}, {"P1", "P", 20_d}, {"P1", "P", 30_d}};
    const struct {
        const char* name;
        bool summed;
        std::vector<Posting> postings;
        std::vector<Line> expected;
    } cases[] = {
        {"summed receipt",
         true,
         receipt,
         {{"501", "111", 60_d, {}, "Príjem do skladu"},
          {"111", "501", {}, 10_d, "riadok 1"},
          {"112", "502", {}, 20_d, "riadok 2"},
          {"113", "503", {}, 30_d, "riadok 3"}}},
        {"receipt line by line",
         false,
         receipt,
         {{"501", "111", 10_d, {}, "riadok 1"},
          {"111", "501", {}, 10_d, "riadok 1"},
          {"502", "112", 20_d, {}, "riadok 2"},
          {"112", "502", {}, 20_d, "riadok 2"},
          {"503", "113", 30_d, {}, "riadok 3"},
          {"113", "503", {}, 30_d, "riadok 3"}}},
        // A first row as large as the whole once posted it alone, and the rest unbalanced.
        {"summed issue of 10 and 0",
         true,
         {{"V1", "V", 10_d}, {"V1", "V", 0_d}},
         {{"111", "501", {}, 10_d, "Výdaj zo skladu"},
          {"501", "111", 10_d, {}, "riadok 1"},
          {"502", "112", {}, {}, "riadok 2"}}},
        {"a summed document of one row is no split",
         true,
         {{"R1", "R", 5_d}},
         {{"501", "111", 5_d, {}, "riadok 1"}, {"111", "501", {}, 5_d, "riadok 1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same Data and tables serve all cases, so the lines and documents of the previous one
        // have to go first.
        database.clear(pdennik::stock_table);
        database.clear(doklady::table);
        data.pdennik = pdennik::stock_table;
        data.lsumvydaj = c.summed;
        hand_over(c.postings);
        ASSERT_TRUE(data.vytvordenine()) << dialogs.take().join('|').toStdString();
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(column(doklady::table, doklady::typobratu).size(), 1);
    }
    // Only the last case is still in the table. Its kind R forms the end of IDSR, as V and P do
    // for the other stock documents.
    EXPECT_THAT(column(doklady::table, doklady::typobratu), ElementsAre("IDSR"));
}

// A run is a stretch of neighbouring rows of the same document. D1 comes as 10 and 5, then again
// as 1 after D2, so three runs give 3, 2 and 2 lines. Each side adds up to 15 + 7 + 1 = 23. D1 is
// still recorded as one document, and D3, which has no postings, stays unmarked.
TEST_P(Posting_, RunsOfOneDocumentBalanceEachAndTheStockDocumentsAreMarked) {
    for (const char* id : {"D1", "D2", "D3"})
        database.insert(skl_dokl::table, {{skl_dokl::id_dl, id}});
    data.pdennik = pdennik::stock_table;
    data.lsumvydaj = true;
    hand_over({{"D1", "V", 10_d}, {"D1", "V", 5_d}, {"D2", "P", 7_d}, {"D1", "V", 1_d}});

    ASSERT_TRUE(data.vytvordenine()) << dialogs.take().join('|').toStdString();

    Decimal debit, credit;
    for (const Line& line : lines())
        debit = debit + line.ma_dat, credit = credit + line.dal;
    EXPECT_EQ(debit, 23_d);
    EXPECT_EQ(credit, 23_d);
    EXPECT_EQ(lines().size(), 3u + 2u + 2u);
    EXPECT_THAT(column(doklady::table, doklady::pdoklad), ElementsAre("D1", "D2"));
    EXPECT_THAT(column(doklady::table, doklady::typobratu), ElementsAre("IDSV", "IDSP"));
    EXPECT_THAT(column(skl_dokl::table, skl_dokl::zauct), ElementsAre(".T.", ".T.", ".F."));
    EXPECT_THAT(column(pdennik::stock_table, pdennik::stredisko), testing::Each(testing::Eq("S1")));
}

// The first line of a pair keeps the key its posting carries and the second gets a new one. H0 has
// 1001043 and 1001042; the next new key is 1001044, because 1001043 is in use. 5000 is taken by
// the old row and zero is no key, so those two pairs get new keys for both lines.
TEST_P(Posting_, LinesKeepTheirKeysUnlessTheyAreZeroOrTaken) {
    database.insert(pdennik::table, {{pdennik::primkey, 5'000}, {pdennik::pdoklad, "STARY"}});
    // The key carried by H0 lies where the new keys count on: they pass over it.
    hand_over({{"H0", "H", 4_d, 1'001'043},
               {"H1", "H", 1_d, 7'000},
               {"H1", "H", 2_d, 5'000},
               {"H2", "P", 3_d, 0}});

    ASSERT_TRUE(data.vytvordenine()) << dialogs.take().join('|').toStdString();

    EXPECT_THAT(column(pdennik::table, pdennik::primkey),
                ElementsAre("5000", "1001043", "1001042", "7000", "1001044", "1001045", "1001046",
                            "1001047", "1001048"));
    EXPECT_THAT(column(doklady::table, doklady::typobratu), ElementsAre("IDIM", "IDIM", "IDIM"))
        << "only the stock journal knows kinds of stock documents";
}

// The long run must not be cut, or it would get more than one total line. It gives 1 + 2001 lines
// and the two single rows give two each. Both sides come to 2001 + 7 + 3 = 2011.
TEST_P(Posting_, AnyNumberOfPostingsGoInBatchesThatKeepEachRunAndEachDocumentWhole) {
    data.lsumvydaj = true;
    // One run longer than a batch, then a document that comes back in a later one with a key
    // that a new line of the first batch took.
    std::vector<Posting> postings(2'001, {"D1", "V", 1_d});
    postings.push_back({"D2", "P", 7_d});
    postings.push_back({"D1", "V", 3_d, 1'001'043});
    hand_over(postings);

    ASSERT_TRUE(data.vytvordenine()) << dialogs.take().join('|').toStdString();

    const std::vector<Line> all = lines(pdennik::table);
    ASSERT_EQ(all.size(), 1u + 2'001u + 2u + 2u);
    EXPECT_EQ(all.front().dal, 2'001_d) << "the long run is summed into one line";
    Decimal debit, credit;
    for (const Line& line : all)
        debit = debit + line.ma_dat, credit = credit + line.dal;
    EXPECT_EQ(debit, 2'011_d);
    EXPECT_EQ(credit, 2'011_d);
    // D1 appears in two batches but is recorded once.
    EXPECT_THAT(column(doklady::table, doklady::pdoklad), ElementsAre("D1", "D2"));
    const QStringList keys = column(pdennik::table, pdennik::primkey);
    EXPECT_EQ(QSet(keys.begin(), keys.end()).size(), keys.size()) << "no key is taken twice";
    // Counts postings, 2001 + 1 + 1, and not the lines made from them.
    EXPECT_EQ(data.posted, 2'003);
}

// The two rows of VELKY would sum to 199999999999.98, which is refused. The document before it is
// in order, yet its lines, its record and its mark must be undone as well.
TEST_P(Posting_, ARefusedAmountNamesItsDocumentAndLeavesEverythingAsItWas) {
    database.insert(skl_dokl::table, {{skl_dokl::id_dl, "OK"}});
    data.pdennik = pdennik::stock_table;
    data.lsumvydaj = true;
    const Decimal most = 99999999999.99_d;
    hand_over({{"OK", "P", 1_d}, {"VELKY", "P", most}, {"VELKY", "P", most}});

    EXPECT_FALSE(data.vytvordenine());

    const QStringList messages = dialogs.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Doklad VELKY: ")) << messages[0].toStdString();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(database.count(doklady::table), 0);
    EXPECT_THAT(column(skl_dokl::table, skl_dokl::zauct), ElementsAre(".F."));
}

// No hand_over() here, so there is no table of postings at all. That is a failure with a notice,
// unlike a table that is merely empty, for which posting succeeds.
TEST_P(Posting_, WithoutPostingsItSaysSo) {
    EXPECT_FALSE(data.vytvordenine());
    EXPECT_THAT(dialogs.notices, testing::Contains("Chýba tabuľka predpisov !"));
    EXPECT_EQ(dialogs.notice_shown, "Chýba tabuľka predpisov !") << "it stays to be read";
}

/// Postings handed over in the stored table, as the modules that prepare them leave them.
void store_postings(Database& database, const QStringList& documents) {
    for (const QString& document : documents)
        database.insert(predpis::table, {{predpis::pdoklad, document},
                                         {predpis::pr_vyd, "P"},
                                         {predpis::suma, 5_d},
                                         {predpis::ucet, "132"},
                                         {predpis::suv_ucet, "321"}});
}

TEST_P(Posting_, AStoredPostingTakesExactlyTheRowsItReadAndNoneAddedMeanwhile) {
    store_postings(database, {"A1", "A2"});
    // Somebody hands over another document once the posting has read what it posts.
    struct Racing : Progress {
        void changed() override {
            // At position 0 the rows to be posted have been read but none is done yet, which is
            // when a late arrival could be mistaken for one of them.
            if (state().running && state().position == 0)
                store_postings(*other, {"B1"});
        }
        Database* other = nullptr;
    } racing;
    Workstation importing{installation(), "jana"};
    racing.other = &importing.database;
    // The same context as the fixture's, except that progress reports go to racing.
    const Context raced{oapp, workspace, settings, clock, dialogs, racing};
    Data posting(raced);
    // Removes the posted rows from the stored table. It has to go by the rows read and not empty
    // the table, or B1 would be lost unposted.
    posting.erase_posted = true;
    workspace.open(predpis::table, {.buffering = Buffering::None});

    ASSERT_TRUE(posting.vytvordenine()) << dialogs.take().join('|').toStdString();

    EXPECT_EQ(posting.posted, 2);
    EXPECT_THAT(column(doklady::table, doklady::pdoklad), ElementsAre("A1", "A2"));
    EXPECT_THAT(column(predpis::table, predpis::pdoklad), ElementsAre("B1"))
        << "what came meanwhile waits for the next posting";
}

// The child process reports ready at the chosen moment and then sleeps, so the kill hits a known
// point. Removing the postings and writing their lines belong to one commit: either 3 rows wait
// and nothing is posted, or none wait and there are 3 documents with 6 lines.
TEST_P(Posting_, APostingKilledAtItsCommitLeavesItsRowsEitherAllWaitingOrAllPosted) {
    const struct {
        const char* name;
        bool after_commit;
    } cases[] = {{"killed before the commit", false}, {"killed right after it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {predpis::table, doklady::table, pdennik::table})
            database.clear(table);
        store_postings(database, {"K1", "K2", "K3"});
        ChildProcess posting([&](const auto& ready) {
            Workstation station{installation()};
            // A local class cannot use the variables of the function around it, so both values are
            // handed over as members.
            struct AtTheLastRow : Progress {
                void changed() override {
                    // The last row is done, but vytvordenine() has not returned. Without the check
                    // of total, a report of 0 out of 0 would already match.
                    if (!after_commit && state().total > 0 && state().position == state().total) {
                        ready();
                        ChildProcess::sleep_for_ever();
                    }
                }
                std::function<void()> ready;
                bool after_commit = false;
            } at_the_last_row;
            at_the_last_row.ready = ready;
            at_the_last_row.after_commit = c.after_commit;
            const Context halting{station.oapp,  station.workspace, station.settings,
                                  station.clock, station.dialogs,   at_the_last_row};
            Data theirs(halting);
            theirs.erase_posted = true;
            station.workspace.open(predpis::table, {.buffering = Buffering::None});
            // A failed posting must end the child with its messages instead of letting it report
            // ready.
            if (!theirs.vytvordenine())
                throw Error(station.dialogs.take().join('|'));
            ready();
            ChildProcess::sleep_for_ever();
        });
        ASSERT_TRUE(posting.wait_until_ready());
        posting.kill();

        const qint64 waiting = database.count(predpis::table);
        EXPECT_EQ(waiting, c.after_commit ? 0 : 3);
        EXPECT_EQ(database.count(doklady::table), 3 - waiting);
        EXPECT_EQ(database.count(pdennik::table), 2 * (3 - waiting));
        // The next posting takes what waits, and finds nothing posted twice in its way.
        workspace.close(predpis::table);
        // Opened anew, because the table was changed by another process. After a completed commit
        // it is empty, and posting nothing still has to succeed.
        workspace.open(predpis::table, {.buffering = Buffering::None});
        data.erase_posted = true;
        ASSERT_TRUE(data.vytvordenine()) << dialogs.take().join('|').toStdString();
        workspace.close(predpis::table);
        EXPECT_EQ(database.count(predpis::table), 0);
        EXPECT_EQ(database.count(doklady::table), 3);
    }
}

}  // namespace
}  // namespace ravik
