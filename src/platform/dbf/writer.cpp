/*
 * Writes a DBF table, with its memos, into files that replace the old ones only at `commit`. The
 * constructor leaves room for the header, and each `add` builds one record in a shared buffer,
 * cell by cell, and appends it; long texts and blobs go to the memo file, and the cell gets the
 * number of their block. `commit` must come last: it writes the header with the final row count,
 * finishes both files and then exchanges them in a fixed order.
 */
#include "platform/core/clock.h"
#include "platform/dbf/dbf.h"
#include "platform/dbf/long_names.h"
#include "platform/dbf/memo_file.h"

#include <QtEndian>

namespace ravik {
namespace {

// Each of these writes into a cell that is full of blanks.

void write_number(char* cell, FieldType type, Decimal number) {
    QString text = number.text(type.decimals);
    // A fraction may give up its leading zero to fit: 0.25 goes into three places as ".25". The
    // test for a number below 1 keeps 10.5 from turning into "1.5".
    if (text.size() > type.width && number.abs() < 1)
        text.replace("0.", ".");
    if (text.size() > type.width)
        throw BadValue(QString("Číslo %1 je príliš veľké.").arg(number.text()));
    // Sets the number to the right: "12.50" in a cell of 8 starts at place 3, after three blanks.
    std::ranges::transform(std::as_const(text), cell + type.width - text.size(),
                           [](QChar c) { return c.toLatin1(); });
}

// An empty date passes, being invalid rather than out of range. The limits are those that
// `read_date_time` accepts, and four digits hold no larger year.
void check_year(QDate date) {
    if (date.isValid() && (date.year() < 1 || date.year() > 9999))
        throw BadValue("Rok musí byť od 1 do 9999.");
}

void write_date(char* cell, QDate date) {
    if (!date.isValid())
        return;
    check_year(date);
    int year, month, day;
    date.getDate(&year, &month, &day);
    // Fills the eight places from the last to the first, so an early year gets its leading zeros:
    // 1 February 33 becomes "00330201".
    for (int digits = year * 10000 + month * 100 + day, place = 8; place-- > 0; digits /= 10)
        cell[place] = static_cast<char>('0' + digits % 10);
}

void write_date_time(char* cell, DateTime moment) {
    check_year(moment.date());
    // Day 0 marks the empty moment, which `read_date_time` checks for. Both halves are always
    // written, since the blanks in the cell would read as numbers.
    qToLittleEndian<quint32>(moment.is_empty() ? 0 : moment.date().toJulianDay(), cell);
    qToLittleEndian<quint32>(moment.whole_seconds().time().msecsSinceStartOfDay(), cell + 4);
}

}  // namespace

struct DbfWriter::Target {
    Target(const QString& path, const Fields& fields, DbfOptions options)
        : layout(DbfLayout::of(fields, options.page, options.keeps_nulls, options.dbase)),
          file(path, AtomicFile::Access::OwnerAndGroup) {
        // The records must start right after the header, whose row count is not known until
        // `commit` writes over these zeros.
        file.write(QByteArray(layout.header_size, '\0'));
        if (layout.has_memos())
            memos.emplace(file.path(), layout.has_dbase_memos);
    }

    void write_cell(const DbfColumn& column, const Value& value) {
        char* const cell = record.data() + column.offset;
        // The cell is still filled below with the empty value of its type. In a column without a
        // null bit that is all that remains of a null.
        if (value.is_null() && column.null_bit >= 0)
            record[layout.flags_offset + column.null_bit / 8] |= 1 << column.null_bit % 8;
        switch (column.field.type.kind) {
        case Kind::Text:
            // A text too long for its column is cut, whereas a number too large for it throws.
            encode_into(cell, QStringView(value.as<QString>()).left(column.size), layout.page,
                        replaced);
            return;
        case Kind::Number: return write_number(cell, column.field.type, value.as<Decimal>());
        case Kind::Integer:
            return qToLittleEndian<qint32>(value.as<Decimal>().rounded().to_int(), cell);
        case Kind::Logical: *cell = value.as<bool>() ? 'T' : 'F'; return;
        case Kind::Date: return write_date(cell, value.as<QDate>());
        case Kind::DateTime: return write_date_time(cell, value.as<DateTime>());
        case Kind::Memo: return write_memo_block(cell, column, add_memo(value.as<QString>()));
        case Kind::Blob:
            return qToLittleEndian(memos->add(value.as<QByteArray>(), MemoWriter::Content::Binary),
                                   cell);
        }
    }

    /// dBASE III writes the block as digits, and no memo as blanks.
    void write_memo_block(char* cell, const DbfColumn& column, quint32 block) const {
        if (!layout.has_dbase_memos)
            return qToLittleEndian(block, cell);
        // The type is made up for the digits alone: block 12 in a cell of 10 is eight blanks and
        // "12".
        if (block != 0)
            write_number(cell, {Kind::Number, column.size, 0}, Decimal(qint64(block)));
    }

    quint32 add_memo(const QString& text) {
        // Makes room for one byte per UTF-16 unit, then cuts the buffer to the size that was
        // really written.
        QByteArray bytes(text.size(), Qt::Uninitialized);
        bytes.truncate(encode_into(bytes.data(), text, layout.page, replaced));
        return memos->add(bytes, MemoWriter::Content::Text);
    }

    // `add` and `commit` unpack these members by position, so a change to their order or number
    // must be made there too.
    DbfLayout layout;
    AtomicFile file;
    std::optional<MemoWriter> memos;
    QByteArray record;
    Replaced replaced;
};

DbfWriter::DbfWriter(const QString& path, const Fields& fields, DbfOptions options)
    : target_(std::make_unique<Target>(path, fields, options)) {}

DbfWriter::~DbfWriter() = default;

qint64 DbfWriter::row_count() const {
    return target_->layout.row_count;
}

const Replaced& DbfWriter::replaced() const {
    return target_->replaced;
}

void DbfWriter::add(const Values& values, bool deleted) {
    auto& [layout, file, memos, record, replaced] = *target_;
    if (values.size() != layout.columns.size())
        throw BadValue(QString("Záznam má iný počet údajov než tabuľka %1.").arg(file.path()));
    record.fill(' ', layout.record_size);
    // Flags start as zeros, not blanks: a blank is 0x20, which would set bit 5 and could make a
    // column null.
    std::fill_n(record.begin() + layout.flags_offset, layout.flags_size, '\0');
    if (deleted)
        record[0] = DbfLayout::deleted_mark;
    for (size_t index = 0; index < values.size(); ++index) {
        const DbfColumn& column = layout.columns[index];
        // An error leaves before the record is written or counted, so the table keeps its earlier
        // rows. Memos of the cells before it have by then gone to the memo file.
        try {
            target_->write_cell(column, values[index]);
        } catch (const BadValue& error) {
            throw BadValue(QString("Tabuľka %1, údaj %2: %3")
                               .arg(file.path(), column.field.name, error.text()));
        }
    }
    file.write(record);
    ++layout.row_count;
}

void DbfWriter::commit() {
    auto& [layout, file, memos, record, replaced] = *target_;
    const SavedVariables names = shorten_names(layout.columns);
    file.write({&DbfLayout::end_of_file, 1});
    file.write_at(0, layout.header(SystemClock().today()));
    // Both files are finished before anything old is removed, so a failure up to here leaves the
    // old table in place.
    file.finish();
    if (memos)
        memos->finish();

    // Only the small name map still needs room, so it goes first. The old table goes before its
    // memos change and the new one comes last: after a crash no table has another's memos.
    if (names.values.names().isEmpty())
        remove_file(name_map_path(file.path()));
    else
        write_variables(name_map_path(file.path()), names);
    if (memos) {
        remove_file(file.path());
        memos->commit();
    }
    file.commit();
    for (const char* kind : {"fpt", "dbt"}) {
        // Removes memo files that the new table does not use: both kinds if it has no memos,
        // otherwise the kind it was not written with.
        if (!memos || (kind == QLatin1String("dbt")) != layout.has_dbase_memos)
            remove_file(companion_path(file.path(), kind));
    }
}

}  // namespace ravik
