/*
 * Imports CSV and DBF files into a table that is declared but not yet there, on both engines. The
 * import makes the table, matches columns by name, converts the values and seals the columns
 * marked as secret. Faulty input is reported with its line, and with its column where one is to
 * blame, and must leave no table behind.
 */
#include "install/table_import.h"

#include "install/tables.h"
#include "platform/dbf/dbf.h"
#include "support/store/engines.h"

namespace ravik {
namespace {

using namespace types;

class TableImport : public testing::TestWithParam<Engine> {
protected:
    qint64 import(const QString& path) {
        // The name is given in capitals and declared in small letters, so the import has to find
        // it whatever the case.
        return import_table(*database, "TYPY", path, key, declared);
    }
    qint64 import_csv(const QByteArray& text) { return import(place.folder.write("t.csv", text)); }

    const Catalogue declared{{{.structure = {"typy",
                                             {{"kod", text(3)},
                                              {"cena", number(6, 2)},
                                              {"od", date},
                                              {"plati", logical},
                                              {"heslo", text(120)}},
                                             {{"kod", "kod", TagKind::Primary}}},
                               .secret_columns = {"heslo"}}}};
    // The place comes before the connection and the key, as the database and the key file both
    // live in it.
    TestDatabase place{GetParam()};
    std::shared_ptr<Database> database = place.connect();
    const SecretKey key = SecretKey::open_or_create(place.folder / "key");
};
ON_BOTH_ENGINES(TableImport);

TEST_P(TableImport, ReadsCsvByItsHeaderAndSealsSecrets) {
    // The header has its own order and case, and the quoted comma belongs to the code. The second
    // row leaves plati empty, which is stored as false, and cena is not in the file at all and
    // becomes 0.
    EXPECT_EQ(import_csv("PLATI,kod,od,heslo\n1,\"č,\",2026-01-31,tajné\n,b,,\n"), 2);
    EXPECT_EQ(rows_of(*database, "typy", {"kod", "cena", "plati"}), "č,,0,.T. b,0,.F.");
    const Record first = *database->select_first("typy");
    EXPECT_EQ(first.value("od"), Value(QDate(2026, 1, 31)));
    EXPECT_TRUE(is_sealed(first.value("heslo").text()));
    EXPECT_EQ(key.unseal(first.value("heslo").text()), "tajné");
}

TEST_P(TableImport, BadInputIsNamedAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "nemá riadok s názvami"},
        {"kod,farba\n", "riadok 1: Tabuľka typy nemá stĺpec farba"},
        {"kod,KOD\n", "dvakrát"},
        {"kod,cena\na,1\nb,x\n", "riadok 3, stĺpec cena"},
        {"kod,cena\na,123456\n", "riadok 2, stĺpec cena"},
        {"kod,od\na,2026-02-30\n", "riadok 2, stĺpec od"},
        {"kod\nabcd\n", "riadok 2, stĺpec kod"},
        {"kod,cena\na\n", "riadok 2: Počet údajov"},
        {"kod\na\nb\na\n", "riadok 4"},
        {"kod\na\n\xe8\n", "riadok 3: Text nie je v kódovaní UTF-8"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT(error_of([&] { import_csv(text); }), Mentions(message));
        // In several cases good rows come before the fault, so this also shows that they are not
        // left behind.
        EXPECT_FALSE(database->has_table("typy")) << text;
    }
}

TEST_P(TableImport, AFileOfManyBlocksIsReadRecordByRecord) {
    QByteArray text = "kod,od,cena,heslo\n";
    for (int n = 1; n <= 3'000; ++n)
        text += QString("%1,2026-01-31,12.50,\"Ján %2\nŠtúr\"\n")
                    .arg(QString::number(n, 36).rightJustified(3, u'0'))
                    .arg(n)
                    .toUtf8();
    ASSERT_GT(text.size(), 64 * 1024) << "it spans blocks";
    // The header and 3000 records fill 1 + 2 * 3000 = 6001 lines, so "x" is on 6002. The bad byte
    // on 6003 must not be reported before it.
    EXPECT_THAT(error_of([&] { import_csv(text + "x\n\xe8\n"); }), Mentions("riadok 6002: Počet"));
    EXPECT_THAT(error_of([&] { import_csv(text + "\xe8\n"); }),
                Mentions("riadok 6002: Text nie je v kódovaní UTF-8"));
    EXPECT_EQ(import_csv(text), 3'000);
    const Record last = *database->select_first("typy", Sql("kod = '2bc'"));
    EXPECT_EQ(key.unseal(last.value("heslo").text()), "Ján 3000\nŠtúr");
}

TEST_P(TableImport, TakesTheLiveRowsAndKnownColumnsOfADbf) {
    // The column ine is unknown to the table and is passed over, where a CSV file would be
    // refused. The numeric kod becomes text.
    DbfWriter file(place.folder / "T.DBF",
                   {{"ine", text(2)}, {"kod", number(3)}, {"cena", number(8, 1)}});
    file.add({"x", 12, 5});
    // The second argument marks the row as deleted, so one row is imported and not two.
    file.add({"x", 13, 6}, true);
    file.commit();
    EXPECT_EQ(import(place.folder / "T.DBF"), 1);
    EXPECT_EQ(rows_of(*database, "typy", {"kod", "cena"}), "12,5");
}

}  // namespace
}  // namespace ravik
