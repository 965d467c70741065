/*
 * Checks the move of the cards' web texts out of druh_skl_pozn into druh_skl_textesh by
 * sql_convhtmltexty. The fixture first adds the old columns, the tests fill rows and run the move,
 * and plain SQL shows what each table holds afterwards.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"

namespace ravik {
namespace {

class CardTexts : public EshopTest {
protected:
    CardTexts() {
        for (const char* text : {"htmlsmall", "htmlfull", "htmlf1", "htmlf2", "htmlf3", "htmlf4",
                                 "htmlvideo", "param_val", "param_use", "suv_karty"})
            database.add_column(druh_skl_pozn::table, Field{text, types::memo});
    }
    void note(const QString& card, const QString& note, const QString& full = {},
              const QString& html = {}) {
        // htmlfull is named by a string, as it is one of the columns added above.
        add_row(druh_skl_pozn::table, {{druh_skl_pozn::kluc, card},
                                       {druh_skl_pozn::poznamka, note},
                                       {druh_skl_pozn::textfull, full},
                                       {Cell("htmlfull", html)}});
    }
    QStringList rows(const QString& select) {
        QStringList texts;
        for (const Record& row : database.query(Sql(select)))
            texts << row.value_at(0).text();
        return texts;
    }
};

// K1 has two texts, and the greater, <p>b</p>, is kept. Its first row then holds nothing and goes,
// as does K3; K2 stays for its full name and K4 for its note.
TEST_F(CardTexts, MovesTheGreatestTextOfEachCardOnceAndKeepsTheNotesThatHoldSomething) {
    note("K1", "", {}, "<p>a</p>");
    note("K1", "Poznámka", {}, "<p>b</p>");
    note("K2", "", "Celý názov");
    note("K3", "", {}, {});
    note("K4", "Len poznámka");
    exchange.sql_convhtmltexty();
    EXPECT_THAT(rows("SELECT kluc || ':' || htmlfull FROM druh_skl_textesh ORDER BY kluc"),
                ElementsAre("K1:<p>b</p>"));
    EXPECT_THAT(rows("SELECT kluc FROM druh_skl_pozn ORDER BY kluc"), ElementsAre("K1", "K2", "K4"))
        << "the full name stays with its row";
    EXPECT_THAT(rows("SELECT column_name::text FROM information_schema.columns WHERE table_name "
                     "= 'druh_skl_pozn' AND column_name LIKE 'html%'"),
                IsEmpty());
    // The html columns are gone by now, so a repeated call must cope without them.
    exchange.sql_convhtmltexty();
    EXPECT_EQ(database.count(druh_skl_textesh::table), 1) << "a second call does nothing";

    // The cards' texts now come from their own table.
    add_card("K1");
    EXPECT_TRUE(send("CIS", "K1"));
    EXPECT_THAT(shop_texts("web_druh_skl_pozn", "kluc || poznamka || htmlfull"),
                ElementsAre("K1Poznámka<p>b</p>"));
}

TEST_F(CardTexts, AFailedMoveRemovesNothing) {
    note("K1", "", {}, "<p>a</p>");
    // K1 already has a row in the target table, so the move fails. The old row must then keep its
    // text, and the column must still be there to query.
    add_row(druh_skl_textesh::table, {{druh_skl_textesh::kluc, "K1"}});
    exchange.sql_convhtmltexty();
    EXPECT_EQ(database.count(druh_skl_pozn::table), 1);
    EXPECT_THAT(rows("SELECT htmlfull FROM druh_skl_pozn"), ElementsAre("<p>a</p>"));
}

}  // namespace
}  // namespace ravik
