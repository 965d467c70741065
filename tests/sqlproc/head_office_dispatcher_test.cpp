/*
 * Checks what surrounds the single transfers of the head-office exchange: which outcome a run
 * returns, which messages the user sees, how two runs with one peer exclude each other, and how
 * the connection to the peer is made and renewed. The tests change the link's fields or the peer's
 * tables, start a run by its code, and compare the result with the messages collected in
 * `dialogs`. The exchange object is kept from run to run, so a field set for one call stays in
 * force for the next.
 */
#include "head_office_fixture.h"
#include "schema/stock.h"
#include "schema/web_exchange.h"

namespace ravik {
namespace {

class HeadOfficeDispatcher : public HeadOfficeTest {
protected:
    // Returns the messages as "text / title" and empties the list in the same step, so each call
    // shows only what came since the last one.
    QStringList shown() {
        QStringList texts;
        for (const Message& message : std::exchange(dialogs.messages, {}))
            texts << message.text + " / " + message.title;
        return texts;
    }
};

// Covers the mix of outcome and batch mode. Success is told only outside batch mode, a failed
// first transfer in both modes, and a failed follow-up makes the run return false but is told only
// outside batch mode.
TEST_F(HeadOfficeDispatcher, TellsTheOutcomeAndCountsAFailedFollowUpAsAFailure) {
    const QString failed =
        "Pri komunikácii sa vyskytol problém, aktualizácia neprebehla / Komunikácia s centrálou";
    peer.insert(druh_skl::table, {{druh_skl::skl_cislo, "K1"}});
    struct Case {
        const char* cco;
        bool batch;
        bool outcome;
        QStringList shown;
    };
    // The lower-case "kar" has to work like "KAR". The unknown code runs in batch mode and is told
    // all the same.
    const Case before[] = {
        {"kar",
         false,
         true,
         {"Skladové karty a skupiny boli úspešne zaktualizované... / Aktualizácia"}},
        {"KAR", true, true, {}},
        {"XYZ", true, false, {failed}},
    };
    for (const Case& each : before) {
        exchange.web_lbatch = each.batch;
        EXPECT_EQ(run(each.cco), each.outcome) << each.cco;
        EXPECT_EQ(shown(), each.shown) << each.cco;
    }
    // A follow-up fails: the EAN codes of the head office cannot be read.
    peer.execute("DROP TABLE druh_skl_ean");
    // K2 is new at the head office, so its arrival shows that the cards are kept although the
    // follow-up fails.
    peer.insert(druh_skl::table, {{druh_skl::skl_cislo, "K2"}});
    const Case after[] = {
        {"KAR", false, false, {failed}},
        {"KAR", true, false, {}},
    };
    for (const Case& each : after) {
        exchange.web_lbatch = each.batch;
        EXPECT_EQ(run(each.cco), each.outcome);
        EXPECT_EQ(shown(), each.shown);
    }
    EXPECT_THAT(texts(database, "druh_skl", "skl_cislo"), ElementsAre("K1", "K2"))
        << "the cards came all the same";
    // Now the first transfer itself has nothing to read. Batch mode is still on from the last
    // case, and yet the message is expected.
    peer.execute("DROP TABLE druh_skl");
    EXPECT_FALSE(run("KAR"));
    EXPECT_EQ(shown(), QStringList{failed}) << "a failed first transfer is told in batch mode too";
}

TEST_F(HeadOfficeDispatcher, ASecondRunWithTheSamePeerWaitsForNoneAndSaysSo) {
    peer.insert(druh_skl::table, {{druh_skl::skl_cislo, "K1"}});
    // Another station of the company starts a run with the same head office, or as the head
    // office with the same branch, while the first one runs.
    Workstation other(installation(), "jana");
    QStringList told;
    // The function given to `first` is called while its run is under way, which makes it the place
    // to start a second run at a known moment, without threads. The second run has to be refused
    // at once: if it waited for the lock, the first could never go on.
    S_sqlproc first{context, [&](const QString&) {
                        // Both directions are tried, as the branch and as the head office, and
                        // each has its own wording. The expected list holds exactly one message
                        // for each, in this order.
                        for (const bool head_office : {false, true}) {
                            S_sqlproc second{other.context};
                            second.web_iplink = exchange.web_iplink;
                            second.web_id = exchange.web_id;
                            second.web_user = exchange.web_user;
                            second.web_pass = exchange.web_pass;
                            // The refusal is told although the second run is in batch mode.
                            second.web_lbatch = true;
                            EXPECT_FALSE(second.aktualizuj_centrala("KAR", head_office));
                        }
                        for (const Message& message : std::exchange(other.dialogs.messages, {}))
                            told << message.text + " / " + message.title;
                    }};
    // The link must be the same as that of the second run; with another peer the two would have no
    // reason to exclude each other.
    first.web_iplink = exchange.web_iplink;
    first.web_id = exchange.web_id;
    first.web_user = exchange.web_user;
    first.web_pass = exchange.web_pass;
    first.web_lbatch = first.lnotep = true;
    EXPECT_TRUE(first.aktualizuj_centrala("KAR"));
    EXPECT_EQ(told, QStringList({"S centrálou už komunikuje iný program, aktualizácia sa "
                                 "neuskutoční. Skúste to znova, keď skončí. / Komunikácia s "
                                 "centrálou",
                                 "S touto pobočkou už komunikuje iný program, aktualizácia sa "
                                 "neuskutoční. Skúste to znova, keď skončí. / Komunikácia s "
                                 "centrálou"}));
    EXPECT_THAT(texts(database, "druh_skl", "skl_cislo"), ElementsAre("K1"));
    EXPECT_TRUE(run("KAR")) << "the lock ends with the run";
}

TEST_F(HeadOfficeDispatcher, APeerThatCannotBeReachedEndsTheCallBeforeAnyTransfer) {
    // No company database has this name, so the link cannot be made and the run must stop with one
    // message. With leshopmessage off the same failure stays silent.
    exchange.web_id = "nikde";
    EXPECT_FALSE(run("VYD"));
    EXPECT_EQ(shown(), QStringList{"Chyba pri pripojení na web server, aktualizácia sa "
                                   "neuskutoční / Pripojenie k web serveru"});
    exchange.leshopmessage = false;
    EXPECT_FALSE(run("VYD"));
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_FALSE(exchange.cent_vydaje()) << "no transfer runs while the link is untested";

    // The register now has a head office, but the settings with its login are not filled in. The
    // run must fail even though web_id is right again, and osqlweb must stay null.
    database.insert(s_esh_shops::table,
                    {{s_esh_shops::id_shop, "CEN1"}, {s_esh_shops::type_shop, "CEN"}});
    exchange.web_id = peer_facts.caktfirma;
    EXPECT_FALSE(run("VYD")) << "the register's head office cannot be connected";
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(exchange.osqlweb, nullptr);
    exchange.sppripojcent = "XCEN";
    EXPECT_TRUE(run("VYD")) << "the register's row is not asked for, so the caller's peer stands";
}

// The first run leaves a working link on the server. Had the next one simply used it, the wrong
// login would go unnoticed and the run would succeed; its failure shows that the login is
// compared. The last run shows that a refused login does not spoil the link for good.
TEST_F(HeadOfficeDispatcher, ALinkThatMapsAnotherLoginIsSetUpAgain) {
    ASSERT_TRUE(run("VYD"));
    const QString user = exchange.web_user;
    exchange.web_user = "niekto";
    exchange.web_pass = "zle";
    EXPECT_FALSE(run("VYD")) << "the link is made again with the login given, which is refused";
    exchange.web_user = user;
    exchange.web_pass = test_server().password;
    EXPECT_TRUE(run("VYD"));
}

}  // namespace
}  // namespace ravik
