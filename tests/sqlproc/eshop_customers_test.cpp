/*
 * Customers and their logins travel between the company and the e-shop in both directions here,
 * along with parameters and web orders. The fixture gives one partner, P1, a contact with a login
 * and one without, and a web customer W1 with the user U1. Exports write to the shop's tables and
 * imports replace the company's, and the tests check that customers and users change together or
 * not at all. Web orders are only read into the exchange's own rows.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"
#include "schema/partner.h"

namespace ravik {
namespace {

class EshopCustomers : public EshopTest {
protected:
    EshopCustomers() {
        database.insert(partner::table, {{partner::partner, "P1"},
                                         {partner::nazov, "Prvý"},
                                         {partner::meno, "Ján"},
                                         {partner::cenuroven, 2}});
        // The stored password contains a quote and a semicolon, so it also shows whether values
        // reach the shop unchanged.
        add_row(part_kontakt::table, {{part_kontakt::partner, "P1"},
                                      {part_kontakt::id_kontakt, 1},
                                      {part_kontakt::loginname, "jan"},
                                      {part_kontakt::loginpass, "h'a;sh"}});
        // The second contact has neither login name nor password, which makes it the one that must
        // not be sent.
        add_row(part_kontakt::table,
                {{part_kontakt::partner, "P1"}, {part_kontakt::id_kontakt, 2}});
        add_row(web_partner::table, {{web_partner::partner, "P1"},
                                     {web_partner::partnerid, "W1"},
                                     {web_partner::nazov, "Web prvý"},
                                     {web_partner::meno, "Web"}});
        // The user points to W1 and W1 to P1. The partner of a user on the shop is found along
        // this path, since the user's row here does not give it.
        add_row(web_users::table, {{web_users::userid, "U1"},
                                   {web_users::partnerid, "W1"},
                                   {web_users::loginname, "jan"}});
    }
};

TEST_F(EshopCustomers, AllCustomersWithTheirLoginsReplaceTheirCopiesOnTheEshop) {
    // W1 is known to the company and so its row is replaced, X and all. W7 exists only on the shop
    // and must outlive each export.
    shop_db->execute("INSERT INTO web_partner (partner, partnerid) VALUES ('X', 'W1'), "
                     "('OWN', 'W7')");
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("ODB", "ALL"));
        // The text W1P12 is customer W1, partner P1 and price level 2. The web customer has no
        // level of its own here, so the 2 comes from the partner.
        EXPECT_THAT(shop_texts("web_partner", "partnerid || coalesce(partner, '-') || "
                                              "coalesce(cenuroven::text, '-')"),
                    ElementsAre("W1P12", "W7OWN-"))
            << "the price level comes from the partner first";
        EXPECT_THAT(shop_texts("web_users", "userid || partner"), ElementsAre("U1P1"));
    }
    ASSERT_TRUE(send("WPA_EXP", "ALL"));
    EXPECT_THAT(shop_texts("web_partner", "partnerid || coalesce(nazov, '-')"),
                ElementsAre("W1Web prvý", "W7-"));
}

TEST_F(EshopCustomers, AFailedReplacementKeepsWhatTheEshopHad) {
    ASSERT_TRUE(send("ODB", "ALL"));
    // The check lets the present login jan stand and refuses zle, so the next export fails at the
    // users.
    shop_db->execute("ALTER TABLE web_users ADD CHECK (loginname <> 'zle')");
    database.update(web_users::table, {{web_users::loginname, "zle"}}, {});
    // The changed name tells whether the customers were rolled back: if their part were kept when
    // the users fail, Nový would be on the shop.
    database.update(web_partner::table, {{web_partner::meno, "Nový"}}, {});
    for (const char* code : {"ODB", "WPA_EXP"}) {
        EXPECT_FALSE(send(code, "ALL"));
        EXPECT_THAT(shop_texts("web_partner", "meno"), ElementsAre("Web")) << code;
        EXPECT_THAT(shop_texts("web_users", "loginname"), ElementsAre("jan"));
    }
    // The messages are read once after the loop, so both failed runs are accounted for, in the
    // order of their codes.
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri tvorení partnerov na webe",
                                            "Chyba pri vytvorení používateľov na webe"));
}

TEST_F(EshopCustomers, OneContactSendsTheCustomerOnlyWhileItHasALogin) {
    // A customer sent through a contact gets the partner's code as its id too, hence P1P1, and
    // takes the name Ján from the partner and not from the web customer.
    ASSERT_TRUE(send("ODB", "P1", "1"));
    EXPECT_THAT(shop_texts("web_partner", "partner || partnerid || meno"), ElementsAre("P1P1Ján"));
    EXPECT_THAT(shop_texts("web_users", "loginname || loginpass || id_kontakt"),
                ElementsAre("janh'a;sh1"))
        << "the password travels as stored";
    ASSERT_TRUE(send("ODB", "P1", "2"));
    EXPECT_THAT(shop_texts("web_users", "id_kontakt"), ElementsAre("1"))
        << "a contact without a login has none on the e-shop";

    // The login name is still there, but an empty password is enough to count as no login. As no
    // other contact has one, the customer leaves the shop with the user.
    database.update(part_kontakt::table, {{part_kontakt::loginpass, ""}}, {});
    ASSERT_TRUE(send("ODB", "P1", "1"));
    EXPECT_EQ(shop_count("web_partner"), 0) << "no contact with a login is left";
    EXPECT_EQ(shop_count("web_users"), 0);
}

TEST_F(EshopCustomers, AWebUserIsSentOrDeletedByItsId) {
    // Sending one user brings the customer it belongs to as well, because the user's row refers to
    // it.
    ASSERT_TRUE(send("WPA_EXP", "U1"));
    EXPECT_THAT(shop_texts("web_partner", "partnerid"), ElementsAre("W1"));
    EXPECT_THAT(shop_texts("web_users", "userid"), ElementsAre("U1"));
    // A blank id together with the mark for deletion must be refused, and the count after it shows
    // that no user was removed.
    EXPECT_FALSE(send("WPA_EXP", " ", "X")) << "no id";
    EXPECT_EQ(shop_count("web_users"), 1);
    // U1 was the only user of W1, and the customer goes together with it.
    ASSERT_TRUE(send("WPA_EXP", "U1", "X"));
    EXPECT_EQ(shop_count("web_partner"), 0);
    EXPECT_EQ(shop_count("web_users"), 0);
}

TEST_F(EshopCustomers, ImportReplacesTheCompanysCopyAndAFailedOneKeepsIt) {
    shop_db->execute("INSERT INTO web_partner (partner, partnerid, nazov) VALUES "
                     "('P2', 'W2', 'Z webu')");
    shop_db->execute("INSERT INTO web_users (userid, partnerid) VALUES ('U2', 'W2')");
    // The company starts with W1 and the shop holds only W2. A single row afterwards shows that
    // the import replaces the table and does not merge into it.
    ASSERT_TRUE(send("WPA_IMP"));
    EXPECT_THAT(database.select(web_partner::table), ElementsAre(testing::_));
    EXPECT_EQ(database.select(web_partner::table).front().get(web_partner::nazov), "Z webu");
    EXPECT_EQ(database.select(web_users::table).front().get(web_users::userid), "U2");

    // U2 is now on the shop twice, and the unique index on the company's side makes the second one
    // fail. The customers must then be kept as well, although they themselves cause no conflict.
    shop_db->execute("INSERT INTO web_users (userid, partnerid) VALUES ('U2', 'W3')");
    database.execute("CREATE UNIQUE INDEX web_users_once ON web_users (userid)");
    EXPECT_FALSE(send("WPA_IMP"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri importe používateľov z webu"));
    EXPECT_EQ(database.count(web_partner::table), 1) << "kept as it was";
}

TEST_F(EshopCustomers, AnImportSaysWhatWasTooLongForTheCompanysColumns) {
    // The shop's column is widened to 300 characters while the company's holds 50, so the name of
    // W2 has to be cut. The message gives both lengths and leaves out W3, which fits.
    shop_db->execute("ALTER TABLE web_partner ALTER COLUMN nazov TYPE VARCHAR(300)");
    shop_db->execute(Sql("INSERT INTO web_partner (partner, partnerid, nazov, mesto) VALUES "
                         "('P2', 'W2', ?, 'Nitra'), ('P3', 'W3', 'Krátky', 'Žilina')",
                         {QString(300, 'N')}));
    ASSERT_TRUE(send("WPA_IMP"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre(AllOf(Mentions("boli skrátené"),
                                  Mentions("web_partner W2: nazov (300 znakov do 50)"),
                                  Not(Mentions("W3")))));
    EXPECT_EQ(database.count(web_partner::table), 2) << "imported as far as it fits";
}

TEST_F(EshopCustomers, ParametersWebOrdersAndTheirStatus) {
    add_row(s_esh_par::table, {{s_esh_par::id_par, 1}, {s_esh_par::par_name, "Farba"}});
    ASSERT_TRUE(send("PAR"));
    ASSERT_TRUE(send("PAR"));
    EXPECT_THAT(shop_texts("web_s_esh_par", "par_name"), ElementsAre("Farba"));

    // An empty state and a null both mean that a line has not been taken over, so K1 and K2 are
    // read and K3, marked X, is not.
    shop_db->execute("INSERT INTO web_s_bufimp (kod_www, stav, skl_cislo) VALUES "
                     "('A1', '', 'K1'), ('A1', NULL, 'K2'), ('B1', 'X', 'K3')");
    shop_db->execute("INSERT INTO web_s_buffer (kod_www, stav, blok) VALUES ('A1', '', 0)");
    ASSERT_TRUE(send("WEB_OBJIMP"));
    ASSERT_EQ(exchange.web_bufimp.size(), 2u) << "only the lines not taken over";
    EXPECT_EQ(exchange.web_bufimp.front().value("kod_www").text(), "A1");
    EXPECT_EQ(exchange.web_partner_rows.size(), 0u);

    // The new status also sets blok from 0 to 1, which the query shows as V1. An order that does
    // not exist counts as success and changes nothing.
    ASSERT_TRUE(send("WEB_OBJSTAT", "A1", "V"));
    ASSERT_TRUE(send("WEB_OBJSTAT", "NONE", "V"));
    EXPECT_THAT(shop_texts("web_s_buffer", "stav || blok"), ElementsAre("V1"));
    EXPECT_FALSE(exchange.lrustepl);
}

}  // namespace
}  // namespace ravik
