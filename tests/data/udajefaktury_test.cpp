/*
 * Checks the document header object in a local company. Settings and an optional currency yield
 * two currency texts and a foreign-currency flag. Edits made through the public copy come back
 * into the object, and a row appended to its cursor is read back from the workspace under the
 * cursor's name.
 */
#include "data/udajefaktury.h"

#include "schema/accounting.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class Header : public LocalCompanyTest {};

TEST_F(Header, TheCurrencyDecidesTheSymbols) {
    const struct {
        const char *home, *region, *symbols, *mena;  // With no `mena`, the header is new.
        const char *menatl, *menakk;
        bool ldevizy;
    } cases[] = {
        {"EUR", "SK", "G", nullptr, "EUR", "SKK", false},
        {"EUR", "SK", "G", "eur", "€", "Sk", false},
        {"EUR", "SK", "T", "", "EUR", "SKK", false},
        {"EUR", "SK", "G", "USD", "$", "SKK", true},
        {"EUR", "SK", "", "USD", "USD", "SKK", true},
        {"CZK", "CZ", "", nullptr, "Kč", "", false},
        {"CZK", "SK", "", "CZK", "CZK", "€", false},
    };
    for (const auto& expected : cases) {
        // The settings come before the object is built, because rows with a null `mena` get their
        // symbols from construction alone.
        settings.set(e_mena, expected.home);
        settings.set(e_region, expected.region);
        settings.set(u_symeur, expected.symbols);
        settings.set(u_symskk, expected.symbols);
        Udajefaktury fa{context};
        if (expected.mena)
            fa.set_mena(expected.mena);
        EXPECT_EQ(std::tuple(fa.menatl, fa.menakk, fa.ldevizy),
                  std::tuple(QString(expected.menatl), QString(expected.menakk), expected.ldevizy));
    }
}

TEST_F(Header, WhatAReportChangesIsTakenBackOnce) {
    Udajefaktury fa{context};
    fa.doklad = "D1";
    DocumentHeader& copy = fa.prevoddopublic(true);
    EXPECT_TRUE(copy.lpoccsdph);
    EXPECT_EQ(copy.menatl, "EUR");
    copy.doklad += "/2";

    fa.prevodzpublic();
    EXPECT_EQ(fa.doklad, "D1/2");
    // The second transfer must do nothing, or the edit already taken back would overwrite this
    // newer number.
    fa.doklad = "D3";
    fa.prevodzpublic();
    EXPECT_EQ(fa.doklad, "D3");
}

TEST_F(Header, ItsCursorHoldsAWholeIban) {
    Udajefaktury fa{context};
    fa.cursorname = "hlavicka";
    // 34 characters is the longest IBAN, so a narrower column would cut it.
    const QString iban(34, '1');
    fa.vytvorcursorfa().append({{"b_iban", iban}});
    EXPECT_EQ(workspace["hlavicka"].value("b_iban"), Value(iban));
}

}  // namespace
}  // namespace ravik
