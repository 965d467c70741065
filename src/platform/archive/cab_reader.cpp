#include "platform/archive/cab.h"
#include "platform/archive/cab_seal.h"
#include "platform/archive/transfer.h"
#include "platform/core/deferred_error.h"

#include <QDir>
#include <QSet>
#include <cstring>
#include <mspack.h>

namespace ravik {
namespace {

/// The files as libmspack sees them: it reads volumes by name, and what it writes goes to `sink`.
struct CabSystem : mspack_system {
    struct Handle {
        CabSystem& system;
        std::optional<InputFile> input;
        qint64 place = 0;
    };

    CabSystem() : mspack_system{open_file, close_file, read_bytes, write_bytes, seek_to} {
        tell = [](mspack_file* file) -> off_t { return handle_of(file).place; };
        message = ignore_warning;
        alloc = [](mspack_system*, size_t size) { return std::malloc(size); };
        free = std::free;
        copy = [](void* from, void* to, size_t size) { std::memcpy(to, from, size); };
    }

    static Handle& handle_of(mspack_file* file) { return *reinterpret_cast<Handle*>(file); }
    static void ignore_warning(mspack_file*, const char*, ...) {}

    static mspack_file* open_file(mspack_system* self, const char* name, int mode) {
        std::unique_ptr<Handle> handle(new Handle{*static_cast<CabSystem*>(self)});
        if (mode == MSPACK_SYS_OPEN_READ &&
            !handle->system.error.attempt([&] { handle->input.emplace(name); }))
            return nullptr;
        return reinterpret_cast<mspack_file*>(handle.release());
    }

    static void close_file(mspack_file* file) { delete reinterpret_cast<Handle*>(file); }

    static int read_bytes(mspack_file* file, void* buffer, int count) {
        Handle& handle = handle_of(file);
        QByteArray bytes;
        if (!handle.system.error.attempt(
                [&] { bytes = handle.input->read_at(handle.place, count); }))
            return -1;
        std::ranges::copy(std::as_const(bytes), static_cast<char*>(buffer));
        handle.place += bytes.size();
        return static_cast<int>(bytes.size());
    }

    static int write_bytes(mspack_file* file, void* buffer, int count) {
        CabSystem& system = handle_of(file).system;
        const QByteArrayView bytes(static_cast<const char*>(buffer), count);
        return system.error.attempt([&] { system.sink(bytes); }) ? count : -1;
    }

    static int seek_to(mspack_file* file, off_t offset, int mode) {
        Handle& handle = handle_of(file);
        handle.place = offset + (mode == MSPACK_SYS_SEEK_CUR   ? handle.place
                                 : mode == MSPACK_SYS_SEEK_END ? handle.input->size()
                                                               : 0);
        return handle.place < 0 ? -1 : 0;
    }

    std::function<void(QByteArrayView)> sink;
    DeferredError error;
};

/// Volumes that are open and joined into one list of files.
class CabSet {
public:
    explicit CabSet(const QString& path) {
        if (!library_)
            throw Error("Knižnica pre archívy CAB sa nedá spustiť.");
        first_ = last_ = open(path);
    }

    const mscabd_cabinet& first() const { return *first_; }

    void append(const QString& path) {
        mscabd_cabinet* next = open(path);
        if (library_->append(library_.get(), last_, next) != MSPACK_ERR_OK)
            throw damaged_archive(path);
        std::ignore = unjoined_.back().release();  // Closing the first volume closes this one too.
        last_ = next;
    }

    void extract(mscabd_file* file, std::function<void(QByteArrayView)> sink) {
        system_.sink = std::move(sink);
        const int result = library_->extract(library_.get(), file, "");
        system_.error.rethrow();
        if (result != MSPACK_ERR_OK)
            throw damaged_archive(first_->filename);
    }

private:
    using Cabinet = std::unique_ptr<mscabd_cabinet, std::function<void(mscabd_cabinet*)>>;

    mscabd_cabinet* open(const QString& path) {
        const InputFile file(path);
        if (has_broken_cab_seal(file))
            throw damaged_archive(path);
        mscabd_cabinet* cabinet =
            library_->open(library_.get(), paths_.emplace_back(path.toUtf8()));
        unjoined_.emplace_back(cabinet, [this](auto* it) { library_->close(library_.get(), it); });
        system_.error.rethrow();
        if (!cabinet || cabinet->length > file.size())
            throw damaged_archive(path);
        return cabinet;
    }

    CabSystem system_;
    std::unique_ptr<mscab_decompressor, decltype(&mspack_destroy_cab_decompressor)> library_{
        mspack_create_cab_decompressor(&system_), mspack_destroy_cab_decompressor};
    std::deque<QByteArray> paths_;  ///< The library keeps pointers to them.
    std::vector<Cabinet> unjoined_;
    mscabd_cabinet* first_ = nullptr;
    mscabd_cabinet* last_ = nullptr;
};

/// A volume's place in its set. A neighbour that it does not have is the empty name.
struct Volume {
    explicit Volume(const QString& of_path) : path(resolve_path(of_path)) {
        const CabSet set(path);
        set_id = set.first().set_id;
        index = set.first().set_index;
        previous = stored_name(set.first().prevname, CodePage::Windows1250);
        next = stored_name(set.first().nextname, CodePage::Windows1250);
    }

    Volume neighbour(const QString& name, int step) const {
        if (!is_safe_name(name))
            throw damaged_archive(path);
        const auto found = find_path(QFileInfo(path).path(), name);
        if (!found)
            throw MissingVolume(QString("Archívu %1 chýba diel %2.").arg(path, name));
        Volume other(*found);
        if (other.set_id != set_id || other.index != index + step)
            throw MissingVolume(QString("Diel %1 nepatrí k archívu %2.").arg(name, path));
        return other;
    }

    QString path;
    int set_id;
    int index;
    QString previous;
    QString next;
};

/// Adds the neighbours on both sides of `chain` until the set is whole or a volume fails.
void complete(std::deque<Volume>& chain) {
    DeferredError error;
    error.attempt([&] {
        while (!chain.front().previous.isEmpty())
            chain.push_front(chain.front().neighbour(chain.front().previous, -1));
    });
    while (!chain.back().next.isEmpty())
        chain.push_back(chain.back().neighbour(chain.back().next, +1));
    error.rethrow();
}

QStringList volumes_found(const QString& path) {
    std::deque<Volume> chain;
    try {
        chain.emplace_back(path);
        complete(chain);
    } catch (const Error&) {
        // Unpacking will meet the same fault and tell it.
    }
    QStringList paths;
    for (const Volume& volume : chain)
        paths << volume.path;
    return paths.isEmpty() ? QStringList{path} : paths;
}

}  // namespace

QStringList unpack_cab(const QString& path, const QString& folder, const ArchiveProgress& progress,
                       const UnpackLimits& limits, AtomicFile::Durability durability) {
    std::deque<Volume> chain{Volume(path)};
    complete(chain);
    CabSet set(chain.front().path);
    for (size_t index = 1; index < chain.size(); ++index)
        set.append(chain[index].path);

    qint64 total = 0;
    for (const mscabd_file* file = set.first().files; file; file = file->next)
        total += file->length;
    check_free_space(path, folder, total, limits);
    ByteCounter counter(progress, total);
    Unpacking unpacking(path, folder, durability);
    for (mscabd_file* file = set.first().files; file; file = file->next) {
        const QString name = stored_name(file->filename, CodePage::Windows1250);
        AtomicFile& target = unpacking.add_file(name);
        std::optional<qint64> most;
        bool is_asked = false;
        set.extract(file, [&](QByteArrayView bytes) {
            if (!std::exchange(is_asked, true) && limits.largest)
                most = limits.largest(name, bytes);
            if (most && target.size() + bytes.size() > *most)
                throw damaged_archive(path);
            target.write(bytes);
            counter.advance(bytes.size());
        });
    }
    return unpacking.commit();
}

std::vector<QStringList> cab_archives(const QStringList& paths) {
    std::vector<QStringList> archives;
    QSet<QString> placed;
    const auto key_of = [](const QString& path) {
        return QFileInfo(resolve_path(path)).absoluteFilePath();
    };
    for (const QString& path : paths) {
        if (placed.contains(key_of(path)))
            continue;
        for (const QString& volume : archives.emplace_back(volumes_found(path)))
            placed << key_of(volume);
    }
    return archives;
}

}  // namespace ravik
