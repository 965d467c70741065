/*
 * Checks how order lines get their tax rate and purchase price, and which portal call or fault
 * picker belongs to a line. The LinePrices tests fill cards, lines and stock documents in a
 * database, let Prepceny load the lines into skv or write prices back to them, and compare the
 * result. The PartRegistration tests need no database: they pass a ReceiptLine straight to free
 * functions and check the answer. One test joins the two, handing a line loaded by Prepceny to
 * partreg_rma().
 */
#include "servis/prepceny.h"

#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "servis/partreg.h"
#include "support/frame/company_test.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::ElementsAre;

class LinePrices : public CompanyTest {
protected:
    LinePrices() {
        // Cards name a tax level, not a rate. The two rates differ from each other and from the 5
        // stored on the lines, so every result shows where it came from.
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(23));
        const struct {
            const char* card;
            int level;
        } cards[] = {{"R1", 1}, {"S2", 2}, {"N0", 0}, {"X3", 3}};
        for (const auto& card : cards)
            database.insert(druh_skl::table, {{druh_skl::skl_cislo, card.card},
                                              {druh_skl::mer_jed, "ks"},
                                              {druh_skl::skupina, "DIEL"},
                                              {druh_skl::dopl_nazov, "doplnok"},
                                              {druh_skl::dph_hlad, card.level}});
    }
    // Starts each line with a rate of 5 that matches no company rate, so a 5 in a result means the
    // line's own was kept. The purchase price works the same way: tests pass 1 and look for what
    // replaced it.
    void line(const char* order, const char* card, bool work, int purchase = 0) {
        database.insert(o_polozky::table, {{o_polozky::id_obj, order},
                                           {o_polozky::skl_cislo, card},
                                           {o_polozky::praca, work},
                                           {o_polozky::mnozstvo, Decimal(1)},
                                           {o_polozky::cena, Decimal(50)},
                                           {o_polozky::nak_cena, Decimal(purchase)},
                                           {o_polozky::dan, Decimal(5)}});
    }
    // Writes one document and a row for each priced card, tied together by id_dl. The date is the
    // same for every document, so it cannot decide which of two issues came first.
    void issue(const char* id, const char* order, const char* kind,
               std::initializer_list<std::pair<const char*, int>> prices) {
        database.insert(skl_dokl::table, {{skl_dokl::id_dl, id},
                                          {skl_dokl::zakazka, order},
                                          {skl_dokl::pr_vyd, kind},
                                          {skl_dokl::datum, QDate(2026, 3, 2)}});
        for (const auto& [card, price] : prices)
            database.insert(skl_pnc::table, {{skl_pnc::id_dl, id},
                                             {skl_pnc::skl_cislo, card},
                                             {skl_pnc::mnozstvo, Decimal(1)},
                                             {skl_pnc::nak_cena, Decimal(price)}});
    }
};
ON_BOTH_ENGINES(LinePrices);

TEST_P(LinePrices, ALineTakesTheRateOfItsCardsLevel) {
    // NONE has no card at all, and X3 a level beyond the two rates. The line on order 8 must stay
    // out of the list.
    for (const char* card : {"R1", "S2", "N0", "X3", "NONE"})
        line("7", card, false);
    line("8", "R1", false);
    // What the maker's portal registered for a part reaches the buttons of its line.
    database.update(o_polozky::table, {{o_polozky::rez1, "REG-1"}, {o_polozky::lreg, true}},
                    o_polozky::skl_cislo == "S2");
    Prepceny prepceny(context);
    // The number is passed with a leading blank while the lines are stored under 7, so the padding
    // must not matter.
    prepceny.natiahniobj(" 7");
    QStringList rates;
    // Unit and group come from the card, which is why the line without a card shows its rate
    // alone.
    for (const ReceiptLine& item : prepceny.skv)
        rates << item.sklcis + '=' + item.dan.text(0) + item.mer_jed + item.skupina;
    EXPECT_THAT(rates,
                ElementsAre("R1=10ksDIEL", "S2=23ksDIEL", "N0=0ksDIEL", "X3=5ksDIEL", "NONE=5"))
        << "levels 1 and 2 take the company's rates, 0 none; another level or no card keeps "
           "the line's";
    const ReceiptLine& first = prepceny.skv.front();
    EXPECT_EQ(first.pov_sklcis + ' ' + first.dopl_text + ' ' + first.mnozstvo.text(0) + ' ' +
                  first.cena.text(0),
              "R1 doplnok 1 50");
    EXPECT_GT(first.povzaznam, 0);
    // The second loaded line is S2, the only one given a registration. Both values have to survive
    // loading, since the call below is chosen from them.
    EXPECT_EQ(prepceny.skv[1].rez1 + ' ' + QString::number(prepceny.skv[1].lreg), "REG-1 1");
    EXPECT_EQ(partreg_rma(prepceny.skv[1]).value_or(QStringList()).join(' '),
              "EXPDIR3CS ReturnRegistrationWebService");
}

TEST_P(LinePrices, PurchasePricesComeFromTheFirstIssueOfTheCard) {
    line("7", "R1", false, 1);
    line("7", "S2", false, 1);
    line("7", "R1", true, 1);   // work gets no purchase price
    line("7", "N0", false, 1);  // never issued
    // S2 is issued at a price of 0, which must not replace the 1 on its line. R1 is issued twice,
    // at 12 and then at 15, and the first one counts.
    issue("V1", "7", "V", {{"R1", 12}, {"S2", 0}});
    issue("V2", "7", "V", {{"R1", 15}});
    issue("P1", "7", "P", {{"N0", 9}});  // a receipt is no issue
    issue("V3", "8", "V", {{"N0", 9}});  // another order's
    Prepceny(context).zistincopol("7");
    QStringList prices;
    // Rows come back in the order they were entered: R1 as a part, S2, R1 as work, N0. Only the
    // first changes, from 1 to 12.
    for (const Record& row : database.select(o_polozky::table, {}, id_riadok.name()))
        prices << row.get(o_polozky::nak_cena).text(0);
    EXPECT_THAT(prices, ElementsAre("12", "1", "1", "1"));
    EXPECT_THAT(dialogs.notices, ElementsAre("Zistenie nákupných cien..."));
}

TEST(PartRegistration, RegAndRmaChooseTheirPortalCall) {
    // Without a registration neither call exists. lreg adds REM to the first call and makes the
    // second available, while a filled rozvoz takes away the first and leaves the second.
    const struct {
        const char* rez1;
        bool lreg;
        const char* rozvoz;
        const char *reg, *rma;
    } cases[] = {
        {"", false, "", "", ""},
        {"R-1", false, "", "EXPDIR3CS registerPartConsumption", ""},
        {"R-1", true, "", "EXPDIR3CS registerPartConsumption REM",
         "EXPDIR3CS ReturnRegistrationWebService"},
        {"R-1", true, "X", "", "EXPDIR3CS ReturnRegistrationWebService"},
    };
    for (const auto& c : cases) {
        const ReceiptLine line{.rez1 = c.rez1, .lreg = c.lreg, .rozvoz = c.rozvoz};
        // value_or turns a missing answer into an empty list, so the empty strings in the table
        // stand for no call as well as for a call without words.
        EXPECT_EQ(partreg_reg(line).value_or(QStringList()).join(' '), c.reg) << c.rez1 << c.lreg;
        EXPECT_EQ(partreg_rma(line).value_or(QStringList()).join(' '), c.rma) << c.rez1 << c.lreg;
    }
}

TEST(PartRegistration, TheCodeKindChoosesThePicker) {
    const ReceiptLine line{.ir_sym = "E12"};
    const struct {
        // Arguments are written joined by bars, with a logical one shown as true. IRIS ends in a
        // blank where IRE passes E, and that blank is part of the comparison. Only ETA and DLI
        // hand over the line's ir_sym and also write their answer back to it.
        const char *cco, *form, *arguments;
        bool answers_ir_sym;
    } cases[] = {
        {"IRIS", "v_iris", "|true| ", false}, {"IRE", "v_iris", "|true|E", false},
        {"TECH", "v_idtech", "", false},      {"SEB", "v_sebzavady", "", false},
        {"ETA", "v_etazavady", "E12", true},  {"DLI", "v_dapzavady", "E12|DL", true},
    };
    for (const auto& c : cases) {
        const auto picker = irisst_picker(c.cco, line, true);
        // Has to be an ASSERT, because the picker is dereferenced in the lines that follow.
        ASSERT_TRUE(picker) << c.cco;
        QStringList arguments;
        for (const Value& argument : picker->arguments)
            arguments << (argument.is(Value::Type::Logical) ? "true" : argument.text());
        EXPECT_EQ(picker->form + ' ' + arguments.join('|'), QString(c.form) + ' ' + c.arguments);
        EXPECT_EQ(picker->answers_ir_sym, c.answers_ir_sym) << c.cco;
    }
    // An unknown code kind gives no picker at all, not one with an empty form.
    EXPECT_FALSE(irisst_picker("XYZ", line, false));
}

}  // namespace
}  // namespace ravik
