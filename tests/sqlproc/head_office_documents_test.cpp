/*
 * Runs exchanges of stock documents between two companies on one server and compares what both
 * databases hold afterwards. The tests seed `database` and `peer`, call run() with an operation
 * code and read the documents and lines back as sorted texts. The code, the head-office flag and
 * exchange.sklad together decide which side sends and which documents qualify. A repeated run must
 * add nothing, and a failed batch must leave neither copies nor flags behind.
 */
#include "head_office_fixture.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class HeadOfficeDocuments : public HeadOfficeTest {
protected:
    HeadOfficeDocuments() {
        // The warehouses "1" and "2" of both companies.
        for (Database* side : {&database, &peer})
            for (const char* stock : {"stav1", "stav2"})
                side->add_column(druh_skl::table, Field{stock, types::quantity});
    }

    /// Each document as id, kind, warehouse, other warehouse, movement, flag and lock.
    static QStringList documents(Database& side) {
        // "R2 R 1>3 k e1 b0" reads as transfer R2 from warehouse 1 to 3, without a movement,
        // flagged as sent and not locked. Blank cells leave their label standing, so a value that
        // appears unexpectedly breaks the match.
        return texts(side, "skl_dokl",
                     "CONCAT(id_dl, ' ', pr_vyd, ' ', sklad, '>', csklad, ' k', druh_poh, ' e', "
                     "export, ' b', blok)");
    }
    /// Each line as document, key, kind and other warehouse.
    static QStringList lines(Database& side) {
        return texts(side, "skl_poh", "CONCAT(id_dl, ' ', kluc, ' ', pr_vyd, ' >', csklad)");
    }
};

TEST_F(HeadOfficeDocuments, IssueNotesOfEveryWarehouseGoUpOnceWithTheirLines) {
    // D1 and D2 are unsent issue notes and go up whatever their warehouse. D3 is a receipt, D4
    // already carries the flag and D5 has a namesake at the peer, so these three stay behind.
    add_document(database, "D1", {{skl_dokl::sklad, "1"}, {skl_dokl::csklad, "9"}}, "VV");
    add_document(database, "D2", {{skl_dokl::sklad, "2"}});
    add_document(database, "D3", {{skl_dokl::pr_vyd, "P"}});
    add_document(database, "D4", {{skl_dokl::export_, 1}});
    add_document(database, "D5", {{skl_dokl::partner, "B"}});
    // The empty string gives the peer's D5 no lines, so a line copied from the branch's D5 would
    // show up in lines(peer).
    add_document(peer, "D5", {{skl_dokl::partner, "H"}}, "");
    ASSERT_TRUE(run("VYD"));
    // The copies arrive locked, and D1 loses its other warehouse 9 on the way.
    EXPECT_THAT(documents(peer),
                ElementsAre("D1 V 1> k e0 b1", "D2 V 2> k e0 b1", "D5 V > k e0 b0"));
    EXPECT_THAT(lines(peer), ElementsAre("D1 D11 V >", "D1 D12 V >", "D2 D21 V >"));
    EXPECT_THAT(texts(peer, "skl_dokl", "partner", "id_dl = 'D5'"), ElementsAre("H"))
        << "what the head office holds stays as it is";
    // The flag follows the id directly: "D11" is D1 with flag 1, not the line of that key. D5
    // stays at 0 because it was not copied.
    EXPECT_THAT(texts(database, "skl_dokl", "CONCAT(id_dl, export)"),
                ElementsAre("D11", "D21", "D30", "D41", "D50"));
    ASSERT_TRUE(run("VYD"));
    EXPECT_EQ(lines(peer).size(), 3) << "a second run copies nothing";
}

TEST_F(HeadOfficeDocuments, TheHeadOfficeSynchronisesOneBranchWarehouseBothWays) {
    exchange.sklad = "1";
    add_document(peer, "V1", {{skl_dokl::sklad, "1"}});
    add_document(peer, "V2", {{skl_dokl::sklad, "2"}});
    // R1 brings goods into warehouse 1, so the branch gets it as a receipt with movement 01 and
    // just its P line, R12. R2 takes goods out, so it becomes an issue note with movement 05 and
    // the V line, R21.
    add_document(database, "R1",
                 {{skl_dokl::pr_vyd, "R"}, {skl_dokl::sklad, "2"}, {skl_dokl::csklad, "1"}}, "VP");
    add_document(database, "R2",
                 {{skl_dokl::pr_vyd, "R"}, {skl_dokl::sklad, "1"}, {skl_dokl::csklad, "3"}}, "VP");
    add_document(database, "P9", {{skl_dokl::pr_vyd, "P"}, {skl_dokl::sklad, "1"}});
    ASSERT_TRUE(run("SYP", true));
    EXPECT_THAT(documents(peer), ElementsAre("R1 P 1> k01 e0 b1", "R2 V 1> k05 e0 b1",
                                             "V1 V 1> k e0 b0", "V2 V 2> k e0 b0"))
        << "transfers arrive as a receipt and an issue note of the warehouse";
    EXPECT_THAT(lines(peer), ElementsAre("R1 R12 P >", "R2 R21 V >", "V1 V11 V >", "V2 V21 V >"));
    // V1 comes up with flag 1 and a lock, while the peer's original keeps flag 0. The second run
    // must therefore leave V1 alone although its sender still shows it as unsent.
    EXPECT_THAT(documents(database), ElementsAre("P9 P 1> k e0 b0", "R1 R 2>1 k e1 b0",
                                                 "R2 R 1>3 k e1 b0", "V1 V 1> k e1 b1"));
    ASSERT_TRUE(run("SYP", true));
    // Six lines are two each of R1 and R2 and one each of P9 and V1.
    EXPECT_EQ(lines(database).size(), 6) << "a second run copies nothing";
    EXPECT_EQ(lines(peer).size(), 4);
}

TEST_F(HeadOfficeDocuments, TheBranchTakesWhatTheHeadOfficeRecordedForItsWarehouse) {
    exchange.sklad = "1";
    add_document(peer, "P1", {{skl_dokl::pr_vyd, "P"}, {skl_dokl::sklad, "1"}}, "PP");
    add_document(peer, "P2", {{skl_dokl::pr_vyd, "P"}, {skl_dokl::sklad, "2"}}, "P");
    add_document(peer, "P3", {{skl_dokl::pr_vyd, "P"}}, "P");
    // The transfer into warehouse 1 comes down as a receipt with its P line, next to the plain
    // receipt P1. P2 belongs to warehouse 2 and P3 to none, so both keep flag 0.
    add_document(peer, "R1",
                 {{skl_dokl::pr_vyd, "R"}, {skl_dokl::sklad, "2"}, {skl_dokl::csklad, "1"}}, "VP");
    ASSERT_TRUE(run("SYN"));
    EXPECT_THAT(documents(database), ElementsAre("P1 P 1> k e0 b1", "R1 P 1> k01 e0 b1"));
    EXPECT_THAT(lines(database), ElementsAre("P1 P11 P >", "P1 P12 P >", "R1 R12 P >"));
    EXPECT_THAT(texts(peer, "skl_dokl", "CONCAT(id_dl, export)"),
                ElementsAre("P11", "P20", "P30", "R11"));
    exchange.sklad = " ";
    ASSERT_TRUE(run("SYN"));
    EXPECT_THAT(texts(database, "skl_dokl", "id_dl"), ElementsAre("P1", "P3", "R1"))
        << "a blank warehouse takes the documents of the blank one";
    // Neither company has a stav5 column, so the operation refuses the warehouse and reports the
    // failure as well.
    exchange.sklad = "5";
    EXPECT_FALSE(run("SYN"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Sklad pobočky 5 nie je medzi skladmi firmy.",
                                            Mentions("Pri komunikácii sa vyskytol problém")));
}

TEST_F(HeadOfficeDocuments, AFullExchangeGoesBothWaysWithPricesAndImages) {
    // Without the flag this side plays the head office here.
    add_document(database, "H1",
                 {{skl_dokl::pr_vyd, "R"}, {skl_dokl::sklad, "1"}, {skl_dokl::csklad, "2"}}, "VP");
    // H2 is already flagged, so it must not reach the peer, whereas H1 goes with both its lines
    // and its skl_pnc row.
    add_document(database, "H2", {{skl_dokl::export_, 1}});
    database.insert(skl_pnc::table, {{skl_pnc::id_dl, "H1"}, {skl_pnc::kluc, "H11"}});
    add_document(peer, "B1", {{skl_dokl::sklad, "2"}});
    database.insert(skl_dokl_obr::table, {{skl_dokl_obr::kluc, "OH"}});
    peer.insert(skl_dokl_obr::table, {{skl_dokl_obr::kluc, "OB"}});
    ASSERT_TRUE(run("SFA"));
    // Unlike the exchange for one warehouse, this one leaves H1 a transfer of kind R, with its V
    // and P lines.
    EXPECT_THAT(documents(peer), ElementsAre("B1 V 2> k e0 b0", "H1 R 1>2 k e0 b1"))
        << "the other warehouse of a transfer survives";
    EXPECT_THAT(documents(database),
                ElementsAre("B1 V 2> k e1 b1", "H1 R 1>2 k e1 b0", "H2 V > k e1 b0"));
    EXPECT_THAT(lines(peer), ElementsAre("B1 B11 V >", "H1 H11 V >2", "H1 H12 P >2"));
    EXPECT_THAT(texts(peer, "skl_pnc", "kluc"), ElementsAre("H11"));
    EXPECT_THAT(texts(peer, "skl_dokl_obr", "kluc"), ElementsAre("OB", "OH"));
    EXPECT_THAT(texts(database, "skl_dokl_obr", "kluc"), ElementsAre("OB", "OH"));
    ASSERT_TRUE(run("SFA"));
    EXPECT_EQ(lines(peer).size(), 3) << "a second run copies nothing";
    // Four lines are two of H1 and one each of H2 and B1.
    EXPECT_EQ(lines(database).size(), 4);
    EXPECT_EQ(texts(peer, "skl_pnc", "kluc").size(), 1);
}

TEST_F(HeadOfficeDocuments, ABatchThatFailsHalfWayLeavesNoDocumentWithoutItsLinesAndNoFlag) {
    // The head office keeps partners of a narrower code than the branch.
    peer.execute("ALTER TABLE skl_dokl ALTER COLUMN partner TYPE varchar(3)");
    // P1 fits the three characters and P12345 does not. D1 could be copied on its own, so its
    // absence at the peer shows that the batch is undone as a whole.
    add_document(database, "D1", {{skl_dokl::partner, "P1"}}, "VV");
    add_document(database, "D2", {{skl_dokl::partner, "P12345"}}, "V");
    exchange.web_lbatch = false;
    EXPECT_FALSE(run("VYD"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Pri komunikácii sa vyskytol problém")));
    EXPECT_THAT(documents(peer), IsEmpty());
    EXPECT_THAT(lines(peer), IsEmpty());
    EXPECT_THAT(texts(database, "skl_dokl", "CONCAT(id_dl, export)"), ElementsAre("D10", "D20"));
}

}  // namespace
}  // namespace ravik
