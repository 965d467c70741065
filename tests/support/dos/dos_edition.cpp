/*
 * Builds the files of a DOS firm in memory and writes them out, so that a conversion can be tested
 * without real data. A table is put together from its layout and rows as header, field descriptors
 * and fixed-width records, while its memos gather in a second buffer that becomes the DBT file.
 * The sample firm supplies rows by file name; each name is looked up among the layouts and
 * written, and the marker file is added last. Widths, offsets and lengths must agree with one
 * another, since a reader finds its way through these files by them alone.
 */
#include "support/dos/dos_edition.h"

#include "platform/core/code_page.h"
#include "platform/core/decimal.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace ravik {
namespace {

// The unit by which memos are addressed: a record stores the number of a block, not a byte offset.
constexpr int memo_block = 512;

// Writes the low byte first, so 0x1234 in two bytes becomes 34 12. Higher bytes that don't fit the
// size are dropped, and the target bytes must already exist, as the array isn't extended.
void put_le(QByteArray& bytes, int at, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

QByteArray in_dos_page(const QString& text) {
    return encode(text, CodePage::Kamenicky).bytes;
}

// Replaces an existing file. A short write counts as failure too, so a test doesn't go on with
// half a table.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

// Gives exactly the column's number of decimals by padding or cutting, without rounding: with two
// decimals 2.2 becomes "2.20" and 1.999 becomes "1.99". Null gives an empty text, which the caller
// pads to a blank cell.
QString number_text(const Value& value, const FieldType& type) {
    if (value.is_null())
        return {};
    const Decimal number = value.as<Decimal>();
    QString text = number.text();
    const qsizetype point = text.indexOf('.');
    const QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    fraction = fraction.leftJustified(type.decimals, '0', true);
    return type.decimals ? whole + "." + fraction : whole;
}

}  // namespace

// Both files are assembled completely before either is written, so a column of an unsupported kind
// throws without leaving a partial table behind.
void write_dos_table(const QString& folder, const DosLayout& layout, const DosRows& rows,
                     const DosTableOptions& options) {
    const bool has_memos = std::ranges::any_of(
        layout.fields, [](const Field& f) { return f.type.kind == Kind::Memo; });
    // Dates, logicals and memos have fixed widths in this format, whatever the layout says.
    // Descriptor, record size and cells all take their width from here and so can't drift apart.
    const auto size_of = [](const Field& field) {
        switch (field.type.kind) {
        case Kind::Date: return 8;
        case Kind::Logical: return 1;
        case Kind::Memo: return 10;
        default: return field.type.width;
        }
    };
    // Starts at 1 for the deletion mark that leads each record.
    int record_size = 1;
    for (const Field& field : layout.fields)
        record_size += size_of(field);
    // A block of 32 bytes, 32 more for each field and one closing byte: seven fields give 32 + 224
    // + 1 = 257. The records begin at this offset.
    const int header_size = 32 + 32 * int(layout.fields.size()) + 1;

    QByteArray header(header_size, '\0');
    // The first byte tells a reader whether a memo file belongs to the table.
    header[0] = char(has_memos ? 0x83 : 0x03);
    // The date of the last change, with the year counted from 1900. It is fixed, so the same rows
    // give the same bytes on whatever day the test runs.
    header[1] = char(101);  // 2001
    header[2] = char(1);
    header[3] = char(15);
    // Rows marked as deleted are counted as well, because they remain in the file.
    put_le(header, 4, quint32(rows.size()), 4);
    put_le(header, 8, header_size, 2);
    put_le(header, 10, record_size, 2);
    header[29] = char(options.page_mark);
    for (int at = 0; at < std::ssize(layout.fields); ++at) {
        const Field& field = layout.fields[at];
        const QByteArray name = field.name.toUpper().toLatin1();
        // The name has eleven bytes; copying at most ten leaves a zero at its end.
        std::memcpy(header.data() + 32 + 32 * at, name.constData(),
                    std::min<qsizetype>(10, name.size()));
        // The value of Kind goes into the file as the type letter, so changing the enumerator's
        // value would change the format.
        header[32 + 32 * at + 11] = static_cast<char>(field.type.kind);
        header[32 + 32 * at + 16] = char(size_of(field));
        header[32 + 32 * at + 17] = char(field.type.decimals);
    }
    header[header_size - 1] = '\r';

    // Block 0 is kept for the memo file's own header, so the first memo lands in block 1.
    QByteArray memos(memo_block, '\0');
    QByteArray records;
    for (int row = 0; row < std::ssize(rows); ++row) {
        records += std::ranges::find(options.deleted, row) != options.deleted.end() ? '*' : ' ';
        for (int at = 0; at < std::ssize(layout.fields); ++at) {
            const Field& field = layout.fields[at];
            // A row may be shorter than the layout; the columns missing at its end are written as
            // empty.
            const Value value = at < std::ssize(rows[row]) ? rows[row][at] : Value();
            const int size = size_of(field);
            QByteArray cell;
            switch (field.type.kind) {
            // The text is encoded before it is padded, so the width counts bytes of the DOS page
            // and not UTF-16 units.
            case Kind::Text: cell = in_dos_page(value.text()).leftJustified(size, ' ', true); break;
            case Kind::Number:
                // Aligned to the right; a number wider than its field is cut at its right end so
                // that the record keeps its length.
                cell = number_text(value, field.type).toLatin1().rightJustified(size, ' ', true);
                break;
            case Kind::Date:
                cell = value.is_empty() ? QByteArray(8, ' ')
                                        : value.as<QDate>().toString("yyyyMMdd").toLatin1();
                break;
            // A null logical is written as "?", distinct from false.
            case Kind::Logical: cell = value.is_null() ? "?" : value.as<bool>() ? "T" : "F"; break;
            case Kind::Memo:
                // An empty memo takes no block: its cell is blank instead of holding a number.
                if (value.is_empty()) {
                    cell = QByteArray(size, ' ');
                } else {
                    // The buffer is a whole number of blocks at this point, so its size divided by
                    // 512 is the number of the next free one.
                    const int block = int(memos.size() / memo_block);
                    QByteArray memo = in_dos_page(value.text()) + "\x1A\x1A";
                    // Rounds up to whole blocks, counting the two end marks. A memo of 15 bytes
                    // makes 17 and fills one block of 512; one of 511 bytes makes 513 and fills
                    // two, 1024.
                    memo = memo.leftJustified(
                        (memo.size() + memo_block - 1) / memo_block * memo_block, '\0');
                    memos += memo;
                    cell = QByteArray::number(block).rightJustified(size, ' ');
                }
                break;
            default: throw std::logic_error("the DOS edition has no such column");
            }
            records += cell;
        }
    }
    const QString path = QDir(folder).filePath(layout.file);
    write_bytes(path, header + records + '\x1A');
    if (has_memos) {
        // The header block names the next free block, known only now that the memos are in: after
        // two memos of one block each it is 3.
        put_le(memos, 0, quint32(memos.size() / memo_block), 4);
        // The last three characters are replaced, so the layout's file name must end in a
        // three-letter extension; the new one follows its case.
        write_bytes(path.left(path.size() - 3) + (path.endsWith(".DBF") ? "DBT" : "dbt"), memos);
    }
}

// Ignores case. An unknown name throws, as it is a mistake in the calling test and not a result to
// handle.
const DosLayout& dos_layout(const QString& file) {
    for (const DosLayout& layout : dos_layouts()) {
        if (layout.file.compare(file, Qt::CaseInsensitive) == 0)
            return layout;
    }
    throw std::logic_error(("no DOS layout " + file).toStdString());
}

// Each variable becomes a 32-byte entry with its name, type and length, followed directly by its
// value; one end mark closes the whole.
QByteArray dos_marker_bytes(const DosMarkerValues& values) {
    QByteArray bytes;
    for (const auto& [name, value] : values) {
        QByteArray entry(32, '\0');
        const QByteArray upper_name = name.toUpper().toLatin1();
        std::memcpy(entry.data(), upper_name.constData(),
                    std::min<qsizetype>(10, upper_name.size()));
        QByteArray data;
        char type = 'C';
        switch (value.type()) {
        case Value::Type::Text:
            // The closing zero belongs to the value and is counted: "10:20" has length 6, split
            // over two bytes with the low one first.
            data = in_dos_page(value.text()) + '\0';
            entry[16] = char(data.size() & 0xFF);
            entry[17] = char(data.size() >> 8);
            break;
        case Value::Type::Logical:
            type = 'L';
            data = QByteArray(1, value.as<bool>() ? 1 : 0);
            entry[16] = 1;
            break;
        case Value::Type::Number:
        // Dates and numbers share one form, a double of eight bytes. A date is its Julian day, so
        // 15.1.2001 is stored as 2451925.
        case Value::Type::Date: {
            const bool is_date = value.is(Value::Type::Date);
            type = is_date ? 'D' : 'N';
            const double number = is_date ? double(value.as<QDate>().toJulianDay())
                                          : value.as<Decimal>().text().toDouble();
            data = QByteArray(8, '\0');
            // Taking the bits out by shifting puts the low byte first on whatever machine the test
            // runs.
            const quint64 bits = std::bit_cast<quint64>(number);
            for (int i = 0; i < 8; ++i)
                data[i] = char((bits >> (8 * i)) & 0xFF);
            // For a number this is 10 although eight bytes follow, so the length of the data can't
            // be read from this byte without the type.
            entry[16] = char(is_date ? 8 : 10);
            break;
        }
        default: throw std::logic_error("the marker holds no such value");
        }
        // The type letter is stored with its high bit set: 'C', 0x43, becomes 0xC3.
        entry[11] = char(type | 0x80);
        bytes += entry + data;
    }
    return bytes + '\x1A';
}

// The values stand in the order of the layout's fields, and the keys must be names that
// dos_layout() finds. Several rows are awkward on purpose: PARTNER.DBF has the code 12 twice and
// one row without a code, and memos appear empty, in one line and in two.
std::map<QString, DosRows> sample_dos_firm() {
    const auto day = [](int y, int m, int d) { return Value(QDate(y, m, d)); };
    // The result of the parse is dereferenced unchecked, so the literals must be valid numbers.
    const auto n = [](const char* text) { return Value(*Decimal::parse(QString(text))); };
    const Value none;
    return {
        {"PARTNER.DBF",
         {{"12", "Ďateľ s.r.o.", "Hlavná 1", "Žilina", "01001", "123", "Prvý riadok\r\ndruhý"},
          {"7", "Šťastný", "Nová 2", "Trnava", "91701", "456", none},
          {"12", "Duplicitný", "Iná 3", "Nitra", "94901", "789", "Zdvojený"},
          {"", "Bez kódu", "", "", "", "", none}}},
        {"STREDIS.DBF", {{"123", "Dielňa"}, {"1", "Výroba"}, {"12", "Montáž"}}},
        {"MSTRED.DBF", {{"21", "Údržba"}, {"2", "Réžia"}}},
        {"SKL_SKUP.DBF",
         {{"12", "Pneumatiky", "Letné\r\naj zimné"},
          {"1", "Kolesá ¼", none},
          {"11", "Ráfiky", none}}},
        {"KMENDAT.DBF",
         {{"A1", "Ťažké koleso", "11", "ks", n("20"), n("100.50"), n("120.60"), n("90"), n("80"),
           n("5")},
          {"B2", "Ventil", "12", "ks", n("10"), n("2"), n("2.20"), n("1.9"), n("1.8"), n("40")}}},
        {"SKL_POH.DBF",
         {{"A1", day(1999, 3, 1), "PR20150731", "12", "P", "1", n("10"), n("5"), n("0"), n("0"),
           n("20"), n("0"), "1", "", "", n("1"), "D1"},
          {"B2", day(1999, 3, 1), "PR20150731", "12", "P", "1", n("2"), n("10"), n("0"), n("0"),
           n("20"), n("0"), "1", "", "", n("1"), "D1"},
          {"A1", day(1999, 3, 1), "PR20150731", "12", "V", "2", n("3"), n("5"), n("8"), n("9.6"),
           n("20"), n("5"), "1", "Z1", "", n("1"), "F1"},
          {"A1", day(1999, 3, 2), "VY2", "7", "V", "3", n("-2"), n("5"), n("8"), n("9.6"), n("20"),
           n("0"), "1", "", "", n("1"), ""},
          {"B2", day(1999, 3, 3), "VY3", "7", "V", "2", n("1"), n("10"), n("12"), n("14.4"),
           n("20"), n("0"), "1", "", "", n("1"), ""}}},
        {"SKL_PNC.DBF", {{"A1", day(1999, 3, 1), "PR20150731", "12", "V", n("3"), n("4.5")}}},
        {"PODBFAKT.DBF",
         {{"OF1", day(1999, 12, 10), "12", "F1", "Faktúra 1", n("100"), "1"},
          {"OF2", day(2000, 1, 5), "7", "F2", "Faktúra 2", n("50"), "1"}}},
        {"PDODFAKT.DBF", {{"DF1", day(1999, 11, 11), "12", "D1", "Nákup", n("30"), "1"}}},
        {"UHRADYOF.DBF",
         {{"BV1", day(1999, 12, 20), "12", "F1", n("0"), n("100")},
          {"BV2", day(2000, 2, 1), "7", "F2", n("0"), n("50")}}},
        {"UHRADYDF.DBF", {{"BV3", day(1999, 12, 21), "12", "D1", n("30"), n("0")}}},
        {"PDENNIK.DBF",
         {{"ID1", day(1999, 5, 5), "", "", "501", n("10"), n("0"), "Interný", "1"},
          {"ID1", day(1999, 5, 5), "12", "", "321", n("0"), n("10"), "Interný", "1"}}},
        {"JDENNIK.DBF",
         {{"PS", day(1999, 1, 1), "", "", "Pociatocny stav pokladne", n("100"), n("0"), n("0"),
           n("0")},
          {"PD1", day(1999, 2, 1), "12", "F1", "Úhrada", n("10"), n("0"), n("5"), n("0")}}},
        {"JOSNOVA.DBF",
         {{"NSP", "Nesúvisiace", "*"},
          {"NSP1", "Nesúvisiaci príjem", ""},
          {"211", "Pokladnica", ""},
          {"PRO1", "Prevod", ""},
          {"A-1", "Úprava", ""}}},
        {"PDPH.DBF",
         {{"DF1", day(1999, 11, 11), "12", "D1", "ID9", day(1999, 12, 1), n("0"), n("0"), n("25"),
           n("0"), n("0"), n("5"), n("0")},
          {"OF1", day(1999, 12, 10), "12", "F1", "OF1", day(1999, 12, 1), n("0"), n("0"), n("80"),
           n("0"), n("0"), n("16"), n("0")},
          {"ID1", day(1999, 5, 5), "", "", "", none, n("0"), n("0"), n("0"), n("0"), n("0"), n("0"),
           n("0")}}},
        {"PDFDPH.DBF",
         {{"DF5", day(1999, 10, 10), "12", "D5", "", none, n("0"), n("0"), n("10"), n("0"), n("0"),
           n("2"), n("0")}}},
        {"M_KMEN.DBF", {{"1", "Novák", "Ján"}, {"2", "Kováč", "Peter"}}},
        {"P_KMEN.DBF", {{"1", "650101/1234", n("1234.56"), day(1998, 1, 1)}}},
    };
}

void write_dos_firm(const QString& folder) {
    QDir().mkpath(folder);
    for (const auto& [file, rows] : sample_dos_firm())
        write_dos_table(folder, dos_layout(file), rows);
    // The marker's values cover texts, a date and logicals; a number doesn't occur here.
    write_bytes(QDir(folder).filePath("DATZAL.MEM"),
                dos_marker_bytes({{"datzal", QDate(2001, 1, 15)},
                                  {"datcas", "10:20"},
                                  {"datpak", false},
                                  {"datpno", true},
                                  {"datcdi", "1"},
                                  {"datnex", false}}));
}

// Rows come in the order in which select() yields them, and a row with the values 123 and Dielňa
// reads "123|Dielňa".
QStringList columns_of(Database& database, const QString& table, const QStringList& columns) {
    QStringList rows;
    for (const Record& row : database.select(table)) {
        QStringList values;
        for (const QString& column : columns)
            values << row.value(column).text();
        rows << values.join('|');
    }
    return rows;
}

}  // namespace ravik
