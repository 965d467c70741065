/*
 * Tests the checks that stand between a filled form and its storing. A save that lacks something
 * stores nothing, draws no number and lists what is missing in one message, which missing() cuts
 * down to the names in brackets. What is demanded depends on the repair type, the letters in a
 * setting and the logistics settings.
 */
#include "schema/guarantors.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

class SaveGates : public LocalOrderTest {
protected:
    /// What the save names as missing; nothing when it stores the order.
    QString missing() {
        if (order.uloz())
            return {};
        // A refused save must not use up a number.
        EXPECT_EQ(order.number(), "");
        const QString message = dialogs.take().join("");
        // Leaving a form with unsaved entries asks a question, which is answered in advance. Its
        // message is then thrown away so that the next case starts clean.
        dialogs.answers = {Answer::Yes};
        order.spat();
        dialogs.take();
        // Takes what follows the first opening bracket and cuts the closing one: "(cena)" becomes
        // "cena".
        return message.section('(', 1).chopped(1);
    }
};

TEST_F(SaveGates, OneMessageListsAllThatIsMissing) {
    open(Opening::New);
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte vyplnené všetky povinné údaje. Doplňte ich a potom uložte !\n\r"
                            "(kategória,cena,doprava,výrobné číslo,popis,firma,PSČ)"));
    EXPECT_EQ(order.mode(), FormMode::Adding);
    EXPECT_EQ(database.count(zakazka::table), 0);
}

TEST_F(SaveGates, WhatIsMandatoryFollowsTheRepairTypeAndTheSettings) {
    struct Case {
        const char* letters;
        Record entries;
        const char* missing;
    };
    // Sets the price to zero along with the type, so types that need a price report it and the
    // others pass.
    const auto of_type = [](const char* type, Record more = {}) {
        more.merge({{zakazka::typopravy, type}, {zakazka::cena, 0}});
        return more;
    };
    // Each letter demands one more field, but the type can lift that: N adds the purchase document
    // for Z and nothing for P, and a pre-sale warranty drops all three. Type O ignores P, S and V
    // and the missing serial number and description.
    const Case cases[] = {
        {"", of_type("Z"), "dátum predaja,predajca"},
        {"N", of_type("Z"), "dátum predaja,č. nákupného dokladu,predajca"},
        {"N", of_type("Z", {{zakazka::typzaropr, warranty_kind::pre_sale}}), ""},
        {"N", of_type("P"), "cena"},
        {"", of_type("R"), ""},
        {"PSV", of_type("O", {{zakazka::vyr_cislo, ""}, {zakazka::popis, ""}}), "cena"},
        {"PSVMTFE",
         {{zakazka::meno, ""}},
         "príslušenstvo,st.-príjem,vyj. tech,meno,tel.,fax,e-mail"},
        {"",
         {{zakazka::doprvyd, ""}, {zakazka::adresa, ""}, {zakazka::mesto, ""}},
         "doprava,firma,PSČ"},
    };
    for (const Case& one : cases) {
        settings.set(v_povpol, one.letters);
        fill_paid_repair(one.entries);
        EXPECT_EQ(missing(), one.missing);
    }

    settings.set(v_ptpp, true);
    fill_paid_repair();
    EXPECT_EQ(missing(), "technik");
}

TEST_F(SaveGates, InLogisticsModeTheMarkerFileDemandsAQrLabel) {
    settings.set(v_rozv, true);
    settings.set(v_lstr, true);
    settings.set(v_cstr, "ZA");
    fill_paid_repair();
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(order.get(zakazka::kod_www), "");
    EXPECT_EQ(order.get(zakazka::loc_id), "ZA_S_PP");

    // The file is empty because its presence alone counts. The same order is refused now and saved
    // once lnoscan is set.
    program.write("GENQRCODE.RVK", "");
    fill_paid_repair({{zakazka::lcalllink, true}});
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Nemáte načten QR kód.")));

    settings.set(lnoscan, true);
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(order.get(zakazka::loc_id), "") << "the device has not arrived";
}

}  // namespace
}  // namespace ravik
