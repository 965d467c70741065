#include "platform/core/csv.h"

#include "support/testing.h"

namespace ravik {
namespace {

/// Each record as "line:cell|cell".
QStringList records_of(const QString& text) {
    CsvReader reader(text, "a.csv", u';');
    QStringList records;
    while (const auto record = reader.next())
        records << QString::number(record->line) + ':' + record->cells.join('|');
    return records;
}

TEST(Csv, ReadsRecordsWithTheirLines) {
    EXPECT_THAT(records_of("\uFEFFa;b\r\n\r\n\"x\r\n;\"\"y\";\n5\" disk\r;"),
                ElementsAre("1:a|b", "3:x\r\n;\"y|", "5:5\" disk", "6:|"));
    // A quoted empty cell is a record, unlike an empty line.
    EXPECT_THAT(records_of("\"\"\r\n\"\"\"\"\"\"\r\n"), ElementsAre("1:", "2:\"\""));
    EXPECT_THAT(records_of(""), IsEmpty());
}

TEST(Csv, ATextReadInPiecesGivesTheSameRecords) {
    for (const char* whole :
         {"\uFEFFa;b\r\n\r\n\"x\r\n;\"\"y\";\n5\" disk\r;", "\"\"\r\n\"\"\"\"\"\"\r\n"}) {
        const QString text = whole;
        qsizetype place = 0;
        CsvReader pieces(
            [&]() -> std::optional<QString> {
                return place < text.size() ? std::optional(text.mid(place++, 1)) : std::nullopt;
            },
            "a.csv", u';');
        QStringList records;
        while (const auto record = pieces.next())
            records << QString::number(record->line) + ':' + record->cells.join('|');
        EXPECT_EQ(records, records_of(text));
    }
}

TEST(Csv, BrokenQuotingNamesTheLine) {
    for (const char* text : {"a\n\"open\nb\nc", "\"a\nb\"c;d"})
        EXPECT_THAT(error_of<Damaged>([&] { records_of(text); }), Mentions("a.csv, riadok 2"));
}

}  // namespace
}  // namespace ravik
