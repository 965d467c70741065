/*
 * Checks the stock summaries and reports: sales by movement type, yearly and monthly sums,
 * turnover, stock value, and sales with their cost. One fixture writes a March full of movements
 * that differ in type, unit, partner and archive mark. Each test calls a report of `stock` for a
 * period and compares the cursor it leaves in the workspace, mostly as strings from `rows`. The
 * last test pins the names and order of the columns of the cursors.
 */
#include "schema/partner.h"
#include "sqlproc/server_stock_fixture.h"

#include "platform/store/cursor.h"

#include <functional>

namespace ravik {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAre;

/// Movements of March with several movement types, units and partners.
class StockReports : public ServerStock {
protected:
    // The cards differ in how they are converted: KG weighs 2 per unit, while KS weighs 0.5 and
    // has a second unit of 10. W is work, and its price of 100 would stand out in any stock value
    // that counted it.
    StockReports() {
        add_card("KG", {{druh_skl::mer_jed, "KG"}, {druh_skl::vaha, Decimal(2)}});
        add_card("KS", {{druh_skl::mer_jed, "ks"},
                        {druh_skl::vaha, Decimal::scaled(5, 1)},
                        {druh_skl::koefmj2, Decimal(10)},
                        {druh_skl::p_ci, Decimal(3)}});
        add_card("W", {{druh_skl::praca, true}, {druh_skl::p_ci, Decimal(100)}});
        database.insert(partner::table, {{partner::partner, "P1"}, {partner::nazov, "Odberateľ"}});
        add_document("P1", "P", "1", {{"KG", 20, "P", 1}, {"KS", 50, "P", 2}, {"W", 1, "P"}});
        // One issue of KS per movement type, each with its own quantity, so a row can be traced to
        // its type. Together they take out 21.
        const struct {
            const char* id;
            const char* type;
            double quantity;
        } issues[] = {{"V00", "00", 1}, {"V01", "01", 2}, {"V05", "05", 3},
                      {"V08", "08", 4}, {"V09", "09", 5}, {"V20", "20", 6}};
        for (const auto& [id, type, quantity] : issues) {
            // The header's purchase total is set to quantity × 2 by hand, for example 8 for V08,
            // because `add_document` does not derive it from the lines.
            add_document(id, "V", "1", {{"KS", quantity, "V", 2, 3, 3.6}},
                         {{skl_dokl::druh_poh, type},
                          {skl_dokl::partner, "P1"},
                          {skl_dokl::nak_cena, Decimal::from_double(quantity * 2, 2)}});
            add_purchase_rows(id, "KS", quantity, 2);
        }
        add_document("VKG", "V", "1", {{"KG", 3, "V", 1, 4, 4.8}},
                     {{skl_dokl::partner, "P1"}, {skl_dokl::nak_cena, Decimal(3)}});
        // The header says 100 while its line is worth 5 × 2 = 10, so a report shows which of the
        // two it reads.
        add_document("R1", "R", "1", {{"KS", 5, "V", 2}},
                     {{skl_dokl::druh_poh, "30"}, {skl_dokl::nak_cena, Decimal(100)}}, "2");
        // Archived and without a partner; it falls under the default type 01.
        add_document("VA", "V", "1", {{"KS", 7, "V", 2}}, {{skl_dokl::archiv, "2025"}});
    }
    QStringList types_of(const QString& alias) const { return rows(alias, {"druh_poh"}); }
};

TEST_F(StockReports, TheSalesFiltersOfTheSummaries) {
    // With 2 the types 00, 05, 09 and the transfer's 30 are left out; with 3 below, 09 alone is.
    // Type 01 appears three times, for V01, VKG and the archived VA.
    settings.set(s_obrpre, 2);
    ASSERT_TRUE(stock.sql_s_obropol(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // The archived issue is a movement too, of another partner.
    EXPECT_THAT(types_of("__s_sumvdsk"), UnorderedElementsAre("01", "01", "01", "08", "20"));
    settings.set(s_obrpre, 3);
    ASSERT_TRUE(stock.sql_s_obropol(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_THAT(types_of("__s_sumvdsk"),
                UnorderedElementsAre("00", "01", "01", "01", "05", "08", "20", "30"));

    // The setting 3 still holds here. Seven KS weigh 7 × 0.5 = 3.5 and make 7 × 10 = 70 in the
    // second unit. The 3 kilograms stay 3 although the card's weight is 2, and without a second
    // unit they give 0.
    ASSERT_TRUE(stock.sql_s_obrosum(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // Per partner and group: the kilogram card counts its quantity, the other its weight.
    EXPECT_THAT(rows("s_sumvdsk", {"partner", "mer_jed", "vydaj", "vydajhm", "vydajmj2"}),
                UnorderedElementsAre("P1 ks 7 3.5 70", " ks 7 3.5 70", "P1 KG 3 3 0"));
    // Now 16 is P1's 21 without the 5 of type 09, and 12 is the archived 7 plus the transferred 5,
    // neither of which has a partner.
    settings.set(s_obrvsetko, true);
    ASSERT_TRUE(stock.sql_s_obrosum(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_THAT(rows("s_sumvdsk", {"mer_jed", "vydaj"}),
                UnorderedElementsAre("ks 16", "ks 12", "KG 3"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StockReports, AllMovementsKeepEveryTypeAndTheWeightIsByTheCard) {
    // The end date lies far ahead on purpose: `datum` is expected to show 31.12.2078, not 2090.
    ASSERT_TRUE(stock.sql_s_sumdr(QDate(2026, 3, 1), QDate(2090, 1, 1), Decimal(7)));
    Cursor& all = workspace["s_sumdrc"];
    // Three receipts, six issues of KS, one of KG, the archived one, and the transfer twice, once
    // for each direction.
    EXPECT_EQ(all.count(), 13);
    // Unlike the sales summary, this one multiplies the kilogram card by its weight as well: 3 × 2
    // = 6.
    EXPECT_THAT(rows("s_sumdrc", {"skl_cislo", "druh_poh", "vydaj", "vydajhm", "datum"}),
                Contains("KG 01 3 6 31.12.2078"));
    EXPECT_THAT(rows("s_sumdrc", {"skl_cislo", "druh_poh", "prijem", "prijemmj2"}),
                Contains("KS 01 50 500"));
    // Both ends of the period must be dates; a text is refused even if it reads like one.
    EXPECT_FALSE(stock.sql_s_sumdr(QString("1.3.2026"), QDate(2026, 3, 31), Decimal()));
}

TEST_F(StockReports, TwoWorkstationsSummingAtOnceEachReadTheirOwn) {
    // A second connection to the same company. Both runs finish before either result is read, so a
    // shared result table would show April's empty sum to both.
    Workstation other(installation());
    const auto summed = [](Database& database, QDate from, QDate to) {
        database.execute(Sql("SELECT s_sumdr(CAST(? AS DATE), CAST(? AS DATE), 0)", {from, to}));
    };
    summed(database, QDate(2026, 3, 1), QDate(2026, 3, 31));
    summed(other.database, QDate(2026, 4, 1), QDate(2026, 4, 30));
    EXPECT_EQ(database.query_value("SELECT COUNT(*) FROM s_sumdrc").as<int>(), 13);
    EXPECT_EQ(other.database.query_value("SELECT COUNT(*) FROM s_sumdrc").as<int>(), 0);
}

TEST_F(StockReports, AYearMonthByMonth) {
    // A movement in July, to show that the months are kept apart.
    add_document("V2", "V", "1", {{"KS", 9, "V"}}, {{skl_dokl::datum, QDate(2026, 7, 4)}});
    ASSERT_TRUE(stock.sql_csumrocny(QString("2026"), QString("V"), QString("rocny")));
    // Types 05, 09 and 20 and the transfer's issue are left out of the yearly sales, while the
    // archived 7 stays in.
    EXPECT_THAT(rows("rocny", {"mesiac", "druh_poh", "vydaj"}),
                UnorderedElementsAre("3 00 1", "3 01 2", "3 08 4", "3 01 3", "3 01 7", "7 01 9"));
    ASSERT_TRUE(stock.sql_csumrocny(QString("2026"), QString("P"), QString("rocny")));
    // The last row is the receiving side of the transfer, so receipts count it although the issues
    // above do not.
    EXPECT_THAT(rows("rocny", {"mesiac", "skl_cislo", "prijem"}),
                UnorderedElementsAre("3 KG 20", "3 KS 50", "3 W 1", "3 KS 5"));
    // A year without movements succeeds with an empty cursor that still has its columns.
    ASSERT_TRUE(stock.sql_csumrocny(QString("2019"), QString("V"), QString("rocny")));
    EXPECT_EQ(workspace["rocny"].count(), 0);
    EXPECT_NE(workspace["rocny"].structure().find_field("datum"), nullptr);
}

TEST_F(StockReports, TurnoverComesFromTheHeadersAndTransfersGoBothWays) {
    ASSERT_TRUE(stock.sql_s_obrsum_tlac(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QStringList columns = {"sklad", "druh_poh", "pr_vyd", "prijem", "vydaj", "sklnazov"};
    // The transfer shows the header's 100, not the line's 10, as an issue from "1" and a receipt
    // into "2". Other types are present too, hence the superset.
    EXPECT_THAT(
        rows("cobrpoh", columns),
        IsSupersetOf({"1 30 V 0 100 Sklad 1", "2 30 P 100 0 Sklad 2", "1 08 V 0 8 Sklad 1"}));
    // The third argument leaves the transfers out.
    ASSERT_TRUE(stock.sql_s_obrsum_tlac(QDate(2026, 3, 1), QDate(2026, 3, 31), true));
    EXPECT_THAT(rows("cobrpoh", {"druh_poh"}), Not(Contains("30")));
}

TEST_F(StockReports, TheValueOfTheStockLeavesOutWorkAndEmptyWarehouses) {
    // Sets the price on W as well, so work would raise the value if it were counted.
    database.execute("UPDATE druh_skl SET prie_ncena = 2");
    ASSERT_TRUE(stock.sql_s_invsum(QDate(2026, 3, 31)));
    // KS: 50 − 21 issued − 5 transferred − 7 archived = 17 in "1" and 5 in "2"; KG: 20 − 3 = 17.
    // Valued at 2 each, and KS at its price 3 too.
    EXPECT_THAT(rows("sumsklad", {"sklad", "nak_cena", "p_ci"}),
                UnorderedElementsAre("1 68 51", "2 10 15"));
}

TEST_F(StockReports, SalesLinesCarryTheirCostAndLeaveOutArchivesAndType09) {
    // Two lines of one card in one document share their purchase rows. The cost 3 × 2 = 6 is shown
    // in full on both lines, so adding up `spotreba` over them would count it twice.
    add_document("V2", "V", "1", {{"KS", 1, "V", 2, 3}, {"KS", 2, "V", 2, 3}});
    add_purchase_rows("V2", "KS", 3, 2);
    ASSERT_TRUE(stock.sql_s_obrprpol(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QStringList sales =
        rows("__predaje", {"id_dl", "mnozstvo", "spotreba", "trzba", "firma"});
    // The trailing blank is the empty company name, as V2 has no partner.
    EXPECT_THAT(sales, Contains("V2 1 6 3 "));
    EXPECT_THAT(sales, Contains("V2 2 6 6 "));
    EXPECT_THAT(sales, Contains("V01 2 4 6 Odberateľ"));
    for (const QString& sale : sales) {
        // The blank after each id makes the prefix match the whole id.
        for (const char* left_out : {"VA ", "V09 ", "R1 ", "P1 "})
            EXPECT_FALSE(sale.startsWith(left_out)) << sale;
    }
}

TEST_F(StockReports, EveryCursorHasItsColumnsInTheirOrder) {
    // Columns shared by the movement summary and the yearly sums; a change here moves both
    // expectations.
    const QString summary =
        "skl_cislo partner stredisko sklad rozvoz pr_vyd druh_poh kluc kasa prijem vydaj spotreba "
        "zvydaj zhodnota pocetpred cena cenadph cenabezzl cenaakc";
    const QString set_c =
        "objcis druh dopl_nazov skupina mer_jed pos_dod kp dan praca vlvyrobok pos_ncena "
        "prie_ncena kalk_cena nievykon koefobj mzda koefmj2 mer_jed2 vaha balenie";
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    // Each case pairs a call with the cursor it fills. Calls that return no value are followed by
    // `Value(true)`, so all of them fit the same check.
    const struct {
        std::function<Value()> call;
        const char* alias;
        QString columns;
    } cases[] = {
        {[&] { return stock.sql_aktstav_sklcis(QString("KS"), QString("1")); }, "odpoved_sql",
         "skl_cislo stav"},
        {[&] { return stock.sql_s_sumdr(from, to, Decimal()); }, "s_sumdrc",
         summary +
             " objcis druh dopl_nazov skupina jkpov mer_jed pos_dod pos_prijem kp location dan "
             "praca vlvyrobok pos_ncena prie_ncena kalk_cena nievykon koefobj mzda koefmj2 "
             "mer_jed2 vaha balenie vydajmj2 prijemmj2 vydajhm prijemhm datum pskupina region "
             "id_obret id_obz"},
        {[&] { return stock.sql_s_obropol(from, to); }, "__s_sumvdsk",
         "skl_cislo partner stredisko sklad rozvoz pr_vyd druh_poh kluc kasa vydaj spotreba "
         "vydajhm zvydaj zhodnota pocetpred hodnota cenasdph cenabezzl objcis druh dopl_nazov "
         "skupina mer_jed pos_dod kp dan praca jkpov vlvyrobok pos_ncena prie_ncena kalk_cena "
         "nievykon koefobj mzda koefmj2 mer_jed2 vaha balenie firma citlac pskupina region "
         "id_obret id_obz id_kat datum"},
        {[&] { return stock.sql_s_obrosum(from, to); }, "s_sumvdsk",
         "skupina partner firma dan stredisko citlac pskupina region id_obz id_obret mer_jed "
         "vydaj vydajmj2 vydajhm spotreba zvydaj zhodnota hodnota cenabezzl cenaakc text datum "
         "poradie"},
        {[&] { return stock.sql_csumrocny(QString("2026"), QString("V"), QString("rocny")); },
         "rocny",
         summary + " mesiac " + set_c + " vydajmj2 prijemmj2 vydajhm datum pskupina region"},
        {[&] { return stock.sql_s_obrsum_tlac(from, to); }, "cobrpoh",
         "sklad druh_poh pr_vyd prijem vydaj sklnazov obrnazov"},
        {[&] { return stock.sql_s_invsum(to); }, "sumsklad",
         "sklad nak_cena p_ci p_cdi p_cii p_cdii p_ciii p_cdiii"},
        {[&] { return stock.sql_s_obrprpol(from, to); }, "__predaje",
         "datum pr_vyd dod_list skl_cislo mnozstvo nak_cena pr_cena pr_cenadph sklad druh objcis "
         "csklad dan kluc druh_poh zauct zlava zlavap mer_jed vaha partner skupina jkpov id_dl "
         "faktura stredisko pvyd zakazka export mena pos_dod dopl_nazov balenie rozvoz nak_cenad "
         "obj_cislo spotreba trzba trzbadev firma adresa psc mesto ico drc pskupina region "
         "id_obret id_obz id_kat e_mail zisk"},
        {[&] { return stock.sql_s_vyberkartu(QString("KS")); }, "spoh",
         "id_dl skl_cislo mnozstvo nak_cena pr_cena pr_cenadph pr_vyd dan kluc nak_cenad sklad "
         "csklad pvyd datum dod_list faktura partner stredisko druh_poh zakazka archiv"},
        {[&] { return stock.sql_obj_zakopr(), Value(true); }, "_spohybyp",
         "datum pr_vyd dod_list skl_cislo mnozstvo nak_cena pr_cena pr_cenadph sklad csklad dan "
         "kluc druh_poh zauct zlava zlavap partner id_dl faktura stredisko zakazka export "
         "rozvoz"},
        {[&] { return stock.sql_objautvytv(), Value(true); }, "o_polzak",
         "id_obj zakazka obj_cislo obj_orig partner datum dat_term skl_cislo druh mnozstvo "
         "obj_mnoz real_mnoz vyuctovane username id_riadku"},
    };
    for (const auto& [call, alias, columns] : cases) {
        // Compared with false rather than true, since the level of a card answers with a number.
        // The call must come first because it fills the cursor read next.
        EXPECT_NE(call(), Value(false)) << alias;
        QStringList names;
        for (const Field& field : workspace[alias].fields())
            names << field.name;
        // The joined names are compared, so an added, lost or swapped column fails alike.
        EXPECT_EQ(names.join(' '), columns) << alias;
    }
    // A document's lines lead with their own columns, then the card's.
    ASSERT_TRUE(stock.sql_s_vyberdoklad(QString("P1")));
    QStringList names;
    for (const Field& field : workspace["sdokpoh"].fields())
        names << field.name;
    // The first fifteen names are pinned: the line's own columns and the card number that opens
    // the card's part.
    EXPECT_EQ(names.mid(0, 15).join(' '),
              "orificslo mnozstvo nak_cena pr_cena pr_cenadph pr_vyd kluc dan pr_cenabz nak_cenad "
              "zlavap id_riadku dat_spot rez1 skl_cislo");
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace ravik
