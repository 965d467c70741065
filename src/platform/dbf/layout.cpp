/*
 * Translates between the header of a DBF file and a `DbfLayout`, which tells where each cell of a
 * record lies. `DbfLayout::of` plans a new table from its fields, and `header` turns the plan into
 * bytes. `DbfLayout::read` goes the other way through `read_columns`, and throws `Damaged` when
 * the columns, the record size and the file size disagree. Both lay the columns one after another
 * from place 1 of the record, since place 0 holds the deleted mark. `header` writes `row_count` as
 * it stands, so it must be set by then.
 */
#include "platform/dbf/layout.h"

#include "platform/core/bytes.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"

namespace ravik {
namespace {

constexpr int entry_size = 32;  ///< Of the header's start, and of each column's description.
constexpr int name_size = 11;
constexpr int backlink_size = 263;
// The header keeps its own size and that of a record in 16 bits each.
constexpr int largest_size = 0xFFFF;
constexpr char end_of_columns = '\r';

enum Version : uchar { Dbase = 0x03, Visual = 0x30, DbaseWithMemos = 0x83, FoxWithMemos = 0xF5 };
enum TableFlag { HasMemos = 2 };
enum ColumnFlag { System = 1, Nullable = 2, Binary = 4 };

// Takes 0x30 to 0x32. Column flags are read for these versions only.
bool is_visual(uchar version) {
    return version >= Visual && version <= Visual + 2;
}

/// The first mark of a page is the one we write. The last three say "none" and "that of Windows".
constexpr std::pair<uchar, CodePage> page_marks[] = {
    {0x01, CodePage::Dos437},      {0x64, CodePage::Dos852},      {0x68, CodePage::Kamenicky},
    {0xC8, CodePage::Windows1250}, {0x1B, CodePage::Dos437},      {0x1F, CodePage::Dos852},
    {0x87, CodePage::Dos852},      {0x00, CodePage::Windows1250}, {0x03, CodePage::Windows1250},
    {0x57, CodePage::Windows1250},
};

// Called only when the caller names no page, so a table with an unknown mark can still be opened
// by naming one.
CodePage page_marked(uchar mark, const QString& path) {
    for (const auto& [known, page] : page_marks) {
        if (known == mark)
            return page;
    }
    throw Damaged(QString("Tabuľka %1 je v nepodporovanej kódovej stránke.").arg(path));
}

// The first match wins, so the order of `page_marks` matters: Windows-1250 is written as 0xC8,
// although 0x00 is read as the same page.
uchar mark_of(CodePage page) {
    for (const auto& [mark, known] : page_marks) {
        if (known == page)
            return mark;
    }
    throw BadValue(QString("Kódová stránka %1 nie je podporovaná.").arg(static_cast<int>(page)));
}

/// dBASE III keeps the number of a memo's first block as ten digits, and has no binary memos.
constexpr int dbase_memo_size = 10;

// Leaves the offset and the null bit at their defaults; `DbfLayout::of` fills them in, as they
// depend on the other columns.
DbfColumn column_for(const Field& field, bool dbase) {
    const auto stored_as = [&](DbfType type, int size, int most = largest_size) {
        if (size < 1 || size > most)
            throw BadValue(QString("Údaj %1 má šírku, ktorú DBF nepozná.").arg(field.name));
        return DbfColumn{.field = field, .type = type, .size = size};
    };
    if (dbase && field.type.kind == Kind::Blob)
        throw BadValue(
            QString("Údaj %1 je obsah súboru, ktorý tabuľka dBASE nepojme.").arg(field.name));
    // Must come before the switch, which would give the memo the four bytes of a binary block
    // number.
    if (dbase && field.type.kind == Kind::Memo)
        return stored_as(DbfType::Memo, dbase_memo_size);
    switch (field.type.kind) {
    case Kind::Text: return stored_as(DbfType::Character, field.type.width);
    // At most 255, because the second byte of the size holds the decimals of a number.
    case Kind::Number: return stored_as(DbfType::Numeric, field.type.width, 255);
    case Kind::Integer: return stored_as(DbfType::Integer, 4);
    case Kind::Logical: return stored_as(DbfType::Logical, 1);
    case Kind::Date: return stored_as(DbfType::Date, 8);
    case Kind::DateTime: return stored_as(DbfType::DateTime, 8);
    case Kind::Memo:
    case Kind::Blob: return stored_as(DbfType::Memo, 4);
    }
    Q_UNREACHABLE();
}

/// Nothing for an unknown type, or a size that the type cannot have.
std::optional<FieldType> type_read(DbfType stored, int size, int decimals, int flags) {
    const auto when = [](bool fits, FieldType type) {
        return fits ? std::optional(type) : std::nullopt;
    };
    // A block number takes four bytes in binary form, or ten digits.
    const bool is_pointer = size == 4 || size == 10;
    decimals = std::min(decimals, Decimal::max_decimals);
    switch (stored) {
    case DbfType::Character:
    case DbfType::Varchar: return when(size > 0, types::text(size));
    case DbfType::Numeric:
    // At least one place must be left beside the decimals, so a size of 2 with 2 decimals is
    // refused.
    case DbfType::Float: return when(size > decimals, types::number(size, decimals));
    case DbfType::Integer: return when(size == 4, types::integer);
    // The eight stored bytes say nothing of a width, so 20 places stand in for it, with four
    // decimals or more: a column marked with 2 gets 4.
    case DbfType::Double: return when(size == 8, types::number(20, std::max(decimals, 4)));
    case DbfType::Currency: return when(size == 8, types::number(20, 4));
    case DbfType::Logical: return when(size == 1, types::logical);
    case DbfType::Date: return when(size == 8, types::date);
    case DbfType::DateTime: return when(size == 8, types::date_time);
    // Without the binary flag a memo is text. `read_columns` passes no flags for the older
    // versions, so their memos are always text.
    case DbfType::Memo: return when(is_pointer, flags & Binary ? types::blob : types::memo);
    case DbfType::General:
    case DbfType::Picture:
    case DbfType::Blob: return when(is_pointer, types::blob);
    default: return std::nullopt;
    }
}

// Adds the columns to `layout`, sums up its `record_size` and notes the place of the null flags.
// The page must be set before, since the names are decoded with it.
void read_columns(DbfLayout& layout, const QByteArray& header, const QString& path) {
    int bits = 0;
    // Ends at the mark after the last column, or where no whole entry is left, so a header cut
    // short is not read past its end.
    for (int at = entry_size; at + entry_size <= header.size() && header[at] != end_of_columns;
         at += entry_size) {
        const auto* entry = reinterpret_cast<const uchar*>(header.data() + at);
        const QString name =
            decode({entry, qsizetype(qstrnlen(header.data() + at, name_size))}, layout.page);
        const auto stored = static_cast<DbfType>(entry[11]);
        // A wide text keeps the high byte of its size in the place of the decimals.
        const int size = entry[16] + (stored == DbfType::Character ? entry[17] << 8 : 0);
        const int flags = is_visual(header[0]) ? entry[18] : 0;
        // The size so far is the place of this column, and the sum moves on: a first column of 10
        // bytes lies at 1, and the next one at 11.
        const int offset = std::exchange(layout.record_size, layout.record_size + size);
        // The flags take room in the record but are no field, so they are kept apart and callers
        // never see them as a column.
        if (stored == DbfType::NullFlags) {
            layout.flags_offset = offset;
            layout.flags_size = size;
            continue;
        }
        // For a wide text, the byte passed as decimals is really part of its size; `type_read`
        // ignores it for texts.
        const auto type = type_read(stored, size, entry[17], flags);
        if (!type || is_blank(name))
            throw damaged_table(path, QString("údaj %1 má neznámy typ").arg(name));
        DbfColumn column{{lower(name.trimmed()), *type}, stored, offset, size};
        // Bits are dealt out in the order of the columns, and within one column the length bit
        // comes before the null bit. A nullable varchar at the front takes bits 0 and 1, and the
        // next nullable column bit 2. Swapping these two lines would mix up lengths and nulls.
        column.short_bit = stored == DbfType::Varchar ? bits++ : -1;
        column.null_bit = flags & Nullable ? bits++ : -1;
        layout.columns.push_back(column);
    }
    // Checked after the loop, when all bits are counted: one byte of flags serves eight bits, and
    // a ninth makes the table damaged.
    if (layout.columns.empty() || (layout.flags_size > 0 && bits > layout.flags_size * 8))
        throw damaged_table(path, "zoznam údajov je chybný");
}

// Fills a short name up with zeros but does not cut a long one, which would push the bytes behind
// it out of place. Names must therefore be shortened first, as `shorten_names` does.
QByteArray entry_of(const QString& name, const DbfColumn& column, int flags) {
    QByteArray entry = name.toLatin1().leftJustified(name_size, '\0');
    entry += static_cast<char>(column.type);
    // `read_columns` does not read this offset back; it adds up the sizes instead.
    append_little_endian<quint32>(entry, column.offset);
    const int decimals = column.type == DbfType::Numeric ? column.field.type.decimals : 0;
    // The low byte is the size and the high byte the decimals, so 10 places with 2 decimals give
    // the bytes 10 and 2. A text of 300 fills both bytes, as 44 and 1.
    append_little_endian<quint16>(entry, column.size + (decimals << 8));
    append_little_endian<quint8>(entry, flags);
    return entry.leftJustified(entry_size, '\0');
}

}  // namespace

DbfLayout DbfLayout::of(const Fields& fields, CodePage page, bool nullable, bool dbase) {
    if (dbase && nullable)
        throw BadValue("Tabuľka dBASE nepozná prázdne hodnoty.");
    DbfLayout layout{.page = page, .has_dbase_memos = dbase};
    const int count = static_cast<int>(fields.size());
    for (int index = 0; index < count; ++index) {
        // An index other than its own means that an earlier field has the name.
        if (index_of(fields, fields[index].name) != index)
            throw BadValue(QString("Údaj %1 je v tabuľke dvakrát.").arg(fields[index].name));
        DbfColumn column = column_for(fields[index], dbase);
        column.offset = std::exchange(layout.record_size, layout.record_size + column.size);
        // The index can serve as the bit because no varchar is ever planned here, so no column
        // takes a second bit.
        column.null_bit = nullable ? index : -1;
        layout.columns.push_back(column);
    }
    // Rounded up to whole bytes: nine columns need two.
    layout.flags_size = nullable ? (count + 7) / 8 : 0;
    layout.flags_offset = std::exchange(layout.record_size, layout.record_size + layout.flags_size);
    // One entry for the start, one for each column and one for the flags, then the end mark and
    // the backlink. Three nullable columns give 32 * 5 + 1 + 263 = 424 bytes; three in a dBASE
    // table give 32 * 4 + 1 = 129.
    layout.header_size = entry_size * (1 + count + nullable) + 1 + (dbase ? 0 : backlink_size);
    if (count == 0 || std::max(layout.record_size, layout.header_size) > largest_size)
        throw BadValue("Tabuľka s takými údajmi sa nedá uložiť ako DBF.");
    return layout;
}

DbfLayout DbfLayout::read(const InputFile& file, std::optional<CodePage> page) {
    const QByteArray start = file.read_at(0, entry_size);
    // A file too short for the start gets version 0, which the next check refuses before any other
    // byte of `start` is used.
    const uchar version = start.size() == entry_size ? start[0] : 0;
    if (!is_visual(version) && version != Dbase && version != DbaseWithMemos &&
        version != FoxWithMemos)
        throw damaged_table(file.path(), "nie je to súbor DBF");
    DbfLayout layout{
        .page = page ? *page : page_marked(start[29], file.path()),
        .row_count = qFromLittleEndian<quint32>(start.data() + 4),
        .header_size = qFromLittleEndian<quint16>(start.data() + 8),
        .has_dbase_memos = version == DbaseWithMemos,
    };
    read_columns(layout, file.read_at(0, layout.header_size), file.path());
    // The sum includes the byte of the deleted mark, with which `record_size` begins.
    if (layout.record_size != qFromLittleEndian<quint16>(start.data() + 10))
        throw damaged_table(file.path(), "dĺžka záznamu nesúhlasí s údajmi");
    // Only a shorter file is refused; bytes after the last row, such as the end-of-file mark, are
    // allowed.
    if (file.size() < layout.header_size + layout.row_count * layout.record_size)
        throw damaged_table(file.path(), "súbor nie je celý");
    return layout;
}

QByteArray DbfLayout::header(QDate modified) const {
    QByteArray bytes;
    const int version = !has_dbase_memos ? Visual : has_memos() ? DbaseWithMemos : Dbase;
    // The year keeps two digits, so 2026 is written as 26.
    for (const int byte : {version, modified.year() % 100, modified.month(), modified.day()})
        append_little_endian<quint8>(bytes, byte);
    // The order sets the places: the row count falls at 4, the header size at 8 and the record
    // size at 10, where `read` looks for them.
    append_little_endian<quint32>(bytes, row_count);
    append_little_endian<quint16>(bytes, header_size);
    append_little_endian<quint16>(bytes, record_size);
    bytes = bytes.leftJustified(entry_size, '\0');
    // Possible only after the filling above, which makes bytes 28 and 29 exist.
    bytes[28] = has_memos() && !has_dbase_memos ? HasMemos : 0;
    bytes[29] = static_cast<char>(mark_of(page));
    for (const DbfColumn& column : columns) {
        const int flags = (column.null_bit >= 0 ? Nullable : 0) |
                          (column.field.type.kind == Kind::Blob ? Binary : 0);
        bytes += entry_of(upper(column.field.name), column, flags);
    }
    // The flags come last, as their place in the record does; `of` has counted this entry in the
    // header size.
    if (flags_size > 0)
        bytes += entry_of("_NullFlags", {{}, DbfType::NullFlags, flags_offset, flags_size},
                          System | Binary);
    // The zeros after the end mark fill the room of the backlink; a dBASE header has none and ends
    // with the mark.
    return (bytes + end_of_columns).leftJustified(header_size, '\0');
}

// "x.dbf" with "fpt" gives "x.fpt", and "x.DBF" gives "x.FPT". One capital is enough for capitals,
// and a table without an extension gets a small one.
QString companion_path(const QString& table, const QString& extension) {
    const QString suffix = QFileInfo(table).suffix();
    const QString stem = suffix.isEmpty() ? table + '.' : table.chopped(suffix.size());
    return resolve_path(stem + (suffix == lower(suffix) ? extension : upper(extension)));
}

Damaged damaged_table(const QString& path, const QString& reason) {
    return Damaged(QString("Tabuľka %1 je poškodená: %2.").arg(path, reason));
}

std::optional<qint64> size_by_header(const QString& name, QByteArrayView start) {
    if (name.endsWith(".dbf", Qt::CaseInsensitive) && start.size() >= entry_size) {
        const qint64 rows = qFromLittleEndian<quint32>(start.data() + 4);
        const qint64 header = qFromLittleEndian<quint16>(start.data() + 8);
        const qint64 record = qFromLittleEndian<quint16>(start.data() + 10);
        // A header of 129 bytes and 10 rows of 20 give 129 + 200 + 1 = 330.
        return header + rows * record + 1;  // With the end-of-file mark, which some leave out.
    }
    constexpr qint64 memo_header_size = 512;
    if (name.endsWith(".fpt", Qt::CaseInsensitive) && start.size() >= 8) {
        const qint64 next_free = qFromBigEndian<quint32>(start.data());
        const qint64 block = qFromBigEndian<quint16>(start.data() + 6);
        // Blocks are counted from the front of the file, header included, so the number of the
        // next free one times the block size is the end: 10 blocks of 64 make 640 bytes. The size
        // is never taken as less than the header.
        return std::max<qint64>(next_free * block, memo_header_size);
    }
    // A dBASE memo file counts its blocks from the front as well, little-endian; dBASE IV puts a
    // larger block's size at 20, where the older form leaves nothing.
    if (name.endsWith(".dbt", Qt::CaseInsensitive) && start.size() >= 22) {
        const qint64 next_free = qFromLittleEndian<quint32>(start.data());
        const qint64 block = std::max<qint64>(qFromLittleEndian<quint16>(start.data() + 20), 512);
        return std::max<qint64>(next_free * block, memo_header_size);
    }
    return std::nullopt;
}

}  // namespace ravik
