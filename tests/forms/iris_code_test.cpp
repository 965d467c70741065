/*
 * Checks how a comma-separated code text is split into fields and composed again, how single texts
 * are checked and cleaned, and which choices the lists offer for a given set and area. The
 * IrisCode tests work on objects in memory. The IrisLists tests first insert rows into the
 * company's tables, then read them back through the list functions, which get the shared context.
 */
#include "forms/iris_code.h"
#include "schema/iris_codes.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

TEST(IrisCode, SplitsAndComposesTheSevenFields) {
    IrisCode code;
    code.load("1,2ABC,PN1,R1,S01,D,X");
    // The second field "2ABC" splits into "2" and "ABC"; the closing "AB" repeats the first two
    // characters of the latter, held apart as iris_r and iris_s.
    EXPECT_EQ(code.iris_flag + code.iris_z + code.iris_kod + code.iris_r + code.iris_s, "12ABCAB");
    EXPECT_EQ(code.iris_vytvor(), "1,2ABC,PN1,R1,S01,D,X");

    // The cases load into one object in turn, so their order matters: the last expects the part
    // number left by the one before. That one cuts twenty letters to fourteen, A to N. An empty
    // first field is composed as "0".
    const std::tuple<const char*, const char*> cases[] = {
        {",2ABC,PN1,R1,S01,D,X", "0,2ABC,PN1,R1,S01,D,X"},
        {"1,2ABC,ABCDEFGHIJKLMNOPQRST,R1,S01,D,X", "1,2ABC,ABCDEFGHIJKLMN,R1,S01,D,X"},
        // The fields that the text lacks keep what they held.
        {"0,3XY", "0,3XY,ABCDEFGHIJKLMN,R1,S01,D,X"},
    };
    for (const auto& [loaded, composed] : cases) {
        code.load(loaded);
        EXPECT_EQ(code.iris_vytvor(), composed) << loaded;
    }
}

TEST(IrisCode, ACommaTypedIntoAFieldShiftsNoOtherField) {
    IrisCode code;
    code.load("1,2ABC,PN1,R1,S01,D,X");
    // The comma is the separator, so one kept inside a field would make the composed text split
    // into more than seven parts when loaded again. It is dropped instead: "PN,2" becomes "PN2",
    // and "3,QR" still gives "3" and "QR".
    code.iris_partno = "PN,2";
    code.set_symptom_field("3,QR");
    EXPECT_EQ(code.iris_vytvor(), "1,3QR,PN2,R1,S01,D,X");
    EXPECT_EQ(code.iris_kod, "QR");
}

TEST(IrisCode, ChecksAndCleansTexts) {
    IrisCode code;
    EXPECT_EQ(code.iris_kont(Value(QString())), 0);
    EXPECT_EQ(code.iris_kont(Value(5)), 0);
    EXPECT_EQ(code.iris_kont(Value("1")), 2);
    EXPECT_EQ(code.iris_kont(Value("1,,")), 1);
    // Read after the last call, so it goes with "1,,", for which the call itself also returned 1.
    EXPECT_EQ(code.iris_status, 1);
    EXPECT_EQ(zrusmedzery(Value("AB-12/3. 4,5")), "AB12345");
    EXPECT_EQ(zrusmedzery(Value(12)), "");
}

class IrisLists : public LocalCompanyTest {};

TEST_F(IrisLists, TheSetDecidesTheRowsAndNoMainCodeMatchesEverySymptom) {
    using namespace iris_codes;
    database.insert(iriskody, {{kod, "A1"}, {irisr, "A"}, {iriss, "B"}, {nazov, "Bez obrazu"}});
    database.insert(iriskody, {{kod, "C1"}, {irisr, "C"}, {iriss, "D"}, {nazov, "Bez zvuku"}});
    database.insert(irisopr, {{kod, "X"}, {cphilips, "CE"}, {nazov, "Výmena"}});
    database.insert(irisopr, {{kod, "Y"}, {cphilips, "DAP"}, {nazov, "Nastavenie"}});
    const auto codes = [](const Choices& choices) {
        QStringList listed;
        for (const Choice& choice : choices)
            listed << choice.code.text();
        return listed.join(' ');
    };
    EXPECT_EQ(codes(iris_symptoms(context, "B", "", "")), "A1 C1");
    // Giving both symptom codes narrows the list to the row that holds that pair; C1, with C and
    // D, falls out.
    EXPECT_EQ(codes(iris_symptoms(context, "B", "A", "B")), "A1");
    // Set "C" takes the row marked CE and "P" the one marked DAP, while "B" takes both, whatever
    // their cphilips.
    EXPECT_EQ(codes(iris_choices(context, IrisList::Repair, "C")), "X");
    EXPECT_EQ(codes(iris_choices(context, IrisList::Repair, "B")), "X Y");
    EXPECT_EQ(iris_choices(context, IrisList::Repair, "P").front().text, "Y    Nastavenie");
}

TEST_F(IrisLists, AnAreaNarrowsTheSectionsAndTheNonTechnicalOnesStandApart) {
    using namespace iris_codes;
    database.insert(irisosec, {{oblast, "OBR"}, {irceced, "B"}, {nazov, "Obraz"}});
    database.insert(irisosec, {{oblast, "ZVU"}, {irceced, "BW"}, {nazov, "Zvuk"}});
    database.insert(irisosec, {{oblast, "SER"}, {irceced, "S"}, {nazov, "Servis"}});
    database.insert(irissec, {{kod, "S1"}, {oblast, "OBR"}, {irceced, "B"}, {nazov, "Panel"}});
    database.insert(irissec, {{kod, "S2"}, {oblast, "ZVU"}, {irceced, "B"}, {nazov, "Zosilňovač"}});
    database.insert(irissec,
                    {{kod, "S3"}, {oblast, "ZVU"}, {irceced, "S"}, {nazov, "Reproduktor"}});
    database.insert(irissec, {{kod, "S4"}, {oblast, "ZVU"}, {cphilips, "CE"}, {nazov, "Vstup"}});
    database.insert(irisnet, {{kod, "N1"}, {nazov, "Bez závady"}});
    const auto codes = [](const Choices& choices) {
        QStringList listed;
        for (const Choice& choice : choices)
            listed << choice.code.text().trimmed();
        // Trimming turns the " " code of the entry for all areas into nothing, which is why the
        // joined lists below begin with a blank.
        return listed.join(' ');
    };
    const Choices areas = iris_areas(context, "B");
    EXPECT_EQ(areas.front().text, "Všetky");
    EXPECT_EQ(areas.front().code, Value(QString(" ")));
    EXPECT_EQ(areas.back().text, "Netechnická chyba");
    EXPECT_EQ(codes(areas), " OBR ZVU N");
    // SER was inserted after ZVU but is listed before it, so the order is not that of insertion.
    // The entry for all areas and "N" stay at the two ends for this set too.
    EXPECT_EQ(codes(iris_areas(context, "Y")), " SER ZVU N");

    const std::tuple<const char*, const char*, const char*> cases[] = {
        // set, area, sections offered
        {"B", " ", "S1 S2"},
        {"W", " ", "S1 S2"},       // The sections have no set of their own for "W".
        {"B", "ZVU", "S2 S3 S4"},  // Within an area every row of it...
        {"C", "ZVU", "S4"},        // ...except for the Philips sets, which keep their mark.
        {"C", "N", "N1"},          // Those that are not technical, whatever the set.
    };
    for (const auto& [set, area, offered] : cases)
        EXPECT_EQ(codes(iris_sections(context, set, area)), offered) << set << area;
    EXPECT_EQ(iris_sections(context, "B", "N").front().text, "N1 Bez závady");
}

}  // namespace
}  // namespace ravik
