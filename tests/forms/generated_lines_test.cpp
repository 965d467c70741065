/*
 * Saves repair orders and compares the lines generated on them, with their prices, performance and
 * VAT, against worked figures. The fixture seeds stock cards, the "TV" category's card numbers and
 * the settings; a test then changes some of this, fills a paid or a warranty repair and saves it.
 * The lines are read back from the database after the save. Changes to settings and tables last
 * until the end of the test, so later steps build on earlier ones.
 */
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

class GeneratedLines : public OrderTest {
protected:
    GeneratedLines() {
        // Card 101 goes in before card 10 and begins with the same digits, so taking the first
        // card that starts with "10" would find the wrong one. The issue number "20" below has no
        // card of its own, and the expected lines carry 205, the card that begins with it.
        add_card("101", "Dlhší kód", 99);
        add_card("10", "Príjem", 4);
        add_card("205", "Výdaj", 3);
        add_card("30", "Doprava", 0.5_d);
        database.update(v_garkat::table,
                        {{v_garkat::akciaprij, true},
                         {v_garkat::sklcispr, "10"},
                         {v_garkat::akciavyd, true},
                         {v_garkat::sklcisvy, "20"}},
                        v_garkat::garkat == "TV");
        settings.set(v_prepr, "30");
        // Percentages of the warranty price credited to intake and issue: of 100 they take 10 and
        // 5, which leaves 85 for the repair.
        settings.set(v_zarpr, 10);
        settings.set(v_zarvy, 5);
    }

    void add_card(const QString& number, const QString& name, Decimal price) {
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, number},
                                          {druh_skl::druh, name},
                                          {druh_skl::p_ci, price},
                                          {druh_skl::dan, 19}});
    }

    /// Saves, and gives each line as stock number, name, quantity, price, performance, VAT and who.
    QStringList saved_lines() {
        using namespace o_polozky;
        EXPECT_TRUE(order.uloz());
        QStringList lines;
        for (const Record& line : database.select(table, id_obj == order.number())) {
            EXPECT_TRUE(line.get(aut_gen));
            QStringList texts;
            for (const QString& column :
                 names_of({skl_cislo, druh, mnozstvo, cena, vykon, dan, username}))
                texts << line.value(column).text();
            lines << texts.join('|');
        }
        return lines;
    }
};
ON_BOTH_ENGINES(GeneratedLines);

TEST_P(GeneratedLines, APaidRepairIsChargedForIntakeIssueAndTransport) {
    // The transport price is the order's doprprcena, 12, and not the 0.5 on card 30.
    fill_paid_repair({{zakazka::doprprcena, 12}});
    EXPECT_THAT(saved_lines(), ElementsAre("10|Príjem|1|4|0|19|AD", "205|Výdaj|1|3|0|19|",
                                           "30|Doprava|1|12|0|19|"));

    fill_paid_repair({{zakazka::typopravy, repair_type::material}, {zakazka::doprprcena, 12}});
    EXPECT_THAT(saved_lines(), ElementsAre("30|Doprava|1|12|0|19|"));

    fill_paid_repair({{zakazka::typopravy, repair_type::complaint}});
    EXPECT_THAT(saved_lines(), IsEmpty());
}

TEST_P(GeneratedLines, AMissingCardLeavesOnlyItsNumber) {
    database.erase(druh_skl::table, druh_skl::skl_cislo == "205");
    fill_paid_repair();
    EXPECT_THAT(saved_lines(), ElementsAre("10|Príjem|1|4|0|19|AD", "20||1|0|0|23|"))
        << "a line without a card takes the standard rate, as a typed one does";
}

TEST_P(GeneratedLines, EachLineCarriesItsPriceWithVatForTheRegister) {
    // Card 205 names level 1, so its own 19 gives way to dph1: 3 * 1.10 = 3.30. The other two keep
    // 19: 4 * 1.19 = 4.76 and 12 * 1.19 = 14.28.
    settings.set(dph1, 10);
    database.update(druh_skl::table, {{druh_skl::dph_hlad, 1}}, druh_skl::skl_cislo == "205");
    fill_paid_repair({{zakazka::doprprcena, 12}});
    EXPECT_TRUE(order.uloz());
    QStringList prices;
    for (const Record& line : database.select(o_polozky::table, {}, id_riadok.name()))
        prices << line.get(o_polozky::dan).text(0) + ' ' + line.get(o_polozky::cenasdph).text(2);
    EXPECT_THAT(prices, ElementsAre("19 4.76", "10 3.30", "19 14.28"))
        << "the card's rate, or the company's rate that its level names";
}

TEST_P(GeneratedLines, TheWarrantyPriceIsSharedBetweenRepairIntakeAndIssue) {
    add_guarantor();
    fill_warranty_repair({{zakazka::id_technik, "JK"}});
    EXPECT_THAT(saved_lines(), ElementsAre("900|Záručná oprava - TV|1|100|85|23|JK"));
    EXPECT_EQ(order.get(zakazka::priorita), "22");

    // With v_pvzar on, intake and issue get lines of their own, priced 0, with their shares as
    // performance. Of 125, 10 % is 12.5, rounded to 13, and 5 % is 6.25, rounded to 6; the repair
    // keeps the remaining 106, so the three still add up to 125.
    settings.set(v_pvzar, true);
    settings.set(e_mena, "CZK");
    settings.set(e_region, "CZ");
    database.update(v_garkat::table, {{v_garkat::price_of("SAM"), 125}}, {});
    fill_warranty_repair();
    EXPECT_THAT(saved_lines(), ElementsAre("900|Záruční oprava - TV|1|125|106|23|",
                                           "10|Príjem|1|0|13|19|AD", "205|Výdaj|1|0|6|19|"));

    // This value drops the priced 900 line, and the shares on the other two fall to 0 with it.
    settings.set(v_typs, 2);
    fill_warranty_repair();
    EXPECT_THAT(saved_lines(), ElementsAre("10|Príjem|1|0|0|19|AD", "205|Výdaj|1|0|0|19|"));
}

TEST_P(GeneratedLines, AnotherGuarantorsCategoryGivesNoPrice) {
    add_guarantor();
    database.update(v_garkat::table, {{v_garkat::id_garant, "LG"}}, v_garkat::garkat == "TV");
    fill_warranty_repair();
    EXPECT_THAT(saved_lines(), ElementsAre("900|Záručná oprava - TV|1|0|0|23|"));
}

TEST_P(GeneratedLines, AGuarantorPaysTransportAsALumpSumOrByTheKilometre) {
    add_guarantor({{v_garant::sklcispr, ""},
                   {v_garant::preppausal, true},
                   {v_garant::lpridprpau, true},
                   {v_garant::sklcisprpa, "901"}});
    const auto lump_sum_lines = [&] {
        fill_warranty_repair({{zakazka::doprprcena, 40}});
        // The flag has to be on the order before saved_lines() saves it.
        order.put(zakazka::preppausal, true);
        return saved_lines();
    };
    EXPECT_THAT(lump_sum_lines(), ElementsAre("901|Paušál - prepravné TV|1|0|0|23|"));

    // The first call ran without this column and gave price 0; with the column there and holding
    // 15, the same order gives 15.
    database.add_column(v_garkat::table, {"prpausam", types::number(7, 2)});
    database.update(v_garkat::table, {{v_garkat::lump_sum_of("SAM"), 15}}, {});
    EXPECT_THAT(lump_sum_lines(), ElementsAre("901|Paušál - prepravné TV|1|15|0|23|"));

    database.update(v_garant::table, {{v_garant::preppausal, false}, {v_garant::prepkm, true}}, {});
    fill_warranty_repair({{zakazka::doprprcena, 40}});
    // By the kilometre, doprprcena becomes the quantity: 40 at card 30's price of 0.5, where a
    // paid repair takes it as the price of one.
    order.flags.terms.lprepkm = true;
    EXPECT_THAT(saved_lines(), ElementsAre("30|Doprava|40|0.5|0|19|"));
}

}  // namespace
}  // namespace ravik
