/*
 * Runs the e-shop operations against a recorded SQL Server and judges them by the Transact-SQL
 * they send. The server object keeps each statement in a list, can be told to refuse one by its
 * opening words, and hands the list to a parser that reports syntax errors. One test drives the
 * operations through the settings that shape their statements; the other makes a statement fail
 * and checks that nothing more goes to the e-shop. Both tests empty the shared list between
 * operations, so that each is parsed on its own.
 */
#include "frame/data_workspace.h"
#include "platform/store/dialect.h"
#include "schema/eshop.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"
#include "support/store/sql_server.h"

#include <set>

namespace ravik {
namespace {

class EshopOnSqlServer : public testing::Test, public TestInstallation, public Workstation {
protected:
    // The tests call the operations directly, so the state and the names of the link are set here
    // by hand. The link's name has a quote in it on purpose: inside brackets it stands as it is,
    // while in a string literal it would have to be doubled, so careless quoting shows up as a
    // parse error.
    EshopOnSqlServer() : TestInstallation(Engine::Local), Workstation(installation()) {
        exchange.web_link_ok = true;
        exchange.web_lbatch = exchange.lnotep = true;
        exchange.web_iplink = "web'srv";
        exchange.web_id = "shop";
        exchange.sklad = "2";
    }

    const TempFolder folder;
    // The order of the members matters: the server needs the folder's path, the workspace needs
    // the server's database, and the exchange needs the workspace's context. They are destroyed in
    // the reverse order, so none outlives what it was built on.
    const RecordedSqlServer server{
        {druh_skl::table,
         {druh_skl::skl_cislo, druh_skl::stav, Field{"stav2", types::quantity},
          Field{"htmlfull", types::memo}}},
        folder.path()};
    DataWorkspace on_server{oapp, *server.database};
    S_sqlproc exchange{on_server.context()};
};

TEST_F(EshopOnSqlServer, EveryOperationSpeaksTransactSqlThroughFourPartNames) {
    // The position in this list is used below: `shaped` picks 1, 7, 24 and 28, counted from zero,
    // which are web_druh("K1"), web_stavy(), web_vokarty() and web_vopartner(). An operation put
    // in before one of them shifts these numbers.
    const std::vector<std::function<bool()>> operations = {
        [&] { return exchange.web_druh(); },
        [&] { return exchange.web_druh("K1"); },
        [&] { return exchange.web_druh("G1", true); },
        [&] { return exchange.web_skupina(S_sqlproc::all_groups); },
        [&] { return exchange.web_skupina("G1"); },
        [&] { return exchange.web_skupina("G1", true); },
        [&] { return exchange.web_suvpol("K1"); },
        [&] { return exchange.web_stavy(); },
        [&] { return exchange.web_ceny(); },
        [&] { return exchange.web_topnew(); },
        [&] { return exchange.web_akcceny(); },
        [&] { return exchange.web_akcm(); },
        [&] { return exchange.web_akcm(7); },
        [&] { return exchange.web_akczp(7); },
        [&] { return exchange.web_partner(); },
        [&] { return exchange.web_partner("P1", 2); },
        [&] { return exchange.web_wpa_exp(); },
        [&] { return exchange.web_wpa_exp(QString("U1")); },
        [&] { return exchange.web_wpa_exp(QString("U1"), true); },
        [&] { return exchange.web_wpa_imp(); },
        [&] { return exchange.web_parametre(); },
        [&] { return exchange.web_objimp(); },
        [&] { return exchange.web_objstatus("A1", "V"); },
        [&] { return exchange.web_farby(); },
        [&] { return exchange.web_vokarty(); },
        [&] { return exchange.web_voskup(); },
        [&] { return exchange.web_voakcceny(); },
        [&] { return exchange.web_voobr(); },
        [&] { return exchange.web_vopartner(); },
        [&] { return exchange.web_clean("CIS"); },
    };
    // sqlfluff takes long over one long script, so it reads each operation's statements alone.
    QString errors;
    QStringList all;
    // Takes over the statements sent since the last call: their parse errors and texts are added
    // to the totals, and the list is emptied so that no statement is parsed twice. Every operation
    // has to be followed by this call, or its statements run into the next one's.
    const auto parse = [&] {
        errors += server.parse_errors();
        all += *server.statements;
        server.statements->clear();
    };
    settings.set(web_lpozn, true);
    for (const bool extended : {false, true}) {
        settings.set(web_kartyext, extended);
        settings.set(web_stavpole, extended ? "stav+stav2" : "");
        settings.set(web_vylucdod, extended ? "D1" : "");
        settings.set(web_partvar, extended ? 2 : 0);
        for (std::size_t done = 0; done < operations.size(); ++done) {
            // The settings shape only the cards, the stock, the wholesale cards and partners; the
            // single card is read in its extended form only, as each card statement takes long.
            const std::set<std::size_t> shaped = {1, 7, 24, 28};
            // In the plain pass only operation 1 is skipped, so 29 of the 30 run; in the extended
            // pass only the four shaped ones run. Example: operation 7 runs in both passes,
            // operation 8 in the plain one, operation 1 in the extended one.
            if (extended != shaped.contains(done) && (extended || done == 1))
                continue;
            // The result is not looked at here, since what counts in this test is the text of the
            // statements.
            operations[done]();
            parse();
        }
    }
    exchange.sql_convhtmltexty();
    parse();
    // One exchange at a time with an e-shop.
    const Dialect& dialect = server.database->dialect();
    // The name of the lock carries the quote of web_iplink too, so the statements for locking and
    // unlocking are parsed with it as well.
    server.database->query(dialect.try_lock("ravik e-shop web'srv shop"));
    server.database->query(dialect.unlock("ravik e-shop web'srv shop"));
    parse();
    EXPECT_EQ(errors, "");
    EXPECT_THAT(all.join(QChar(10)),
                AllOf(Mentions("INSERT INTO [web'srv].[shop].dbo.[web_druh_skl]"),
                      Mentions("dbo.RemoveDiacritics("), Mentions("EXEC dbo.s_esh_konv_suvkar"),
                      Mentions("UPDATE w SET"), Mentions("d.\"stav2\""),
                      Mentions("DROP CONSTRAINT [DF__DRUH_SKL_POZN__HTMLFULL]")));
    // Each replacement is one transaction, which any error ends as a whole.
    EXPECT_THAT(all.join(QChar(10)),
                AllOf(Mentions("SET XACT_ABORT ON\nBEGIN TRANSACTION\nDELETE FROM "
                               "[web'srv].[shop].dbo.[web_druh_skl]"),
                      Mentions("DELETE FROM [web'srv].[shop].dbo.[web_partner]"),
                      Mentions("\nCOMMIT\nSET XACT_ABORT OFF"), Mentions("sp_getapplock"),
                      Not(Mentions("SAVE TRANSACTION"))));
}

// Each case names the statement to refuse by its opening words. The same words later find that
// statement in the list, so they must match its text from the first character.
TEST_F(EshopOnSqlServer, AFailedStepEndsTheExchangeAndNoStepRunsAfterIt) {
    // SET XACT_ABORT ON: the server takes the whole transaction back at the failed statement, so
    // a statement sent after it would be stored alone.
    const struct {
        const char* operation;
        std::function<bool()> send;
        const char* refused;
    } cases[] = {
        {"CIS ALL", [&] { return exchange.web_druh(); },
         "INSERT INTO [web'srv].[shop].dbo.[web_druh_skl] ("},
        {"CIS K1", [&] { return exchange.web_druh("K1"); },
         "DELETE FROM [web'srv].[shop].dbo.[web_druh_skl_obr] WHERE"},
        {"SPOL", [&] { return exchange.web_druh("G1", true); },
         "DELETE FROM [web'srv].[shop].dbo.[web_druh_skl] WHERE"},
    };
    QString errors;
    for (const auto& [operation, send, refused] : cases) {
        // What is left of the case before would be searched and parsed again, so the list starts
        // empty each time.
        server.statements->clear();
        *server.refused = refused;
        EXPECT_FALSE(send()) << operation;
        const QStringList sent = *server.statements;
        // The position of the refused statement, or the size of the list when no statement begins
        // with these words.
        const auto failed =
            std::ranges::find_if(sent, [&](auto& text) { return text.startsWith(refused); }) -
            sent.begin();
        // Without this check a statement that was never sent would let the test pass: nothing
        // would follow it, and a condition on each element of an empty list holds.
        ASSERT_LT(failed, sent.size()) << operation << "\n" << sent.join('\n');
        // Each statement for the e-shop carries the link's name, so its absence after the failure
        // shows that the shop was left alone. If the refused statement is at position 4, the check
        // begins at 5.
        EXPECT_THAT(sent.mid(failed + 1), Each(Not(Mentions("[web'srv]")))) << operation << "\n"
                                                                            << sent.join('\n');
        // A COMMIT is looked for separately, because it does not name the link and the check above
        // would not see it.
        EXPECT_THAT(sent.mid(failed + 1), Each(Not(Mentions("COMMIT")))) << operation;
        errors += server.parse_errors();
    }
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace ravik
