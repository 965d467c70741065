/*
 * Builds a one-sheet workbook in memory: cells become BIFF records as rows arrive, and the
 * finished stream of records is wrapped in a compound file. `add_row` appends to `cells_` at once
 * and keeps beside it just the row count, the widest row and the widths of date columns.
 * `workbook` writes what must stand before the cells, in the order globals, column widths,
 * dimensions, and hands the stream to `compound_file`. It changes nothing in the sheet, so more
 * rows may be added after it.
 */
#include "print/biff.h"

#include "platform/core/code_page.h"
#include "platform/core/error.h"

#include <QtEndian>

namespace ravik {

namespace {

// Record numbers of BIFF5.
enum : quint16 {
    bof = 0x0809,
    eof = 0x000A,
    codepage = 0x0042,
    window1 = 0x003D,
    font = 0x0031,
    format = 0x041E,
    xf = 0x00E0,
    style = 0x0293,
    boundsheet = 0x0085,
    colinfo = 0x007D,
    dimensions = 0x0200,
    number = 0x0203,
    label = 0x0204,
    boolerr = 0x0205,
};

// Positions in the list of XF records that `globals` writes: fifteen style formats take 0 to 14,
// so the first cell format is 15. These three must change together with the `add_xf` calls there.
constexpr quint16 general_xf = 15;
constexpr quint16 date_xf = 16;
constexpr quint16 date_time_xf = 17;

/// The formats of our own, by their numbers, which begin after those built in.
const std::pair<quint16, QByteArray> own_formats[] = {{164, "dd.mm.yyyy"},
                                                      {165, "dd.mm.yyyy hh:mm:ss"}};
/// Widths in characters that show those formats whole, and not as "###".
constexpr int date_width = 11;
// The longer pattern shows 19 characters and the shorter one 10; each width leaves one to spare.
constexpr int date_time_width = 20;

// The name of the method fixes the width of a field, whatever integer type the caller passes, and
// the bytes come out little-endian on any machine.
class Bytes {
public:
    Bytes& u8(quint8 value) {
        data_.append(char(value));
        return *this;
    }
    Bytes& u16(quint16 value) { return little_endian(value); }
    Bytes& u32(quint32 value) { return little_endian(value); }
    Bytes& f64(double value) { return little_endian(value); }
    Bytes& raw(const QByteArray& bytes) {
        data_.append(bytes);
        return *this;
    }
    const QByteArray& data() const { return data_; }

private:
    template <class T>
    Bytes& little_endian(T value) {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        data_.append(raw, sizeof(T));
        return *this;
    }

    QByteArray data_;
};

// The length field has 16 bits, so a body must stay below 65536 bytes. The longest made here is a
// label: 8 bytes of fields and up to 255 of text.
QByteArray record(quint16 type, const Bytes& body) {
    Bytes out;
    out.u16(type).u16(quint16(body.data().size())).raw(body.data());
    return out.data();
}

QByteArray bof_record(quint16 kind) {
    return record(bof, Bytes().u16(0x0500).u16(kind).u16(0x0DBB).u16(0x07CC));
}

// `sheet_at` is the offset of the sheet's BOF record from the start of the stream. It is written
// with a fixed width, so the size of the result does not depend on its value; `workbook` relies on
// that.
QByteArray globals(quint32 sheet_at, const QByteArray& sheet_name) {
    QByteArray out = bof_record(0x0005);
    // Must name the code page in which `add_row` and `workbook` encode their texts.
    out += record(codepage, Bytes().u16(1250));
    out += record(
        window1,
        Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    for (int n = 0; n < 5; ++n)  // Excel skips font 4; four would do, five do no harm.
        out += record(
            font,
            Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(238).u8(0).u8(5).raw(
                "Arial"));
    for (const auto& [index, pattern] : own_formats)
        out += record(format, Bytes().u16(index).u8(quint8(pattern.size())).raw(pattern));
    // Inside the lambda `format` is the index of a number format and hides the record type of the
    // same name.
    const auto add_xf = [&](quint16 format, quint16 kind) {
        out += record(xf, Bytes()
                              .u16(0)
                              .u16(format)
                              .u16(kind)
                              .u8(0x20)
                              .u8(kind == 0xFFF5 ? 0 : 0xF8)
                              .u32(0x000020C0)
                              .u32(0));
    };
    for (int n = 0; n < 15; ++n)
        add_xf(0, 0xFFF5);
    add_xf(0, 0x0001);                     // general_xf
    add_xf(own_formats[0].first, 0x0001);  // date_xf
    add_xf(own_formats[1].first, 0x0001);  // date_time_xf
    out += record(style, Bytes().u16(0x8000).u8(0).u8(0xFF));
    Bytes sheet;
    sheet.u32(sheet_at).u8(0).u8(0).u8(quint8(sheet_name.size())).raw(sheet_name);
    out += record(boundsheet, sheet);
    out += record(eof, Bytes());
    return out;
}

/// Days since 30.12.1899, as spreadsheets count, and the time as a fraction of the day.
double serial_of(const DateTime& moment) {
    // 01.03.1900 at 06:00 gives 61.25: 61 days, and 21600 of 86400 seconds. The division by 1000
    // is one of integers, so milliseconds are dropped.
    constexpr double seconds_a_day = 24 * 60 * 60;
    return double(QDate(1899, 12, 30).daysTo(moment.date())) +
           moment.time().msecsSinceStartOfDay() / 1000 / seconds_a_day;
}

// The compound file around the workbook stream.
constexpr int sector = 512;
// In the sector table an entry holds the number of the next sector in its chain, or one of these
// marks.
constexpr quint32 end_of_chain = 0xFFFFFFFE;
constexpr quint32 free_sector = 0xFFFFFFFF;
constexpr quint32 fat_sector = 0xFFFFFFFD;
constexpr quint32 no_stream = 0xFFFFFFFF;
// The header's fields take 76 bytes, and 109 places of 4 bytes fill it up to 512.
constexpr int header_fat_places = 109;
constexpr int mini_stream_cutoff = 4096;

// An entry is 128 bytes long. The name has 64 of them with its closing zero, so it may have at
// most 31 characters; the loop does not check that.
QByteArray directory_entry(const QString& name, quint8 type, quint32 child, quint32 start,
                           quint32 size) {
    Bytes entry;
    QByteArray utf16(64, '\0');
    for (int n = 0; n < name.size(); ++n)
        qToLittleEndian(quint16(name[n].unicode()), utf16.data() + 2 * n);
    entry.raw(utf16);
    // The length counts bytes and includes the closing zero: "Book" gives 10. An unused entry has
    // 0.
    entry.u16(quint16(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
    entry.u8(type).u8(1);  // Black, in the red-black tree of names.
    entry.u32(no_stream).u32(no_stream).u32(child);
    entry.raw(QByteArray(16 + 4 + 16, '\0'));  // Class, state, times.
    entry.u32(start).u32(size).u32(0);
    return entry.data();
}

QByteArray compound_file(QByteArray stream) {
    // A stream below the cutoff would belong in the mini stream; a workbook may end in padding.
    if (stream.size() < mini_stream_cutoff)
        stream.append(QByteArray(mini_stream_cutoff - stream.size(), '\0'));
    // Taken after the padding to the cutoff but before the padding to whole sectors, as the
    // directory must state the stream's length and not the space it fills.
    const quint32 size = quint32(stream.size());
    // The outer remainder keeps a stream that already ends on a sector's edge from getting a whole
    // empty sector. 5000 bytes get 120 more and fill 10 sectors.
    stream.append(QByteArray((sector - stream.size() % sector) % sector, '\0'));
    const int stream_sectors = int(stream.size() / sector);
    int fat_sectors = 1;
    // The table lists its own sectors too, so its size is found by trial. With 126 stream sectors,
    // one table sector of 128 entries is just enough; with 127 it takes two.
    while (fat_sectors * (sector / 4) < stream_sectors + 1 + fat_sectors)
        ++fat_sectors;
    // The header has no further place for table sectors, which limits the stream to 13842 sectors,
    // about 7 MB.
    if (fat_sectors > header_fat_places)
        throw BadValue("Zošit XLS je príliš veľký.");
    // Sectors are numbered from the first one after the header: the stream from 0, then the
    // directory, then the table. The parts joined at the end must keep this order.
    const quint32 directory_at = quint32(stream_sectors);
    const quint32 fat_at = directory_at + 1;

    Bytes header;
    header.raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).raw(QByteArray(16, '\0'));
    // The 9 is the sector size as a power of two, 512, and must agree with `sector`.
    header.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).raw(QByteArray(6, '\0'));
    header.u32(0).u32(quint32(fat_sectors)).u32(directory_at).u32(0).u32(mini_stream_cutoff);
    header.u32(end_of_chain).u32(0).u32(end_of_chain).u32(0);
    for (int n = 0; n < header_fat_places; ++n)
        header.u32(n < fat_sectors ? fat_at + quint32(n) : free_sector);

    Bytes directory;
    directory.raw(directory_entry("Root Entry", 5, 1, end_of_chain, 0));
    directory.raw(directory_entry("Book", 2, no_stream, 0, size));
    // Two unused entries fill the directory's only sector: 4 times 128 bytes is 512.
    for (int n = 0; n < 2; ++n)
        directory.raw(directory_entry({}, 0, no_stream, 0, 0));

    Bytes fat;
    for (int n = 0; n < stream_sectors; ++n)
        fat.u32(n + 1 == stream_sectors ? end_of_chain : quint32(n + 1));
    fat.u32(end_of_chain);  // The directory.
    for (int n = 0; n < fat_sectors; ++n)
        fat.u32(fat_sector);
    QByteArray table = fat.data();
    // Four bytes of 0xFF read as `free_sector`, so the unused rest of the table is marked free.
    table.append(QByteArray(fat_sectors * sector - table.size(), '\xFF'));

    return header.data() + stream + directory.data() + table;
}

}  // namespace

void BiffSheet::add_row(const Values& cells) {
    // Both limits are checked before anything changes, so a refused row leaves the sheet as it
    // was.
    if (rows_ >= max_rows)
        throw BadValue(QString("Súbor XLS pojme najviac %1 riadkov.").arg(max_rows));
    if (std::ssize(cells) > max_columns)
        throw BadValue(QString("Súbor XLS pojme najviac %1 stĺpcov.").arg(max_columns));
    const quint16 row = quint16(rows_++);
    columns_ = std::max(columns_, int(cells.size()));
    for (quint16 column = 0; column < cells.size(); ++column) {
        const Value& cell = cells[column];
        Bytes body;
        body.u16(row).u16(column);
        switch (cell.type()) {
        case Value::Type::Null: continue;  // A blank cell.
        case Value::Type::Number:
            body.u16(general_xf).f64(cell.as<Decimal>().to_double());
            cells_ += record(number, body);
            break;
        case Value::Type::Logical:
            body.u16(general_xf).u8(cell.as<bool>() ? 1 : 0).u8(0);
            cells_ += record(boolerr, body);
            break;
        case Value::Type::Date:
        case Value::Type::DateTime: {
            const DateTime moment = cell.as<DateTime>().whole_seconds();
            // An empty date leaves the cell blank, like a null; its serial number would mean
            // nothing.
            if (moment.is_empty())
                continue;
            const bool has_time = cell.type() == Value::Type::DateTime;
            body.u16(has_time ? date_time_xf : date_xf).f64(serial_of(moment));
            // New places start at 0, which `workbook` takes as a column without dates. A column
            // that mixes dates and moments keeps the larger width.
            widths_.resize(std::max<size_t>(widths_.size(), column + 1));
            widths_[column] = std::max(widths_[column], has_time ? date_time_width : date_width);
            cells_ += record(number, body);
            break;
        }
        default: {
            QString text = cell.type() == Value::Type::Text ? cell.as<QString>() : cell.text();
            // Done before the cut, so that a dropped CR does not use up one of the 255 characters.
            text.replace("\r\n", "\n");  // A line in a cell ends in LF alone.
            text.truncate(max_text);
            const QByteArray encoded = encode(text, CodePage::Windows1250).bytes;
            body.u16(general_xf).u16(quint16(encoded.size())).raw(encoded);
            cells_ += record(label, body);
        }
        }
    }
}

QByteArray BiffSheet::workbook(const QString& sheet_name) const {
    const QByteArray name = encode(sheet_name.left(31), CodePage::Windows1250).bytes;
    // The first call only measures the globals, since the sheet begins right after them; the
    // second writes them with the offset found.
    const quint32 sheet_at = quint32(globals(0, name).size());
    QByteArray stream = globals(sheet_at, name);
    stream += bof_record(0x0010);
    // Widths are stored in 1/256 of a character: 11 becomes 2816.
    for (quint16 column = 0; column < widths_.size(); ++column) {
        if (widths_[column] > 0)
            stream += record(colinfo, Bytes()
                                          .u16(column)
                                          .u16(column)
                                          .u16(quint16(widths_[column] * 256))
                                          .u16(general_xf)
                                          .u16(0)
                                          .u16(0));
    }
    // The record wants the first row and column and one past the last. Numbering starts at 0, so
    // the counts serve as those ends.
    stream +=
        record(dimensions, Bytes().u16(0).u16(quint16(rows_)).u16(0).u16(quint16(columns_)).u16(0));
    stream += cells_;
    stream += record(eof, Bytes());
    return compound_file(stream);
}

}  // namespace ravik
