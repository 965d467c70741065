/*
 * Reads and writes the contents that a table keeps outside its records, in blocks of a file beside
 * it. A block number leads to each memo, and 0 stands for an empty one. An FPT memo has its length
 * in front, while a DBT memo runs up to an end mark. `MemoWriter` fills each memo up to a whole
 * block, so that the next one starts on a block, and `finish` must come last, as it writes the
 * header.
 */
#include "platform/dbf/memo_file.h"

#include "platform/core/bytes.h"
#include "platform/dbf/layout.h"

namespace ravik {
namespace {

constexpr int header_size = 512;
constexpr int prefix_size = 8;  ///< The kind of content and the length, before each memo.
constexpr int our_block_size = 64;
constexpr int dbase_block_size = 512;
constexpr int usual_memo_size = 1024;  ///< Up to this, a memo takes no read of its own.
constexpr qint64 window_size = 256 * 1024;

BadValue lost_memo() {
    return BadValue("Obsah v súbore poznámok chýba.");
}

}  // namespace

MemoReader::MemoReader(const QString& table, bool is_dbase)
    : file_(companion_path(table, is_dbase ? "dbt" : "fpt")), is_dbase_(is_dbase) {
    if (is_dbase)
        return;
    const QByteArray header = file_.read_at(0, 8);
    block_size_ = header.size() == 8 ? qFromBigEndian<quint16>(header.data() + 6) : 0;
    // A block size of zero would send every block number to the start of the file.
    if (block_size_ == 0)
        throw damaged_table(table, "súbor poznámok nemá hlavičku");
}

QByteArray MemoReader::read(qint64 block) const {
    if (block == 0)
        return {};
    const qint64 offset = block * block_size_;
    // The first 512 bytes are the header, so with blocks of 64 the number 7 is refused and 8 is
    // the first that can hold a memo.
    if (offset < header_size || offset >= file_.size())
        throw lost_memo();
    if (is_dbase_)
        return read_to_end_mark(offset);
    const QByteArrayView start = window_at(offset, usual_memo_size);
    if (start.size() < prefix_size)
        throw lost_memo();
    const qint64 length = qFromBigEndian<quint32>(start.data() + 4);
    // Checked before the contents are read, so a damaged length does not lead to a huge read.
    if (offset + prefix_size + length > file_.size())
        throw lost_memo();
    // The contents are copied out, because the view ends with the next `window_at` that loads
    // another part. A memo longer than the view is read on its own and leaves the window as it is.
    return prefix_size + length <= start.size() ? start.sliced(prefix_size, length).toByteArray()
                                                : file_.read_at(offset + prefix_size, length);
}

/// Up to `size` bytes from `offset` on. Memos are mostly read in the order in which they were
/// written, so one read of the file serves many of them.
QByteArrayView MemoReader::window_at(qint64 offset, qint64 size) const {
    const qint64 end = window_start_ + window_.size();
    // A window that reaches the end of the file serves even when fewer than `size` bytes are left,
    // since another read would bring no more.
    const bool holds =
        offset >= window_start_ && offset <= end && (offset + size <= end || end >= file_.size());
    if (!holds) {
        window_ = file_.read_at(offset, std::max(size, window_size));
        window_start_ = offset;
    }
    const qint64 from = offset - window_start_;
    return QByteArrayView(window_).sliced(from, std::min<qint64>(size, window_.size() - from));
}

QByteArray MemoReader::read_to_end_mark(qint64 offset) const {
    QByteArray memo;
    for (;;) {
        const QByteArray part = file_.read_at(offset + memo.size(), block_size_);
        // The file ended before the mark came, so the memo is not whole.
        if (part.isEmpty())
            throw lost_memo();
        if (const qsizetype end = part.indexOf(DbfLayout::end_of_file); end >= 0)
            return memo + part.first(end);
        memo += part;
    }
}

MemoWriter::MemoWriter(const QString& table, bool is_dbase)
    : file_(companion_path(table, is_dbase ? "dbt" : "fpt"), AtomicFile::Access::OwnerAndGroup),
      is_dbase_(is_dbase) {
    // Holds the place of the header until `finish`, and makes the first memo block 8 in an FPT
    // file and block 1 in a DBT file.
    file_.write(QByteArray(header_size, '\0'));
}

quint32 MemoWriter::add(const QByteArray& memo, Content content) {
    if (memo.isEmpty())
        return 0;
    if (is_dbase_)
        return add_dbase(memo);
    const auto block = static_cast<quint32>(file_.size() / our_block_size);
    QByteArray prefix;
    append_big_endian<quint32>(prefix, static_cast<int>(content));
    append_big_endian<quint32>(prefix, memo.size());
    file_.write(prefix);
    file_.write(memo);
    static constexpr char filling[our_block_size] = {};
    // A memo of 100 bytes takes 108 with its prefix, so 20 zeros follow. The outer remainder adds
    // nothing when the block is already full.
    file_.write({filling, (our_block_size - file_.size() % our_block_size) % our_block_size});
    return block;
}

quint32 MemoWriter::add_dbase(const QByteArray& memo) {
    // `read_to_end_mark` stops at the first such character, so the rest of the memo would be lost.
    if (memo.contains(DbfLayout::end_of_file))
        throw BadValue("Poznámka obsahuje znak, ktorý v tabuľke dBASE končí poznámku.");
    const auto block = static_cast<quint32>(file_.size() / dbase_block_size);
    file_.write(memo);
    file_.write(QByteArray(2, DbfLayout::end_of_file));
    file_.write(
        QByteArray((dbase_block_size - file_.size() % dbase_block_size) % dbase_block_size, '\0'));
    return block;
}

void MemoWriter::finish() {
    QByteArray header;
    if (is_dbase_) {
        append_little_endian<quint32>(header, file_.size() / dbase_block_size);  // The next free.
    } else {
        append_big_endian<quint32>(header, file_.size() / our_block_size);
        // Four bytes big-endian put the low half at place 6, where `MemoReader` reads the size as
        // two bytes.
        append_big_endian<quint32>(header, our_block_size);
    }
    file_.write_at(0, header);
    file_.finish();
}

}  // namespace ravik
