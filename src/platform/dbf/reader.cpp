/*
 * Reads a DBF table as rows of typed values. The constructor takes the layout from the header,
 * puts the long column names back and opens the memo file if the layout has memos. From then on
 * `next` steps through the records in file order, takes their bytes from a batch that is refilled
 * as it runs out, and decodes each cell by its column's type. `rows_read` is the one position: it
 * tells which record comes next, where in the batch it lies and when the table ends. A cell that
 * cannot be read raises `BadValue`, which `next` turns into `Damaged` with the table, record and
 * column.
 */
#include "platform/dbf/dbf.h"
#include "platform/dbf/long_names.h"
#include "platform/dbf/memo_file.h"

#include <QtEndian>

namespace ravik {
namespace {

constexpr qint64 batch_size = 256 * 1024;

// Cuts only the end, since blanks at the start may belong to a text. A cell of nothing but filling
// gives an empty view. The result points into the caller's bytes and lives no longer than they do.
QByteArrayView without_filling(QByteArrayView cell) {
    const char* const begin = cell.data();
    const char* end = begin + cell.size();
    while (end != begin && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    return {begin, end};
}

/// As `trimmed`, without a call into the library for each of the many numbers of a table.
QByteArrayView without_blanks(QByteArrayView cell) {
    const auto is_blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* begin = cell.data();
    const char* end = begin + cell.size();
    while (begin != end && is_blank(*begin))
        ++begin;
    while (end != begin && is_blank(end[-1]))
        --end;
    return {begin, end};
}

BadValue unreadable(QByteArrayView cell) {
    return BadValue(QString("Hodnota „%1“ sa nedá prečítať.").arg(decode(cell.trimmed())));
}

/// Digits with a sign and a point, as nearly every cell has them, read without making a text.
std::optional<Decimal> plain_number(QByteArrayView cell) {
    // Below 10^17 one more digit still gives less than 10^18, which a `qint64` holds. So numbers
    // of up to 18 digits pass, and longer ones are left to the slower ways of `read_number`.
    constexpr qint64 room_for_a_digit = 100'000'000'000'000'000;
    const bool is_negative = cell.startsWith('-');
    qint64 digits = 0;
    // Stays -1 until the point is met, so that digits before it are not counted as decimals.
    // "-12.50" ends with digits 1250 and decimals 2, and gives -1250 scaled by 2. An empty cell
    // runs through no digit and gives 0.
    int decimals = -1;
    for (const char c : cell.sliced(is_negative)) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && digits < room_for_a_digit &&
                   decimals < Decimal::max_decimals) {
            digits = digits * 10 + (c - '0');
            decimals += decimals >= 0;
        } else {
            return std::nullopt;
        }
    }
    return Decimal::scaled(is_negative ? -digits : digits, std::max(decimals, 0));
}

Value read_number(QByteArrayView cell) {
    cell = without_blanks(without_filling(cell));
    if (const auto number = plain_number(cell))
        return *number;
    if (cell.startsWith('*'))
        return {};
    if (const auto number = Decimal::parse(decode(cell)))
        return *number;
    bool has_exponent = false;
    const double number = cell.toDouble(&has_exponent);
    if (!has_exponent)
        throw unreadable(cell);
    return Decimal::from_double(number);
}

/// The eight digits that nearly every date has, read without a call into the library.
std::optional<int> eight_digits(QByteArrayView text) {
    if (text.size() != 8)
        return std::nullopt;
    int digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    return digits;
}

// "20240315" becomes the number 20240315, which splits into 2024, 3 and 15. Blanks and a number of
// 0 both give an invalid `QDate`, the empty date, without an error.
QDate read_date(QByteArrayView cell) {
    const QByteArrayView text = without_filling(cell);
    if (text.isEmpty())
        return {};
    const std::optional<int> plain = eight_digits(text);
    // `toInt` gives 0 when it fails, so this flag alone tells a garbled cell from one of zeros.
    bool is_number = true;
    const int digits = plain ? *plain : text.toInt(&is_number);
    const QDate date(digits / 10000, digits / 100 % 100, digits % 100);
    if (!is_number || digits < 0 || (digits > 0 && !date.isValid()))
        throw unreadable(cell);
    return date;
}

/// A Julian day and milliseconds, which some writers leave just short of the second they mean.
DateTime read_date_time(QByteArrayView cell) {
    // Blanks need their own test: as a number they would be a day far from 0.
    if (without_filling(cell).isEmpty() || qFromLittleEndian<quint32>(cell.data()) == 0)
        return {};
    const QDate date = QDate::fromJulianDay(qFromLittleEndian<quint32>(cell.data()));
    const std::chrono::milliseconds time(qFromLittleEndian<quint32>(cell.data() + 4));
    // A whole day is let through, because rounding may reach it as well: 86,399,999 ms round to
    // 86,400 s, midnight of the next day.
    if (date.year() < 1 || date.year() > 9999 || time > std::chrono::days(1))
        throw BadValue("Dátum a čas sa nedá prečítať.");
    return DateTime(date) + std::chrono::round<std::chrono::seconds>(time);
}

// A cell of four bytes holds the block in binary, any other holds it as digits. Four blanks are no
// memo, though in binary they would read as block 538976288.
qint64 read_memo_block(QByteArrayView cell) {
    if (cell.size() != 4)
        return read_number(cell).as<qint64>();
    return cell == "    " ? 0 : qFromLittleEndian<quint32>(cell.data());
}

}  // namespace

struct DbfReader::Source {
    Source(const QString& path, std::optional<CodePage> page)
        : file(path), layout(DbfLayout::read(file, page)) {
        // Must come before the loop below, which copies the columns' fields with their names.
        restore_names(layout.columns, read_variables_if_any(name_map_path(file.path())));
        for (const DbfColumn& column : layout.columns)
            fields.push_back(column.field);
        if (layout.has_memos())
            memos.emplace(file.path(), layout.has_dbase_memos);
    }

    // The pointer leads into `batch` and holds until a later call refills it. With records of 100
    // bytes a batch has 2621 of them, so record 2621, counted from 0, is at place 0 and starts the
    // next batch. The caller makes sure that a record is left.
    const char* next_record() {
        const qint64 rows_a_batch = batch_size / layout.record_size;
        const qint64 place = rows_read % rows_a_batch * layout.record_size;
        if (place == 0)
            batch = file.read_at(layout.header_size + rows_read * layout.record_size,
                                 rows_a_batch * layout.record_size);
        // A file that ends before the rows its header promises gives a short batch.
        if (place + layout.record_size > batch.size())
            throw damaged_table(file.path(), "súbor nie je celý");
        ++rows_read;
        return batch.constData() + place;
    }

    // Bits are counted from the lowest of the first flag byte: bit 10 is the mask 4 in byte 1. A
    // negative bit means that the column has no such flag.
    bool is_flagged(const char* record, int bit) const {
        return bit >= 0 && layout.flags_size > 0 &&
               record[layout.flags_offset + bit / 8] & (1 << bit % 8);
    }

    Value value_of(const DbfColumn& column, const char* record) const {
        if (is_flagged(record, column.null_bit))
            return {};
        QByteArrayView cell(record + column.offset, column.size);
        // A value shorter than its column keeps its length in the last byte of the cell. Through
        // `uchar` a length above 127 does not turn negative, and `min` keeps a damaged one within
        // the cell.
        if (is_flagged(record, column.short_bit))
            cell.truncate(std::min<int>(static_cast<uchar>(cell.back()), column.size));
        switch (column.type) {
        case DbfType::Character:
        case DbfType::Varchar: return decode(without_filling(cell), layout.page);
        case DbfType::Numeric:
        case DbfType::Float: return read_number(cell);
        case DbfType::Integer: return qFromLittleEndian<qint32>(cell.data());
        case DbfType::Double: return Decimal::from_double(qFromLittleEndian<double>(cell.data()));
        // The integer counts ten-thousandths: 12500 is 1.25.
        case DbfType::Currency: return Decimal::scaled(qFromLittleEndian<qint64>(cell.data()), 4);
        case DbfType::Logical: return std::string_view("TtYy").find(cell[0]) != std::string::npos;
        case DbfType::Date: return read_date(cell);
        case DbfType::DateTime: return read_date_time(cell);
        default: return memo_of(column, cell);
        }
    }

    // Relies on `memos`, which is there only if the layout has memos. A blob keeps its bytes;
    // other memos are decoded with the table's code page.
    Value memo_of(const DbfColumn& column, QByteArrayView cell) const {
        const QByteArray memo = memos->read(read_memo_block(cell));
        if (column.field.type.kind == Kind::Blob)
            return memo;
        return decode(memo, layout.page);
    }

    // Stands before `layout`, which is read from it during construction.
    InputFile file;
    DbfLayout layout;
    Fields fields;
    std::optional<MemoReader> memos;
    QByteArray batch;
    qint64 rows_read = 0;
};

DbfReader::DbfReader(const QString& path, std::optional<CodePage> page)
    : source_(std::make_unique<Source>(path, page)) {}

DbfReader::~DbfReader() = default;

const Fields& DbfReader::fields() const {
    return source_->fields;
}

qint64 DbfReader::row_count() const {
    return source_->layout.row_count;
}

void DbfReader::rewind() {
    // The batch may stay as it is: at row 0 the place is 0, and `next_record` reads it afresh.
    source_->rows_read = 0;
}

// Deleted records are returned too, marked as such, and count among the rows.
std::optional<DbfRow> DbfReader::next() {
    if (source_->rows_read == row_count())
        return std::nullopt;
    const char* record = source_->next_record();
    DbfRow row{.deleted = record[0] == DbfLayout::deleted_mark};
    row.values.reserve(fields().size());
    for (const DbfColumn& column : source_->layout.columns) {
        try {
            row.values.push_back(source_->value_of(column, record));
        } catch (const BadValue& error) {
            // `next_record` has already counted this record, so the number in the message starts
            // from 1.
            throw Damaged(QString("Tabuľka %1 je poškodená v zázname %2. Údaj %3: %4")
                              .arg(source_->file.path(), QString::number(source_->rows_read),
                                   column.field.name, error.text()));
        }
    }
    return row;
}

QStringList dbf_files(const QString& path) {
    const QString table = resolve_path(path);
    QStringList files{table, companion_path(table, "fpt"), companion_path(table, "dbt"),
                      name_map_path(table)};
    // The table itself is dropped as well if it does not exist, so the list may be empty.
    files.removeIf([](const QString& file) { return !file_exists(file); });
    return files;
}

}  // namespace ravik
