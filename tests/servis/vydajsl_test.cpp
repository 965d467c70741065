/*
 * Runs the material issue without a window: init() sets direction and warehouses, validate_order()
 * loads an order's lines into skv, and post() writes the document and books the issued quantity on
 * the order's lines. Storno turns the direction round, so it is switched on before an order is
 * loaded. The checks read the tables and the recorded messages. Stock starts at five pieces of D1
 * in warehouse 1 for every test, and the expected quantities rest on that.
 */
#include "servis/vydajsl.h"

#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "schema/zakazka.h"
#include "servis/prace.h"
#include "support/frame/company_test.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MaterialIssue : public CompanyTest {
protected:
    MaterialIssue() {
        for (const char* code : {"1", "2"})
            database.insert(sklady::table, {{sklady::sklad, code}});
        database.insert(
            druh_skl::table,
            {{druh_skl::skl_cislo, "D1"}, {druh_skl::druh, "Čerpadlo"}, {druh_skl::mer_jed, "ks"}});
        // A work card: lines with it must not be loaded for issue, which takes material alone.
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, "W1"}, {druh_skl::praca, true}});
        database.insert(skl_dokl::table,
                        {{skl_dokl::id_dl, "P1"}, {skl_dokl::pr_vyd, "P"}, {skl_dokl::sklad, "1"}});
        database.insert(skl_poh::table, {{skl_poh::id_dl, "P1"},
                                         {skl_poh::skl_cislo, "D1"},
                                         {skl_poh::pr_vyd, "P"},
                                         {skl_poh::mnozstvo, Decimal(5)}});
        // Orders 3 and 4 share state K and differ only in typopravy, O against B, which is what
        // decides whether they are blocked.
        const struct {
            const char *number, *state, *type;
        } orders[] = {{"1", "R", "B"}, {"2", "U", "B"}, {"3", "K", "O"}, {"4", "K", "B"}};
        for (const auto& order : orders) {
            database.insert(zakazka::table, {{zakazka::zakazka, order.number},
                                             {zakazka::stav, order.state},
                                             {zakazka::typopravy, order.type}});
            database.insert(o_dokl::table, {{o_dokl::id_obj, order.number},
                                            {o_dokl::obj_cislo, order.number},
                                            {o_dokl::zakazka, order.number},
                                            {o_dokl::pr_vyd, "V"},
                                            {o_dokl::inykluc, "SN-7"}});
            line(order.number, "D1", 3);
        }
        line("1", "W1", 1);
    }

    void line(const char* order, const char* card, int quantity) {
        database.insert(o_polozky::table, {{o_polozky::id_obj, order},
                                           {o_polozky::skl_cislo, card},
                                           {o_polozky::druh, card},
                                           {o_polozky::praca, QString(card) == "W1"},
                                           {o_polozky::mnozstvo, Decimal(quantity)},
                                           {o_polozky::nak_cena, Decimal(2)}});
    }

    // Gives the quantity issued and the id of the document last booked on the D1 line, so "3 " and
    // the id after a full issue, and "0 " with no id on an untouched line. The order must have a
    // D1 line, since the row found is dereferenced.
    QString issued(const char* order) {
        const Record row = *database.select_first(
            o_polozky::table, o_polozky::id_obj == order && o_polozky::skl_cislo == "D1");
        return row.get(o_polozky::real_mnoz).text(0) + ' ' + row.get(o_polozky::real_dokl);
    }

    Vydajsl opened(const Values& arguments) {
        Vydajsl issue(context);
        issue.init(arguments);
        return issue;
    }
};
ON_BOTH_ENGINES(MaterialIssue);

TEST_P(MaterialIssue, TheOpeningsDirectionSetsCaptionAndWarehouses) {
    const struct {
        Values arguments;
        const char* caption;
        QStringList sources, targets;
        int questions;
    } cases[] = {
        {{"1", "RRR", 1, "XXX"}, "Výdaj materiálu na zákazku z blokácie", {"RRR"}, {"XXX"}, 1},
        {{"1", "1", 1, "XXX"}, "Výdaj materiálu na zákazku", {"1", "2"}, {"XXX"}, 0},
        {{"1", "1", 1, "RRR"}, "Zablokovanie materiálu na zákazku", {"1", "2"}, {"RRR"}, 0},
        {{"1", "1", "E", "RRR"}, "Zablokovanie objednávky z e-shopu", {"1", "2"}, {"RRR"}, 0},
        {{}, "Výdaj materiálu na opravu", {"1", "2", "RRR"}, {"2", "XXX", "RRR"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Set anew for each case. The opening out of RRR asks one question, which has to find its
        // answer ready; the other cases ask none.
        dialogs.answers = {Answer::No};
        const Vydajsl issue = opened(c.arguments);
        EXPECT_EQ(issue.caption, c.caption);
        EXPECT_EQ(issue.choices(issue.source), c.sources);
        EXPECT_EQ(issue.choices(issue.target), c.targets);
        // An opening with arguments fixes the source; of these cases only the empty one leaves it
        // open.
        EXPECT_EQ(issue.source.enabled, c.arguments.empty());
        EXPECT_EQ(dialogs.take().size(), c.questions);
    }
    const Vydajsl given = opened({"1", "1", 1, "XXX"});
    ASSERT_EQ(given.skv.size(), 1) << "the order's material, not its work, loaded unasked";
    EXPECT_EQ(given.skv[0].skl_cislo + ' ' + given.skv[0].mnozstvo.text(0) + ' ' +
                  given.skv[0].mer_jed + ' ' + given.fa.druhobratu,
              "D1 3 ks 09");
}

TEST_P(MaterialIssue, AnIssueWritesItsDocumentAndTheLinesIssuedAndAStornoUndoesIt) {
    Vydajsl issue = opened({"1"});
    ASSERT_TRUE(issue.post());
    // The seeded document has pr_vyd P, so R finds the one just posted. Its nak_cena is 3 pieces
    // at 2, hence 6.00, and inykluc SN-7 comes over from the order's head.
    const Record document = *database.select_first(skl_dokl::table, skl_dokl::pr_vyd == "R");
    EXPECT_EQ(document.get(skl_dokl::sklad) + '>' + document.get(skl_dokl::csklad) + ' ' +
                  document.get(skl_dokl::zakazka) + ' ' + document.get(skl_dokl::nak_cena).text(2) +
                  ' ' + document.get(skl_dokl::inykluc),
              "1>XXX 1 6.00 SN-7");
    EXPECT_EQ(issued("1"), "3 " + issue.fa.id_dl);
    // Five less three stay in 1, and the three turn up in XXX: an issue to an order is a move
    // between two warehouses.
    EXPECT_EQ(issue.in_stock("D1", "1").text(0) + ' ' + issue.in_stock("D1", "XXX").text(0), "2 3");

    Vydajsl back(context);
    back.init({"1"});
    back.set_storno(true);
    EXPECT_EQ(back.fa.sklad + '>' + back.fa.csklad, "XXX>1");
    back.validate_order("1", false);
    ASSERT_EQ(back.skv.size(), 1) << "a storno takes what was issued";
    // One of the three pieces goes back: the line falls to 2 and now names the storno document,
    // and warehouse 1 rises from 2 to 3.
    back.skv[0].mnozstvo = 1;
    ASSERT_TRUE(back.post());
    EXPECT_EQ(issued("1"), "2 " + back.fa.id_dl);
    EXPECT_EQ(back.in_stock("D1", "1").text(0), "3");
    back.set_storno(false);
    EXPECT_EQ(back.fa.sklad + '>' + back.fa.csklad, "1>XXX") << "the warehouses of the start";

    Prace prace(context);
    prace.copravy = "ZAK";
    prace.czakazka = "1";
    // Needs copravy and czakazka set first, as it takes no arguments. Both documents count towards
    // matnakl: 3 times 2, less 1 times 2.
    prace.sumprace();
    EXPECT_EQ(prace.sumzak->front().matnakl.text(2), "4.00") << "6 issued less 2 brought back";
}

TEST_P(MaterialIssue, ARefusedDocumentWritesNothing) {
    Vydajsl issue = opened({"1"});
    // One more than the five in stock, so post() refuses before anything is written.
    issue.skv[0].mnozstvo = 6;
    EXPECT_FALSE(issue.post());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Položky D1 je v sklade 1 len 5,000, doklad chce 6,000."));
    issue.skv.clear();
    EXPECT_FALSE(issue.post());
    EXPECT_THAT(dialogs.take(), ElementsAre("Doklad nemá žiadnu položku."));
    // The one document and the one movement are those seeded, so neither refusal left a
    // half-written document behind.
    EXPECT_EQ(database.count(skl_dokl::table), 1);
    EXPECT_EQ(database.count(skl_poh::table), 1);
    EXPECT_EQ(issued("1"), "0 ");

    // The opening loads three pieces to issue; after the switch and the reload none may be left
    // over, since real_mnoz is still 0.
    Vydajsl back = opened({"1"});
    back.set_storno(true);
    back.validate_order("1", false);
    EXPECT_THAT(back.skv, IsEmpty()) << "nothing was issued that could come back";
}

TEST_P(MaterialIssue, SaysWhyAnOrderGivesNothingToIssue) {
    // Order 5 holds work alone, so it exists but has nothing that could be issued.
    line("5", "W1", 1);
    database.insert(zakazka::table, {{zakazka::zakazka, "5"}, {zakazka::stav, "R"}});
    database.insert(o_dokl::table, {{o_dokl::id_obj, "5"},
                                    {o_dokl::obj_cislo, "5"},
                                    {o_dokl::zakazka, "5"},
                                    {o_dokl::pr_vyd, "V"}});
    const struct {
        const char* order;
        bool storno;
        const char* told;
    } cases[] = {
        {"77", false, "Servisný list '77' neexistuje."},
        {"5", false, "Na servisnom liste '5' nie je materiál, ktorý by sa ešte mal vydať."},
        {"1", true, "Zo servisného listu '1' nebol vydaný materiál, ktorý by sa dal vrátiť."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        Vydajsl issue = opened({});
        issue.set_storno(c.storno);
        // With Yes ready, an empty skv cannot come from a declined question.
        dialogs.answers = {Answer::Yes};
        issue.validate_order(c.order, true);
        EXPECT_THAT(issue.skv, IsEmpty());
        // Contains leaves room for a question recorded beside the reason.
        EXPECT_THAT(dialogs.take(), testing::Contains(QString(c.told)));
    }
}

TEST_P(MaterialIssue, AFinishedOrHandedOverOrderIsBlockedUnlessItOrdersMaterial) {
    const struct {
        const char* order;
        bool blocked;
    } cases[] = {{"1", false}, {"2", true}, {"3", false}, {"4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        Vydajsl issue = opened({});
        dialogs.answers = {Answer::Yes};
        issue.validate_order(c.order, true);
        EXPECT_EQ(issue.lblokzak, c.blocked);
        EXPECT_THAT(dialogs.take(),
                    ElementsAre(c.blocked ? QString("Servisný list je blokovaný a nie je možné naň "
                                                    "vyskladňovať !")
                                          : QString("Chcete preniesť obsah servisného listu '") +
                                                c.order + "' do výdajky ?"));
        // Order 1 has two lines, but W1 is work, so a single line is loaded there too.
        EXPECT_EQ(issue.skv.size(), c.blocked ? 0 : 1);
        if (c.blocked) {
            // skv is empty as well, yet the message is about the block and not about missing
            // lines, so post() has to test the block first.
            EXPECT_FALSE(issue.post());
            EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("blokovaný")));
        }
    }
}

TEST_P(MaterialIssue, ATechniciansOwnWarehouseIsTheSource) {
    // Stored before the opening, since init() takes over the technician's warehouse; the row
    // carries the current user's oapp.cuserinicname.
    database.insert(v_technik::table,
                    {{v_technik::id_technik, oapp.cuserinicname}, {v_technik::sklad, "2"}});
    Vydajsl issue = opened({});
    EXPECT_EQ(issue.fa.sklad, "2");
    EXPECT_FALSE(issue.source.enabled);
    EXPECT_EQ(issue.fa.csklad, "XXX") << "the target survives the source set up";
    // Called directly, it takes effect though the source is disabled, and the target then has to
    // be chosen again.
    issue.choose_source("1");
    EXPECT_EQ(issue.fa.csklad, "") << "a source chosen clears it";
}

}  // namespace
}  // namespace ravik
