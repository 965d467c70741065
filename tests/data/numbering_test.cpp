/*
 * Draws document numbers through Autcis and checks each result against the template row, the
 * numbers already stored and the reservations that other drawings hold. A Numbering says where to
 * look; autcis() then works out the next number, zapiscisla() confirms it and zrusblok() gives it
 * back. The cases in Numbers run on both engines and share the template, the tovar rows and the
 * reservation table autcisl, so within a case the order of drawing, confirming and releasing
 * decides the outcome.
 */
#include "data/goods.h"
#include "data/stored_numbers.h"
#include "support/processes.h"
#include "support/store/sql_server.h"

#include <random>

namespace ravik {
namespace {

using namespace dabacis;

// With lbloksiet off a drawing leaves no reservation, so repeated drawings give the same number
// until something is stored or confirmed.
const Numbering plain{.ckey = "TOVAR", .cnacisdbf = "tovar", .lbloksiet = false};
const Numbering by_highest{
    .ckey = "TOVAR", .cnacisdbf = "tovar", .lhladajmax = true, .lbloksiet = false};
// Leaves lbloksiet at its default, so its drawings reserve. The ctypobratu value marks the kind of
// document a reservation belongs to.
const Numbering reserving{.ckey = "TOVAR", .cnacisdbf = "tovar", .ctypobratu = "OF"};

QString drawn(Autcis& numbers) {
    numbers.autcis();
    return numbers.cndokcislo;
}

class Numbers : public GoodsTest {
protected:
    // The Autcis is gone on return, but a reservation it made stays: two calls with reserving give
    // F0001 and then F0002.
    QString drawn_by(const Numbering& numbering) {
        Autcis numbers{context, numbering};
        return drawn(numbers);
    }
};
ON_BOTH_ENGINES(Numbers);

// The counter is what remains of the last number once prefix and suffix are cut off. The suffix is
// cut even when its date has moved on: 0041/02 leaves 0041 and becomes 0042/03. Four digits are a
// minimum, so F9999 grows to F10000, and a middle part such as -0041 starts the count again at 1.
TEST_P(Numbers, FollowTheTemplatesLastNumber) {
    const struct {
        const char *prefix, *suffix, *last, *next;
    } cases[] = {
        {"SLrr", "", "SL260041", "SL260042"}, {"rrrr/", "", "", "2026/0001"},
        {"rrmm", "", "", "26mm0001"},         {"", "/mm", "0041/02", "0042/03"},
        {"F", "", "F9999", "F10000"},         {"F", "", "  F-0041", "F0001"},
    };
    for (const auto& [prefix, suffix, last, next] : cases) {
        set_template({{dokpred, prefix}, {dokza, suffix}, {dokpdoklad, last}});
        EXPECT_EQ(drawn_by(plain), next);
    }
}

// Counters compare as numbers, not as text: F10000 beats F9999, although it sorts before it. Only
// rows with the exact prefix and suffix count, case included, so F009923a does not raise the 23A
// series. The suffix is removed before counting even if it is made of digits: F004100 with suffix
// 00 is counter 41, and the next number is F004200.
TEST_P(Numbers, FollowTheHighestStoredOne) {
    const struct {
        const char *prefix, *suffix;
        QStringList stored;
        const char* next;
    } cases[] = {
        {"SLrr", "", {}, "SL260001"},
        {"F", "rr", {"F004126", "F000726", "F009925"}, "F004226"},
        {"F", "00", {"F004100"}, "F004200"},
        {"F", "23A", {"F004123A", "F009923a"}, "F004223A"},
        {"", "rrrr", {"1234562026"}, "1234572026"},
        {"F", "", {"F9999", "F10000", "F00000007", "G99999", "f99999"}, "F10001"},
        {"F", "", {"     F0041", "F0007"}, "F0042"},
        {"F", "", {"F99/1", "F98/1", "F97/1", "F96/1", "F95/1", "F0500", "FXXXX"}, "F0501"},
    };
    for (const auto& [prefix, suffix, numbers, next] : cases) {
        // Rows left from the previous case would raise the highest number of this one.
        database.erase("tovar");
        store_numbers(numbers);
        set_template({{dokpred, prefix}, {dokza, suffix}});
        EXPECT_EQ(drawn_by(by_highest), next);
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST(StoredNumbersOnSqlServer, AskInTransactSql) {
    const TempFolder folder;
    const RecordedSqlServer server({"tovar", {tovar::doklad, tovar::stav}}, folder.path());
    // One pair without prefix and suffix and one with both, so that both forms of the question are
    // recorded.
    for (const auto& [prefix, suffix] : {std::pair{"", ""}, {"F", "/26"}}) {
        const StoredNumbers stored(*server.database, "tovar", "doklad", prefix, suffix);
        stored.has("F0001/26");
        try {
            stored.highest_counter(tovar::stav == "P");
        } catch (const BadValue&) {
            // The recorder answers a number where a stored one is read, but has the question.
        }
    }
    EXPECT_EQ(server.parse_errors(), "");
    EXPECT_THAT(
        server.statements->join('\n'),
        AllOf(Mentions("CREATE INDEX"), Mentions("LEN(LTRIM(\"doklad\"))"), Mentions("TOP ")));
}

// Compares highest_counter() with a plain loop over the same rows. The seed is fixed, so a failure
// comes back with the same 300 texts.
TEST_P(Numbers, TheIndexFindsWhatReadingEveryRowWould) {
    std::mt19937 random(4);
    QStringList texts;
    while (texts.size() < 300) {
        QString text;
        // One to seven characters, drawn from the seven that make up spaces, prefixes, digits and
        // suffixes.
        for (auto length = 1 + random() % 7; length > 0; --length)
            text += " F0192/"[random() % 7];
        texts << text;
        database.insert("tovar",
                        {{tovar::doklad, QString::number(texts.size())}, {tovar::ine, text}});
    }
    for (const QString prefix : {"", "F", "1", "F0"}) {
        for (const QString suffix : {"", "2", "/", "19"}) {
            Decimal highest;
            for (const QString& stored : texts) {
                const QString text = stored.trimmed();
                // The suffix is looked for behind the prefix, so the two may not share characters:
                // 19 does not match prefix 1 with suffix 19. F0192 with prefix F and suffix 2
                // leaves 019, which counts as 19.
                if (text.startsWith(prefix) && text.mid(prefix.size()).endsWith(suffix))
                    highest = std::max(
                        highest, Decimal::leading(text.mid(prefix.size()).chopped(suffix.size())));
            }
            EXPECT_EQ(StoredNumbers(database, "tovar", "ine", prefix, suffix).highest_counter(),
                      highest)
                << prefix << "..." << suffix;
        }
    }
}

// The template proposes F0042, which is stored. The drawing then goes past the highest stored
// number, 50, and does not stop at the free F0043. The result keeps the width of ten characters.
TEST_P(Numbers, ATakenNumberIsPassedEvenWhenRightAligned) {
    set_template({{dokvpravo, true}, {dokpdoklad, "     F0041"}});
    store_numbers({"     F0042", "     F0050"});
    EXPECT_EQ(drawn_by(plain), "     F0051");
}

// The callback is asked at each drawing and captures centre by reference, so the change below
// takes effect at once. Its answer is trimmed but not dated, which is why rr stays as letters. A
// blank answer falls back to the template's prefix.
TEST_P(Numbers, AHostsPrefixServesOneDrawing) {
    store_numbers({"Brr0127", "F0412"});
    Autcis numbers{context, by_highest};
    QString centre = " Brr";
    numbers.own_prefix = [&] { return centre; };
    EXPECT_EQ(drawn(numbers), "Brr0128");
    centre = " ";
    EXPECT_EQ(drawn(numbers), "F0413");
}

// With lbldokpred the prefix set on the object turns into H03 at the first drawing and stays so in
// April, while the template's Fmm gives F03 and then F04. Nothing is stored or confirmed, so the
// counter remains 0001.
TEST_P(Numbers, AKeptPrefixIsDatedOnceAndTheTemplatesAtEachDrawing) {
    set_template({{dokpred, "Fmm"}});
    Autcis kept{context,
                {.ckey = "TOVAR", .cnacisdbf = "tovar", .lbloksiet = false, .lbldokpred = true}};
    kept.dokpred = "Hmm";
    Autcis from_template{context, plain};
    for (const QDate month : {QDate(2026, 3, 31), QDate(2026, 4, 1)}) {
        kept.datum = from_template.datum = month;
        EXPECT_EQ(drawn(kept), "H030001");
        EXPECT_EQ(drawn(from_template),
                  QString("F%1").arg(month.month(), 2, 10, QChar('0')) + "0001");
    }
}

// The first series is off and draws nothing; the third gives O1. After zapiscisla() the
// reservation row is still there and the template's last number is unchanged.
TEST_P(Numbers, OnlyTheThirdSeriesIsNeitherConfirmedNorRecorded) {
    set_template({{dokautcis, false}, {othautcis, true}, {othpred, "O"}, {dokpdoklad, "F0041"}});
    Autcis numbers{context,
                   {.ckey = "TOVAR",
                    .cktore = "DO",
                    .cnacisdbf = "tovar",
                    .cdbfoth = "ine",
                    .ctypobratu = "OF"}};
    EXPECT_EQ(drawn(numbers), "");
    EXPECT_EQ(numbers.cnothcislo, "O1");

    numbers.zapiscisla();

    EXPECT_NE(numbers.aktprimcislo, 0);
    EXPECT_THAT(stored(autcisl::table, autcisl::oth), ElementsAre("O1"));
    EXPECT_EQ(last_number(), "F0041");
}

TEST_P(Numbers, TheRowOfTheExactKeyWins) {
    set_template({{alias, "TOVAR_HIST"}, {dokpred, "H"}});
    Autcis numbers{context, plain};
    EXPECT_EQ(drawn(numbers), "H0001") << "a longer key serves while there is no other";

    database.insert(table, {{alias, "TOVAR"}, {dokautcis, true}, {dokpred, "T"}});
    EXPECT_EQ(drawn(numbers), "T1");
    numbers.zapiscisla();
    EXPECT_EQ(last_number(), "T1");
    EXPECT_EQ(last_number("TOVAR_HIST"), "");

    // The object that has drawn before carries on, but a new one reads the template as it is now,
    // draws nothing and reserves nothing.
    set_template({{dokautcis, false}});
    EXPECT_EQ(drawn(numbers), "T2") << "a series once on stays on";
    EXPECT_EQ(drawn_by(reserving), "");
    EXPECT_THAT(stored(autcisl::table, autcisl::doklad), IsEmpty());

    database.erase(table, alias.begins_with("TOVAR"));
    EXPECT_EQ(drawn(numbers), "");
}

// The two objects draw without confirming, so the second number can only come from seeing the
// first one's reservation. Confirming writes it to inepdoklad, the last number of this series.
TEST_P(Numbers, TheSecondSeriesHasItsOwnColumnAndMayBeLong) {
    set_template({{ineautcis, true}, {ineprem, "ine"}, {inepred, "rrrr/"}, {inepocnul, 7}});
    Autcis first{context, reserving};
    Autcis second{context, reserving};
    first.autcis();
    second.autcis();
    EXPECT_EQ(second.cninecislo, "2026/0000002");
    second.zapiscisla();
    EXPECT_EQ(database.select_first(table, alias == "TOVAR")->get(inepdoklad), "2026/0000002");
}

// Only document 7 counts towards the highest: 8 has a zakltyp and 20 is of another type. The
// answer is therefore 8, although a row with that number exists.
TEST_P(Numbers, TheRegisterIsSearchedByDocumentType) {
    const FieldType text = types::text(10);
    if (database.has_table("doklady"))
        database.drop_table("doklady");
    database.create_table(
        {"doklady", {{"doklad", text}, {"typobratu", text}, {"zakltyp", text}, {"faktura", text}}});
    database.insert("doklady", {{"doklad", "7"}, {"typobratu", "OF"}, {"faktura", "   123"}});
    database.insert("doklady", {{"doklad", "8"}, {"typobratu", "OF"}, {"zakltyp", "X"}});
    database.insert("doklady", {{"doklad", "20"}, {"typobratu", "DF"}});
    Autcis numbers{context,
                   {.cdbpredloha = "",
                    .cnacisdbf = "doklady",
                    .lhladajmax = true,
                    .ctypobratu = "OF",
                    .lspatnakontrola = false}};
    // No template row switches the series on here, so it is done by hand.
    numbers.dokautcis = true;

    EXPECT_EQ(drawn(numbers), "8");
    // Spaces on either side are ignored, but the whole number has to match, so 12 is not found in
    // 123.
    EXPECT_TRUE(numbers.zisticiexist("123 "));
    EXPECT_FALSE(numbers.zisticiexist("12"));
    numbers.zapiscisla();
    EXPECT_EQ(last_number(), "") << "without a template, none is written";
}

// The template names a column that cannot be found. The file engine lets the exception out; on a
// server the failure goes to the dialogs and counting starts at 1.
TEST_P(Numbers, AFailedSearchIsToldOnAServer) {
    set_template({{dokprem, "chyba"}});
    if (!on_server()) {
        EXPECT_THROW(drawn_by(by_highest), NotFound);
        return;
    }
    EXPECT_EQ(drawn_by(by_highest), "F0001");
    EXPECT_THAT(dialogs.take(),
                ElementsAre("chyba pri najdimaxdok", "chyba pri vytvoreni SQl prikazu"));
}

TEST_P(Numbers, AReleasedNumberIsOfferedFirstAndOnlyToItsKind) {
    set_template({{dokpdoklad, "F0041"}});
    Autcis a{context, reserving}, b{context, reserving}, c{context, reserving};
    EXPECT_EQ(drawn(a), "F0042");
    EXPECT_EQ(drawn(b), "F0043");
    a.zrusblok();

    // A drawing for DF must neither take the row released by a nor disturb it when it releases in
    // turn; c receives that row afterwards.
    Autcis other_kind{context, {.ckey = "TOVAR", .ctypobratu = "DF"}};
    other_kind.autcis();
    EXPECT_TRUE(other_kind.lnotblok);
    other_kind.zrusblok(true);

    EXPECT_EQ(drawn(c), "F0042");
    EXPECT_EQ(c.aktprimcislo, 1);
    a.zrusblok();  // Once more: the row is no longer its own.
    EXPECT_EQ(drawn(a), "F0044");

    b.zapiscisla();
    c.zapiscisla();
    // The template holds the number confirmed last, not the highest one: b wrote F0043 before c
    // wrote F0042.
    EXPECT_EQ(last_number(), "F0042");
    EXPECT_THAT(stored(autcisl::table, autcisl::doklad), ElementsAre("F0044"));

    a.zrusblok();
    // The template stands at F0042, so F0043 would be next, but it is taken and so is the released
    // F0044. The drawing moves on to F0045.
    store_numbers({"F0043", "  F0044"});
    EXPECT_EQ(drawn(b), "F0045") << "the released number has been stored since";
    EXPECT_THAT(stored(autcisl::table, autcisl::doklad), ElementsAre("F0045"));
}

// After 12001 seconds the reservation counts as expired, and fresh takes over the same row with
// the same number. When late confirms, it must notice that the row has changed hands and leave it
// blocked.
TEST_P(Numbers, AnExpiredReservationEndsNobodyElses) {
    Autcis late{context, reserving};
    late.autcis();
    clock.pause(std::chrono::seconds(12001));
    Autcis fresh{context, reserving};
    EXPECT_EQ(drawn(fresh), late.cndokcislo);
    EXPECT_EQ(fresh.aktprimcislo, late.aktprimcislo);

    late.zapiscisla();

    EXPECT_EQ(late.aktprimcislo, 0);
    EXPECT_THAT(stored(autcisl::table, autcisl::blok), ElementsAre(".T."));
}

TEST_P(Numbers, AnOlderReservationTableIsUpgradedOnceItIsFree) {
    using namespace autcisl;
    Database& folder = oapp.folder_database();
    folder.drop_table(autcisl::table);
    folder.create_table({autcisl::table, {doklad, ine, typobratu, blok, primcislo}});
    {
        // While this station has the table open its structure cannot change, yet drawing has to
        // work with the old columns. The end of the block closes it, and the next drawing upgrades
        // the table.
        Workstation other{installation(), "jana"};
        opendbf(other.context, autcisl::table);
        EXPECT_EQ(drawn_by(reserving), "F0001");
        EXPECT_EQ(drawn_by(reserving), "F0002");
    }
    EXPECT_EQ(drawn_by(reserving), "F0001") << "rows without a time have expired";
    EXPECT_TRUE(folder.structure(autcisl::table).find_field("oth"));
}

TEST_P(Numbers, EightWorkstationsNeverShareANumber) {
    // A deque builds each process in place and does not move those already started when another is
    // added.
    std::deque<ChildProcess> workstations;
    for (int started = 0; started < 8; ++started) {
        workstations.emplace_back([&](auto&) {
            Workstation own{installation()};
            Autcis numbers{own.context, reserving};
            for (int document = 0; document < 100; ++document) {
                // The document is stored before its reservation is confirmed, so the number is
                // visible to the other stations either as reserved or as stored, without a gap.
                own.database.insert("tovar", {{tovar::doklad, drawn(numbers)}});
                numbers.zapiscisla();
            }
        });
    }
    for (ChildProcess& workstation : workstations)
        EXPECT_TRUE(workstation.succeeded());

    EXPECT_EQ(database.query_value("SELECT COUNT(DISTINCT doklad) FROM tovar"), Value(800));
    EXPECT_THAT(stored(autcisl::table, autcisl::doklad), IsEmpty());
}

}  // namespace
}  // namespace ravik
