/*
 * Writes tables with DbfWriter and reads them back with DbfReader, and crosses both with Python's
 * dbfread and dbf modules so that an error shared by writer and reader cannot hide. The fixture
 * gives each test its own folder, with a write that commits at the end and a read that collects
 * the rows. Later tests turn to what surrounds the table: side files for memos and long names, a
 * full disk, and damaged bytes, which must give Damaged.
 */
#include "platform/dbf/dbf.h"

#include "support/files.h"
#include "support/full_disk.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

using namespace types;
using Rows = std::vector<Values>;

// The blob stands last, so the dBase test can drop it with end() - 1.
const Fields every_kind = {
    {"meno", text(12)}, {"cena", number(9, 2)}, {"kusy", integer}, {"hotovo", logical},
    {"datum", date},    {"kedy", date_time},    {"popis", memo},   {"foto", blob},
};
// The values sit on awkward spots: a leading blank, a memo ending in a blank, and a time within
// the hour that Central European summer time skips. The blob needs its explicit length because it
// starts with a zero byte.
const Values full_row = {" Ľuboš Ťažký",
                         -1234.5_d,
                         -7,
                         true,
                         QDate(2026, 12, 31),
                         DateTime({2026, 3, 29}, {2, 30, 5}),
                         "Prvý\r\ndruhý ",
                         QByteArray("\0\x1A\xFF ", 4)};
const Values empty_row = {"", 0, 0, false, QDate(), DateTime(), "", QByteArray()};

class Dbf : public testing::Test {
protected:
    // A table takes the place of the old one only at commit, so an exception from the constructor
    // or add leaves the earlier table readable.
    void write(const Fields& fields, const Rows& rows, DbfOptions options = {}) {
        DbfWriter writer(path, fields, options);
        for (const Values& row : rows)
            writer.add(row);
        writer.commit();
    }

    // Drops the deleted flag of each row; tests that need it use DbfReader directly. Without a
    // page, the reader goes by what the table itself says.
    Rows read(std::optional<CodePage> page = {}) {
        DbfReader reader(path, page);
        Rows rows;
        while (const auto row = reader.next())
            rows.push_back(row->values);
        return rows;
    }

    TempFolder folder;
    // Must be declared after folder, from which it is initialised.
    QString path = folder / "t.dbf";
};

TEST_F(Dbf, AnIndependentReaderReadsWhatWeWrite) {
    DbfWriter writer(path, every_kind);
    writer.add(full_row);
    // The second argument marks the row as deleted. The Python reader counts it apart, so only two
    // rows are printed.
    writer.add(full_row, true);
    // Default values stand for null. Without keeps_nulls they are stored as empty contents, hence
    // 0.0, 0 and False in the last printed row.
    writer.add(Values(every_kind.size()));
    writer.commit();

    EXPECT_EQ(python(R"(
import dbfread, sys
table = dbfread.DBF(sys.argv[1])
print(table.encoding, *table.field_names, len(table.deleted))
for row in table:
    print(*(ascii(v) if isinstance(v, bytes) else v for v in row.values()), sep='|')
)",
                     {path})
                  .trimmed(),
              "cp1250 MENO CENA KUSY HOTOVO DATUM KEDY POPIS FOTO 1\n"
              " Ľuboš Ťažký|-1234.5|-7|True|2026-12-31|2026-03-29 02:30:05|Prvý\r\ndruhý |"
              "b'\\x00\\x1a\\xff '\n"
              "|0.0|0|False|None|None|None|None");
}

TEST_F(Dbf, TheLayoutOfDbaseKeepsItsMemosInADbtFileThatOthersRead) {
    const Fields fields(every_kind.begin(), every_kind.end() - 1);
    Values long_memo(full_row.begin(), full_row.end() - 1);
    // Fifteen characters repeated 40 times give 600, more than one 512-byte memo block holds.
    long_memo[6] = QString("Dlhá poznámka, ").repeated(40);
    const Rows rows = {Values(full_row.begin(), full_row.end() - 1), long_memo,
                       Values(empty_row.begin(), empty_row.end() - 1)};
    // Leaves a t.fpt behind, which the dBase write that follows has to remove.
    write(every_kind, {full_row});
    write(fields, rows, {.dbase = true});

    EXPECT_THAT(folder.files(), ElementsAre("t.dbf", "t.dbt")) << "The old memos go.";
    EXPECT_EQ(folder.read("t.dbf").front(), '\x83');
    EXPECT_EQ(read(), rows);
    EXPECT_EQ(python(R"(
import dbfread, sys
for row in dbfread.DBF(sys.argv[1]):
    memo = row['POPIS'] or ''
    print(len(memo), repr(memo[:6]), row['KEDY'], sep='|')
)",
                     {path})
                  .trimmed(),
              "12|'Prvý\\r\\n'|2026-03-29 02:30:05\n600|'Dlhá p'|2026-03-29 02:30:05\n0|''|None");

    // Both rows must be refused when written: in this layout the byte 0x1A ends a memo, so one
    // inside the text would cut it short on reading.
    const std::pair<Fields, Values> refused[] = {
        {every_kind, full_row},  // No binary contents,
        {{{"popis", memo}},
         {QString("a\x1A"
                  "b")}},  // nor the mark that ends a memo.
    };
    for (const auto& [bad_fields, row] : refused)
        EXPECT_THROW(write(bad_fields, {row}, {.dbase = true}), BadValue);
    EXPECT_THROW(write(fields, {}, {.keeps_nulls = true, .dbase = true}), BadValue);
    // None of the refused writes has touched the table committed before.
    EXPECT_EQ(read(), rows);
}

TEST_F(Dbf, ReadsAVisualFoxProTableOfAnotherWriter) {
    // The nullable columns come first: this writer gives every column a null bit, while the format
    // counts only the nullable ones.
    python(R"(
import dbf, datetime, decimal, sys
table = dbf.Table(sys.argv[1], 'meno C(9) null; kusy I null; cena N(8,2); kurz B; suma Y; '
                  'ano L; den D; kedy T; popis M; obraz G', dbf_type='vfp', codepage='cp852')
with table:
    table.append(('Žofia', 5, -12.5, 30.126, decimal.Decimal('-9.1234'), True,
                  datetime.date(1999, 2, 3), datetime.datetime(2026, 1, 2, 3, 4, 5),
                  'ľad' * 900, b'\0\1'))
    table.append({'meno': dbf.Null, 'kusy': dbf.Null})
    dbf.delete(table[1])
)",
           {path});

    DbfReader reader(path);
    // Rows come back in stored order, deleted ones included, with the flag beside the values.
    const auto first = reader.next().value();
    const auto second = reader.next().value();
    EXPECT_EQ(first.values, (Values{"Žofia", 5, -12.5_d, 30.126_d, -9.1234_d, true,
                                    QDate(1999, 2, 3), DateTime({2026, 1, 2}, {3, 4, 5}),
                                    QString("ľad").repeated(900), QByteArray("\0\1", 2)}));
    // Only the two nullable columns come back as null. The others were left unset and read as the
    // empty value of their type, so a null bit counted against the wrong column would show here.
    EXPECT_EQ(second.values,
              (Values{{}, {}, 0, 0, 0, false, QDate(), DateTime(), "", QByteArray()}));
    EXPECT_FALSE(first.deleted);
    EXPECT_TRUE(second.deleted);
    EXPECT_FALSE(reader.next());
}

TEST_F(Dbf, ReadsOlderTablesInTheCodePageItIsTold) {
    for (const char* dialect : {"db3", "fp"}) {
        python(R"(
import dbf, sys
with dbf.Table(sys.argv[1], 'meno C(5); popis M', dbf_type=sys.argv[2], codepage='cp437') as table:
    table.append(('Çaj', 'ç' * 600))
)",
               {path, dialect});
        // The page given wins over the cp437 the table was written in: the bytes of Ç and ç are Č
        // and č in Kamenicky. The 600 letters also carry the memo past 512 bytes.
        EXPECT_EQ(read(CodePage::Kamenicky), (Rows{{"Čaj", QString(600, u'č')}})) << dialect;
    }
}

TEST_F(Dbf, GivesBackTypesValuesAndNulls) {
    Fields fields = every_kind;
    // A width of 300 does not fit in a single length byte, and 0.25 fits three places only without
    // its leading zero.
    fields.insert(fields.end(), {{"siroky", text(300)}, {"podiel", number(3, 2)}});
    Rows rows(2000, full_row);
    // An empty row and a null row stand side by side, since with keeps_nulls they must come back
    // different.
    rows[1] = empty_row;
    rows[2] = Values(every_kind.size());
    // The row number, pushed to the right end of 300 characters, makes every row distinct and
    // shows a swapped row or a cut text.
    for (size_t index = 0; index < rows.size(); ++index)
        rows[index].insert(rows[index].end(), {QString::number(index).rightJustified(300), 0.25_d});
    rows[3].back() = {};
    write(fields, rows, {.page = CodePage::Kamenicky, .keeps_nulls = true});

    // Compared inside EXPECT_TRUE, so a failure does not print 2000 rows.
    EXPECT_TRUE(read() == rows);
    DbfReader reader(path);
    EXPECT_TRUE(std::ranges::equal(reader.fields(), fields, {}, &Field::type, &Field::type));
    // Reads to the end first, so that rewind has to bring the reader back from there.
    while (reader.next()) {
    }
    reader.rewind();
    EXPECT_EQ(reader.next()->values, rows[0]);
}

TEST_F(Dbf, LongNamesTravelBesideTheTableAndGoWithIt) {
    // A column name in the table has room for ten characters. "e_mail_tex" fits and keeps its
    // name, so the longer "e_mail_text" cannot be cut to the same ten and becomes E_MAIL_TE2, and
    // the third becomes E_MAIL_TE3.
    const Fields fields = {
        {"e_mail_text", memo}, {"e_mail_tex", date}, {"e_mail_text2", date}, {"číslo dokl", date}};
    write(fields, {});
    // Opened in other capitals, the table is still found, and the names come back as they were
    // given.
    EXPECT_EQ(names_of(DbfReader(folder / "T.DBF").fields()), names_of(fields));
    EXPECT_EQ(python("import dbfread, sys; print(*dbfread.DBF(sys.argv[1]).field_names)", {path})
                  .trimmed(),
              "E_MAIL_TE2 E_MAIL_TEX E_MAIL_TE3 CISLO_DOKL");
    EXPECT_THAT(dbf_files(path), ElementsAre(path, folder / "t.fpt", folder / "t.nam"));

    // This name fits the table itself and there is no memo, so both side files of the earlier
    // table must go.
    write({{"e_mail_te2", date}}, {});
    EXPECT_THAT(folder.files(), ElementsAre("t.dbf"));
}

TEST_F(Dbf, CutsTextsTellsOfLostCharactersAndRefusesNumbersThatDoNotFit) {
    DbfWriter writer(path, {{"meno", text(3)}, {"popis", memo}, {"cena", number(5, 2)}});
    // 99.995 rounds to 100.00, one character too wide, while 99.994 below still rounds to 99.99.
    EXPECT_THAT(error_of<BadValue>([&] { writer.add({"", "", 99.995_d}); }), Mentions("cena"));
    // A row needs as many values as there are fields.
    EXPECT_THROW(writer.add({""}), BadValue);
    writer.add({"aЖcd", "ok 🙂", 99.994_d});
    writer.commit();

    // Lost characters are gathered across columns in order, and the emoji counts as one, with one
    // question mark. The two rows refused earlier left nothing in the table.
    EXPECT_EQ(writer.replaced().characters, "Ж🙂");
    EXPECT_EQ(read(), (Rows{{"a?c", "ok ?", 99.99_d}}));
}

TEST_F(Dbf, AFullDiskLeavesTheOldTable) {
    write(every_kind, {full_row});
    Values large = full_row;
    // Larger than the 4000 given to FullDisk, so the write has to fail on the way.
    large.back() = QByteArray(9000, 'x');
    {
        const FullDisk full(4000);
        EXPECT_THROW(write(every_kind, {large}), FileError);
    }
    // No half-written file may stay beside the old pair.
    EXPECT_THAT(folder.files(), ElementsAre("t.dbf", "t.fpt"));
    EXPECT_EQ(read(), Rows{full_row});
}

TEST_F(Dbf, DamageIsAnErrorThatNamesTheTable) {
    write(every_kind, {full_row});
    const QByteArray table = folder.read("t.dbf");
    const QByteArray memos = folder.read("t.fpt");
    // The replacements used below keep the length, so only the contents of a column are wrong and
    // not the size of the table.
    const auto changed = [&](const char* from, const char* to) {
        return QByteArray(table).replace(from, to);
    };
    // Damage runs from the whole table to single values: an empty file, foreign bytes, a cut
    // header, a cut end, a letter within a number, month 13, and memos that are absent or end
    // early.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", memos},
        {QByteArray(600, 'x'), memos},
        {table.left(100), memos},
        {table.chopped(2), memos},
        {changed("1234.50", "12x4.50"), memos},
        {changed("20261231", "20261331"), memos},
        {table, ""},
        {table, memos.left(525)},
    };
    for (const auto& [bad_table, bad_memos] : cases) {
        folder.write("t.dbf", bad_table);
        folder.write("t.fpt", bad_memos);
        // The error names the table even where the memo file is the damaged one.
        EXPECT_THAT(error_of<Damaged>([&] { read(); }), Mentions("t.dbf"));
    }
}

TEST_F(Dbf, NoWrongByteBringsTheReaderDown) {
    write(every_kind, {full_row}, {.keeps_nulls = true});
    int refused = 0;
    for (const char* name : {"t.dbf", "t.fpt"}) {
        const QByteArray sound = folder.read(name);
        // Each byte is tried twice, first as zero and then as 0xFF: places 6 and 7 both change
        // byte 3. Every round starts from the intact copy, so one change is in force at a time.
        for (qsizetype place = 0; place < sound.size() * 2; ++place) {
            folder.write(name,
                         QByteArray(sound).replace(place / 2, 1, place % 2 ? "\xFF" : "\0", 1));
            // A changed byte may still give a readable table, which is fine. Any exception other
            // than Damaged escapes and fails the test.
            try {
                read();
            } catch (const Damaged&) {
                ++refused;
            }
        }
        // Restored before the next file is tried, or its errors would come from this one.
        folder.write(name, sound);
    }
    // Guards against a reader that accepts everything.
    EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace ravik
