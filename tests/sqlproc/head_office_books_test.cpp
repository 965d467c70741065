// Orders and accounting documents that a branch hands to its head office.

#include "head_office_fixture.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/web_exchange.h"

namespace ravik {
namespace {

// Fills the branch's books and orders for the tests below, which run an exchange by its code and
// compare both sides. Rows are compared as joined texts: "O11" from id_obj and real_ok is order O1
// with the mark 1, "O20" is O2 without it.
class HeadOfficeBooks : public HeadOfficeTest {
protected:
    /// The head office is the register's, reached on its own connection too.
    void register_head_office() {
        // Orders need two things that are set here: the settings with the head office's own login,
        // and a row of type "CEN" in the register of shops. Tests that leave this call out show
        // that no order goes without it.
        const ServerLogin login = test_server();
        settings.set(e_webiplink, login.server);
        settings.set(e_webid, peer_facts.caktfirma);
        settings.set(e_webuid, login.user);
        settings.set(e_webpwd, login.password);
        database.insert(s_esh_shops::table,
                        {{s_esh_shops::id_shop, "CEN1"}, {s_esh_shops::type_shop, "CEN"}});
    }
    // The number of notes is also the price, in the fourth decimal: two notes give 0.0002, none
    // gives 0.0000. A price rounded to fewer places on the way would therefore show. The blanks
    // around the text are expected to be gone at the head office.
    void add_order(const QString& id, const QStringList& notes) {
        database.insert(o_dokl::table, {{o_dokl::id_obj, id},
                                        {o_dokl::pr_vyd, "V"},
                                        {o_dokl::real_ok, 0},
                                        {o_dokl::text_, "  Text " + id + "  "},
                                        {o_dokl::pr_cena, Decimal::scaled(notes.size(), 4)}});
        for (const QString& note : notes)
            database.insert(o_polozky::table,
                            {{o_polozky::id_obj, id}, {o_polozky::poznpol, note}});
    }
    // Each document takes two keys in pdennik, the one given and the next, so callers space them:
    // F1 from 1 uses 1 and 2, F2 from 3 uses 3 and 4. The other tables get one row each, so a
    // table left out of the transfer is noticed.
    void add_book_document(const QString& id, qint64 first_key) {
        database.insert(doklady::table, {{doklady::pdoklad, id}, {doklady::blok, 0}});
        for (const qint64 key : {first_key, first_key + 1})
            database.insert(pdennik::table, {{pdennik::pdoklad, id}, {pdennik::primkey, key}});
        database.insert(pdph::table, {{pdph::pdoklad, id}, {pdph::primkey, first_key}});
        database.insert(podbfakt::table, {{podbfakt::pdoklad, id}});
        database.insert(doklady_obr::table, {{doklady_obr::kluc, id}});
    }
};

// O2 is the order that cannot be stored, O3 has no lines at all, and P1 is of another kind and
// must not go. A single bad order makes the run report failure but does not hold back the others.
TEST_F(HeadOfficeBooks, AnOrderArrivesWithAllItsLinesOrStaysToBeOfferedAgain) {
    register_head_office();
    // The check lets the line "dobrá" in and refuses "zlá", so O2 fails on one of its lines;
    // neither its head nor its good line may stay behind.
    peer.execute("ALTER TABLE o_polozky ADD CHECK (poznpol <> 'zlá')");
    add_order("O1", {"a", "b"});
    add_order("O2", {"dobrá", "zlá"});
    add_order("O3", {});
    database.insert(o_dokl::table, {{o_dokl::id_obj, "P1"}, {o_dokl::pr_vyd, "P"}});
    // The second run finds O1 and O3 marked and O2 still open. The same rows after it show that
    // marked orders are not sent twice and that the open one fails again without a trace.
    for (int run_number = 0; run_number < 2; ++run_number) {
        EXPECT_FALSE(run("OBJ")) << "one order could not be handed over";
        EXPECT_THAT(texts(peer, "o_dokl", "CONCAT('[', text, '] ', pr_cena)"),
                    ElementsAre("[Text O1] 0.0002", "[Text O3] 0.0000"));
        EXPECT_THAT(texts(peer, "o_polozky", "CONCAT(id_obj, poznpol)"), ElementsAre("O1a", "O1b"));
        // O3 is marked although it has no lines: an order without lines counts as handed over.
        EXPECT_THAT(texts(database, "o_dokl", "CONCAT(id_obj, real_ok)", "pr_vyd = 'V'"),
                    ElementsAre("O11", "O20", "O31"));
    }
    // The line is put right on the branch's side, while the check at the head office stays. O2
    // then goes with both lines, as its missing mark had kept it on offer.
    database.execute("UPDATE o_polozky SET poznpol = 'c' WHERE poznpol = 'zlá'");
    EXPECT_TRUE(run("OBJ"));
    EXPECT_THAT(texts(peer, "o_polozky", "CONCAT(id_obj, poznpol)"),
                ElementsAre("O1a", "O1b", "O2c", "O2dobrá"));
}

TEST_F(HeadOfficeBooks, AnOrderThePeerHoldsIsMarkedOnlyWhenItIsThisSidesOwn) {
    register_head_office();
    add_order("O1", {"a"});
    add_order("O2", {"b"});
    // O1 arrived whole before and lost only its mark; O2 is another branch's order of that number.
    peer.insert(o_dokl::table, {{o_dokl::id_obj, "O1"},
                                {o_dokl::pr_vyd, "V"},
                                {o_dokl::text_, "Text O1"},
                                {o_dokl::pr_cena, Decimal::scaled(1, 4)}});
    peer.insert(o_dokl::table, {{o_dokl::id_obj, "O2"}, {o_dokl::text_, "Iná pobočka"}});
    EXPECT_FALSE(run("OBJ"));
    EXPECT_THAT(texts(database, "o_dokl", "CONCAT(id_obj, real_ok)"), ElementsAre("O11", "O20"));
    EXPECT_THAT(texts(peer, "o_dokl", "CONCAT(id_obj, text)"),
                ElementsAre("O1Text O1", "O2Iná pobočka"));
    // The peer was given no lines, and none have come: O1 is recognised by its head and only
    // marked, not sent again.
    EXPECT_THAT(texts(peer, "o_polozky", "id_obj"), IsEmpty());
}

// The first run has no registered head office, and its failure leaves the order unmarked and so
// still on offer. The successful run in the middle is needed for the last part, because it leaves
// a connection open.
TEST_F(HeadOfficeBooks, WithoutTheHeadOfficesOwnConnectionNoOrderLeaves) {
    add_order("O1", {"a"});
    EXPECT_FALSE(run("OBJ"));
    EXPECT_THAT(texts(database, "o_dokl", "CONCAT(id_obj, real_ok)"), ElementsAre("O10"));
    register_head_office();
    ASSERT_TRUE(run("OBJ"));
    add_order("O2", {"b"});
    // The register's row is not asked for: the connection left behind reaches another database
    // than the one the caller names.
    exchange.sppripojcent = "XCEN";
    // The caller now names the branch's own database, while the open connection still leads to the
    // head office. O2 must go to neither, and stays unmarked.
    exchange.web_id = company.caktfirma;
    EXPECT_FALSE(run("OBJ"));
    EXPECT_THAT(texts(peer, "o_dokl", "id_obj"), ElementsAre("O1"));
    EXPECT_THAT(texts(database, "o_dokl", "CONCAT(id_obj, real_ok)"), ElementsAre("O11", "O20"));
}

TEST_F(HeadOfficeBooks, AccountingDocumentsGoUpWholeAndAreLockedOnce) {
    add_book_document("F1", 1);
    add_book_document("F2", 3);
    // The head office already has an F2 with a different content. It must keep that row, get no
    // lines for it, and the branch's F2 must stay unlocked with blok 0.
    peer.insert(doklady::table, {{doklady::pdoklad, "F2"}, {doklady::typobratu, "H"}});
    // The run succeeds although F2 is held back, and a second one changes nothing: F1 is locked by
    // then and is not sent again.
    for (int run_number = 0; run_number < 2; ++run_number) {
        ASSERT_TRUE(run("UCT"));
        EXPECT_THAT(texts(peer, "doklady", "CONCAT(pdoklad, typobratu)"), ElementsAre("F1", "F2H"));
        EXPECT_THAT(texts(peer, "pdennik", "CONCAT(pdoklad, primkey)"), ElementsAre("F11", "F12"));
        for (const char* table : {"pdph", "podbfakt"})
            EXPECT_THAT(texts(peer, table, "pdoklad"), ElementsAre("F1")) << table;
        EXPECT_THAT(texts(peer, "doklady_obr", "kluc"), ElementsAre("F1"));
        EXPECT_THAT(texts(database, "doklady", "CONCAT(pdoklad, blok)"), ElementsAre("F11", "F20"));
    }
}

// The documents of one run stand or fall together, in contrast to orders: F1 alone would fit, yet
// it must not stay when F22 fails.
TEST_F(HeadOfficeBooks, AFailedBatchLeavesTheHeadOfficeWithoutAnyOfTheDocumentAndNothingLocked) {
    // Two characters are enough for "F1" but not for "F22", so the transfer breaks on podbfakt
    // only, and rows that had gone into the other tables must be taken back.
    peer.execute("ALTER TABLE podbfakt ALTER COLUMN pdoklad TYPE varchar(2)");
    add_book_document("F1", 1);
    add_book_document("F22", 3);
    EXPECT_FALSE(run("UCT"));
    for (const char* table : {"doklady", "pdennik", "pdph", "podbfakt", "doklady_obr"})
        EXPECT_THAT(texts(peer, table, "1"), IsEmpty()) << table;
    // Both documents keep blok 0, "F220" being F22 with 0, so a later run can offer them again.
    EXPECT_THAT(texts(database, "doklady", "CONCAT(pdoklad, blok)"), ElementsAre("F10", "F220"));
}

}  // namespace
}  // namespace ravik
