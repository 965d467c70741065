// A volume is a header, a list of folders, a list of files and the blocks of data. A folder is one
// compressed stream, and here each file has its own. A file passes into the next volume in the
// middle of a block, and is listed in both.

#include "platform/archive/cab.h"
#include "platform/archive/cab_seal.h"
#include "platform/archive/mszip.h"
#include "platform/archive/transfer.h"
#include "platform/core/bytes.h"
#include "platform/os/secrets.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace ravik {
namespace {

constexpr int header_size = 36;
constexpr int folder_entry_size = 8;
constexpr int file_entry_size = 16;
constexpr int block_header_size = 8;
constexpr int smallest_block = block_header_size + 1;
constexpr int longest_name = 255;
constexpr size_t most_folders = 0xFFF0;
constexpr qint64 largest_file = qint64{0xFFFF} * MsZip::block_size;
constexpr int blocks_at_once = 64;
constexpr std::size_t streams = 4;  ///< Compressing at once, each on a core of its own.

enum VolumeFlag { HasPrevious = 1, HasNext = 2, HasReservedArea = 4 };
enum Compression { WithMsZip = 1 };
enum Attribute { Changed = 0x20, NameInUtf8 = 0x80 };
enum Continued { FromPrevious = 0xFFFD, IntoNext = 0xFFFE, BothWays = 0xFFFF };

/// A file, or as much of it as one volume holds.
struct Piece {
    QByteArray name;
    qint64 file_size = 0;
    QDateTime modified;
    bool from_previous = false;
    bool into_next = false;
    qint64 data_offset = 0;
    int blocks = 0;

    qint64 listed_size() const { return folder_entry_size + file_entry_size + name.size() + 1; }
};

quint32 checksum(QByteArrayView bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    quint32 sum = 0;
    for (; end - at >= 4; at += 4)
        sum ^= qFromLittleEndian<quint32>(at);
    quint32 rest = 0;
    for (; at != end; ++at)
        rest = rest << 8 | static_cast<uchar>(*at);
    return sum ^ rest;
}

void append_dos_time(QByteArray& bytes, const QDateTime& moment) {
    const QDate date = std::clamp(moment.date(), QDate(1980, 1, 1), QDate(2107, 12, 31));
    const QTime time = moment.time();
    append_little_endian<quint16>(bytes,
                                  (date.year() - 1980) << 9 | date.month() << 5 | date.day());
    append_little_endian<quint16>(bytes,
                                  time.hour() << 11 | time.minute() << 5 | time.second() / 2);
}

QByteArray file_entry(const Piece& piece, int folder) {
    if (piece.from_previous || piece.into_next)
        folder = !piece.into_next ? FromPrevious : piece.from_previous ? BothWays : IntoNext;
    const bool is_ascii = std::ranges::all_of(piece.name, [](uchar c) { return c < 0x80; });
    QByteArray bytes;
    append_little_endian<quint32>(bytes, piece.file_size);
    append_little_endian<quint32>(bytes, 0);  // Its offset in the folder.
    append_little_endian<quint16>(bytes, folder);
    append_dos_time(bytes, piece.modified);
    append_little_endian<quint16>(bytes, Changed | (is_ascii ? 0 : NameInUtf8));
    return bytes + piece.name + '\0';
}

class CabWriter {
public:
    CabWriter(const QString& path, qint64 volume_size)
        : first_path_(resolve_path(path)), volume_size_(volume_size) {
        begin_volume();
    }

    void add(const ArchiveEntry& entry, ByteCounter& counter) {
        const InputFile file(entry.path);
        begin_file({entry.name.toUtf8().replace('/', '\\'), file.size(),
                    QFileInfo(file.path()).lastModified()});
        // The first block is only the dictionary of the second: the last one of the batch before.
        std::vector<QByteArray> blocks{QByteArray()};
        for (qint64 read = 0; read < file.size();) {
            blocks.erase(blocks.begin(), blocks.end() - 1);
            while (std::ssize(blocks) <= blocks_at_once && read < file.size()) {
                QByteArray block = file.read_at(read, MsZip::block_size);
                if (block.size() != std::min<qint64>(file.size() - read, MsZip::block_size))
                    throw FileError(QString("Súbor %1 sa počas balenia zmenil.").arg(file.path()));
                read += block.size();
                blocks.push_back(std::move(block));
            }
            const std::vector<QByteArray> packed = compress(blocks);
            for (std::size_t index = 0; index < packed.size(); ++index) {
                add_block(packed[index], blocks[index + 1].size());
                counter.advance(blocks[index + 1].size());
            }
        }
    }

    QStringList commit() {
        end_volume(false);
        const QStringList older = cab_archives({first_path_}).front();
        QStringList paths;
        for (AtomicFile& volume : volumes_) {
            volume.commit();
            paths << volume.path();
        }
        for (qsizetype index = paths.size(); older.contains(volume_path(index)); ++index)
            remove_file(volume_path(index));
        return paths;
    }

private:
    /// Each block after the first, with the one before it as its dictionary. The streams share the
    /// work on cores of their own, and the blocks come out as one stream would have made them.
    std::vector<QByteArray> compress(const std::vector<QByteArray>& blocks) {
        std::vector<QByteArray> packed(blocks.size() - 1);
        const auto take_turns = [&](MsZip& mszip, std::size_t first) {
            for (std::size_t index = first; index < packed.size(); index += streams)
                packed[index] = mszip.compress(blocks[index + 1], blocks[index]);
        };
        std::vector<std::future<void>> others;
        for (std::size_t first = 1; first < std::min(streams, packed.size()); ++first)
            others.push_back(
                std::async(std::launch::async, take_turns, std::ref(mszips_[first]), first));
        take_turns(mszips_[0], 0);
        for (std::future<void>& other : others)
            other.get();
        return packed;
    }

    QString volume_path(qsizetype index) const {
        if (index == 0)
            return first_path_;
        const QFileInfo first(first_path_);
        QString stem = first.completeBaseName();
        if (stem.endsWith("_1"))
            stem.chop(2);
        const QString suffix = first.suffix().isEmpty() ? "cab" : first.suffix();
        return resolve_path(first.path(), stem + '_' + QString::number(index + 1) + '.' + suffix);
    }

    /// The name of a neighbour, and the empty name of its disk.
    QByteArray link_to(qsizetype index) const {
        return QFileInfo(volume_path(index)).fileName().toUtf8() + '\0' + '\0';
    }

    /// What follows the fixed part of the header.
    QByteArray header_rest(bool has_next) const {
        const qsizetype index = std::ssize(volumes_);
        return blank_cab_seal() + (index > 0 ? link_to(index - 1) : "") +
               (has_next ? link_to(index + 1) : "");
    }

    void begin_volume() {
        pieces_.clear();
        data_.resize(0);
        room_ = volume_size_ - header_size - header_rest(true).size();
    }

    void begin_file(const Piece& piece) {
        if (piece.file_size > largest_file || piece.name.size() > longest_name)
            throw BadValue(QString("Súbor %1 je pre archív CAB príliš veľký alebo má príliš dlhý "
                                   "názov.")
                               .arg(piece.name));
        if (room_ < piece.listed_size() + smallest_block || pieces_.size() == most_folders)
            next_volume();
        list(piece);
    }

    void list(Piece piece) {
        piece.data_offset = data_.size();
        room_ -= piece.listed_size();
        pieces_.push_back(std::move(piece));
    }

    /// A block stays whole only when the start of another would still fit behind it.
    void add_block(QByteArrayView packed, qsizetype plain_size) {
        if (block_header_size + packed.size() + smallest_block > room_) {
            const qsizetype head = std::min<qint64>(room_ - block_header_size, packed.size() - 1);
            store_block(packed.first(head), 0);
            packed = packed.sliced(head);
            Piece& cut = pieces_.back();
            cut.into_next = true;
            const Piece rest{cut.name, cut.file_size, cut.modified, true};
            next_volume();
            list(rest);
        }
        store_block(packed, plain_size);
    }

    void store_block(QByteArrayView packed, qsizetype plain_size) {
        QByteArray sizes;
        append_little_endian<quint16>(sizes, packed.size());
        append_little_endian<quint16>(sizes, plain_size);
        append_little_endian<quint32>(data_, checksum(packed) ^ checksum(sizes));
        data_.append(sizes).append(packed);
        room_ -= block_header_size + packed.size();
        ++pieces_.back().blocks;
    }

    void next_volume() {
        end_volume(true);
        begin_volume();
    }

    void end_volume(bool has_next) {
        QByteArray front = header_and_lists(has_next);
        seal_cab(front);
        AtomicFile& volume = volumes_.emplace_back(volume_path(std::ssize(volumes_)),
                                                   AtomicFile::Access::OwnerAndGroup);
        volume.write(front);
        volume.write(data_);
        volume.finish();
    }

    QByteArray header_and_lists(bool has_next) const {
        const QByteArray rest = header_rest(has_next);
        const qint64 count = std::ssize(pieces_);
        QByteArray files;
        for (int folder = 0; folder < count; ++folder)
            files += file_entry(pieces_[folder], folder);
        const qint64 files_offset = header_size + rest.size() + count * folder_entry_size;
        const qint64 data_offset = files_offset + files.size();

        QByteArray bytes = "MSCF";
        constexpr qint64 reserved = 0;
        constexpr qint64 version = 0x0103;
        const qint64 flags =
            HasReservedArea | (volumes_.empty() ? 0 : HasPrevious) | (has_next ? HasNext : 0);
        const qint64 index = std::ssize(volumes_);
        for (const qint64 n :
             {reserved, data_offset + data_.size(), reserved, files_offset, reserved})
            append_little_endian<quint32>(bytes, n);
        for (const qint64 n : {version, count, count, flags, set_id_, index})
            append_little_endian<quint16>(bytes, n);
        bytes += rest;
        for (const Piece& piece : pieces_) {
            append_little_endian<quint32>(bytes, data_offset + piece.data_offset);
            append_little_endian<quint16>(bytes, piece.blocks);
            append_little_endian<quint16>(bytes, WithMsZip);
        }
        return bytes + files;
    }

    QString first_path_;
    qint64 volume_size_;
    qint64 set_id_ = random_below(0x10000);  ///< Tells these volumes from those of another run.
    std::array<MsZip, streams> mszips_;
    std::deque<AtomicFile> volumes_;  ///< The finished ones.
    std::vector<Piece> pieces_;
    QByteArray data_;
    qint64 room_ = 0;
};

}  // namespace

struct CabPacking::Worker {
    Worker(const QString& path, qint64 volume_size)
        : writer(path, volume_size), thread([this] { work(); }) {}

    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            dropped = ended = true;
        }
        changed.notify_all();
        thread.join();
    }

    void work() {
        ByteCounter unheard({}, 0);
        for (;;) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !waiting.empty() || ended; });
            if (dropped || (waiting.empty() && ended))
                break;
            const ArchiveEntry entry = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            try {
                if (!failure)
                    writer.add(entry, unheard);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        const std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    }

    CabWriter writer;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<ArchiveEntry> waiting;
    bool ended = false;    ///< No more entries come.
    bool dropped = false;  ///< Nor are those waiting wanted.
    bool done = false;
    bool has_entries = false;
    QHash<QString, bool> given;  ///< The names added, which only the caller's thread sees.
    std::exception_ptr failure;  ///< Only the worker sets it, before it is done.
    std::thread thread;          ///< Last, so that it starts when the rest is ready.
};

CabPacking::CabPacking(const QString& path, qint64 volume_size) {
    if (volume_size < smallest_volume_size || volume_size > largest_file)
        throw BadValue(QString("Diel archívu nemôže mať %1 bajtov.").arg(volume_size));
    worker_ = std::make_unique<Worker>(path, volume_size);
}

CabPacking::~CabPacking() = default;

void CabPacking::add(const ArchiveEntries& entries) {
    ArchiveEntries fresh;
    for (const ArchiveEntry& entry : entries) {
        if (!std::exchange(worker_->given[entry.name.toLower()], true))
            fresh.push_back(entry);
    }
    checked_size(fresh);
    {
        const std::lock_guard lock(worker_->mutex);
        worker_->waiting.insert(worker_->waiting.end(), fresh.begin(), fresh.end());
        worker_->has_entries |= !fresh.empty();
    }
    worker_->changed.notify_all();
}

QStringList CabPacking::commit() {
    {
        std::unique_lock lock(worker_->mutex);
        worker_->ended = true;
        worker_->changed.notify_all();
        worker_->changed.wait(lock, [&] { return worker_->done; });
    }
    if (worker_->failure)
        std::rethrow_exception(worker_->failure);
    return worker_->has_entries ? worker_->writer.commit() : QStringList();
}

QStringList move_cab(const QStringList& volumes, const QString& folder) {
    if (volumes.isEmpty())
        return {};
    const QStringList older =
        cab_archives({resolve_path(folder, QFileInfo(volumes.front()).fileName())}).front();
    QStringList moved;
    for (const QString& volume : volumes) {
        moved << resolve_path(folder, QFileInfo(volume).fileName());
        move_file(volume, moved.back());
    }
    for (const QString& volume : older) {
        if (!moved.contains(volume))
            remove_file(volume);
    }
    return moved;
}

QStringList pack_cab(const QString& path, const ArchiveEntries& entries, qint64 volume_size,
                     const ArchiveProgress& progress) {
    if (volume_size < smallest_volume_size || volume_size > largest_file)
        throw BadValue(QString("Diel archívu nemôže mať %1 bajtov.").arg(volume_size));
    if (entries.empty())
        return {};
    ByteCounter counter(progress, checked_size(entries));
    CabWriter writer(path, volume_size);
    for (const ArchiveEntry& entry : entries)
        writer.add(entry, counter);
    return writer.commit();
}

}  // namespace ravik
