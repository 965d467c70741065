#include "platform/archive/zip.h"

#include "platform/archive/transfer.h"
#include "platform/core/deferred_error.h"
#include "platform/os/file_failure.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <zip.h>

#include <deque>
#include <exception>

namespace ravik {
namespace {

constexpr int compression_level = 6;
constexpr qsizetype chunk_size = 256 * 1024;

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

FileError packing_failure(const QString& path, zip_t* zip) {
    const zip_error_t* error = zip ? zip_get_error(zip) : nullptr;
    const bool has_cause = error && zip_error_system_type(error) == ZIP_ET_SYS;
    return file_failure("Archív %1 sa nedá zapísať", path,
                        has_cause ? zip_error_code_system(error) : EIO);
}

bool add_entry(zip_t* zip, const ArchiveEntry& entry, const QByteArray& password) {
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(resolve_path(entry.path)), 0, 0);
    const QByteArray name = entry.name.toUtf8().replace('\\', '/');
    const zip_int64_t index = source ? zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, compression_level) == 0 &&
           (password.isEmpty() ||
            zip_file_set_encryption(zip, index, ZIP_EM_AES_128, password) == 0);
}

/// Listens while the library does all its packing in one call.
struct PackingWatch {
    static void report(zip_t*, double share, void* state) {
        auto& [counter, error] = *static_cast<PackingWatch*>(state);
        error.attempt([&] { counter.move_to(qRound64(share * counter.total())); });
    }
    static int is_cancelled(zip_t*, void* state) {
        return static_cast<PackingWatch*>(state)->error.is_set();
    }

    ByteCounter counter;
    DeferredError error;
};

std::vector<zip_stat_t> contents_of(zip_t* zip, const QString& path) {
    std::vector<zip_stat_t> contents(zip_get_num_entries(zip, 0));
    for (size_t index = 0; index < contents.size(); ++index) {
        if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &contents[index]) != 0)
            throw damaged_archive(path);
    }
    return contents;
}

ZipFile open_entry(zip_t* zip, const zip_stat_t& entry, const QString& path) {
    ZipFile file(zip_fopen_index(zip, entry.index, 0), zip_fclose);
    if (file)
        return file;
    switch (zip_error_code_zip(zip_get_error(zip))) {
    case ZIP_ER_NOPASSWD: throw WrongPassword(QString("Archív %1 je chránený heslom.").arg(path));
    case ZIP_ER_WRONGPASSWD:
        throw WrongPassword(QString("Heslo k archívu %1 nie je správne.").arg(path));
    default: throw damaged_archive(path);
    }
}

/// False for a corrupt entry, which the library finds only on reading past its end.
bool read_through(zip_file_t* file, const std::function<void(QByteArrayView)>& sink) {
    QByteArray chunk(chunk_size, Qt::Uninitialized);
    for (zip_int64_t got; (got = zip_fread(file, chunk.data(), chunk.size())) > 0;)
        sink({chunk.constData(), got});
    return zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_OK;
}

/// The newer form of WinZip's AES leaves the CRC zero, and libzip 1.7 takes that for a wrong one.
/// Such an entry is judged by its authentication code. It is stored as a salt, two bytes that check
/// the password, the data and that code.
bool is_sound_without_crc(zip_t* zip, const zip_stat_t& entry, const QString& password) {
    const int strength = entry.encryption_method - ZIP_EM_AES_128;
    if (entry.crc != 0 || strength < 0 || strength > ZIP_EM_AES_256 - ZIP_EM_AES_128)
        return false;
    constexpr int code_size = 10;
    constexpr int key_rounds = 1000;
    const int key_size = 16 + 8 * strength;
    const ZipFile file(zip_fopen_index(zip, entry.index, ZIP_FL_ENCRYPTED), zip_fclose);
    QByteArray start(key_size / 2 + 2, Qt::Uninitialized);
    if (!file || zip_fread(file.get(), start.data(), start.size()) != start.size())
        return false;
    const QByteArray keys = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha1, password.toUtf8(), start.chopped(2), key_rounds, 2 * key_size);
    QMessageAuthenticationCode code(QCryptographicHash::Sha1, keys.last(key_size));
    QByteArray tail;
    read_through(file.get(), [&](QByteArrayView bytes) {
        tail.append(bytes);
        code.addData(tail.constData(), std::max<qsizetype>(tail.size() - code_size, 0));
        tail = tail.right(code_size);
    });
    return tail == code.result().first(code_size);
}

/// The size that `entry` may reach: its directory's, or less where the caller knows better.
zip_uint64_t limit_of(const zip_stat_t& entry, const QString& name, const EntryLimit& largest,
                      QByteArrayView start) {
    const std::optional<qint64> known = largest ? largest(name, start) : std::nullopt;
    return known ? std::min(entry.size, static_cast<zip_uint64_t>(std::max<qint64>(*known, 0)))
                 : entry.size;
}

void copy_entry(zip_t* zip, const zip_stat_t& entry, const QString& name, const QString& path,
                const QString& password, const EntryLimit& largest, AtomicFile& target,
                ByteCounter& counter) {
    const auto written = [&] { return static_cast<zip_uint64_t>(target.size()); };
    std::optional<zip_uint64_t> limit;
    const auto write = [&](QByteArrayView bytes) {
        if (!limit)
            limit = limit_of(entry, name, largest, bytes);
        if (written() + bytes.size() > *limit)
            throw damaged_archive(path);
        target.write(bytes);
        counter.advance(bytes.size());
    };
    const bool is_sound = read_through(open_entry(zip, entry, path).get(), write) ||
                          is_sound_without_crc(zip, entry, password);
    if (!is_sound || written() != entry.size)
        throw damaged_archive(path);
}

/// A part's reader as libzip asks for it. What the reader throws is kept for the packer to
/// rethrow once libzip has given up.
struct StreamedSource {
    const StreamedEntry& entry;
    zip_error_t error;
    std::exception_ptr failure;

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto& source = *static_cast<StreamedSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_READ:
            try {
                return source.entry.read(static_cast<char*>(data), qint64(length));
            } catch (...) {
                source.failure = std::current_exception();
                zip_error_set(&source.error, ZIP_ER_READ, 0);
                return -1;
            }
        case ZIP_SOURCE_STAT:
            zip_stat_init(static_cast<zip_stat_t*>(data));
            return sizeof(zip_stat_t);
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&source.error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }
};

}  // namespace

void pack_zip_streamed(const QString& path, const std::vector<StreamedEntry>& entries) {
    AtomicFile file(path, AtomicFile::Access::OwnerAndGroup);
    Zip zip(zip_open(QFile::encodeName(file.temporary_path()), ZIP_TRUNCATE, nullptr), zip_discard);
    if (!zip)
        throw packing_failure(path, nullptr);
    std::deque<StreamedSource> sources;
    for (const StreamedEntry& entry : entries) {
        StreamedSource& source = sources.emplace_back(StreamedSource{entry, {}, {}});
        zip_error_init(&source.error);
        zip_source_t* made = zip_source_function(zip.get(), StreamedSource::callback, &source);
        const zip_int64_t place =
            made ? zip_file_add(zip.get(), entry.name.toUtf8(), made, ZIP_FL_ENC_UTF_8) : -1;
        if (place < 0) {
            zip_source_free(made);
            throw packing_failure(path, zip.get());
        }
        zip_set_file_compression(zip.get(), zip_uint64_t(place), ZIP_CM_DEFLATE, 6);
    }
    const bool closed = zip_close(zip.get()) == 0;
    if (closed)
        std::ignore = zip.release();
    for (StreamedSource& source : sources) {
        zip_error_fini(&source.error);
        if (source.failure)
            std::rethrow_exception(source.failure);
    }
    if (!closed)
        throw packing_failure(path, zip.get());
    file.commit();
}

bool pack_zip(const QString& path, const ArchiveEntries& entries, const QString& password,
              const ArchiveProgress& progress) {
    if (entries.empty())
        return false;
    PackingWatch watch{{progress, checked_size(entries)}};
    AtomicFile file(path, AtomicFile::Access::OwnerAndGroup);
    Zip zip(zip_open(QFile::encodeName(file.temporary_path()), ZIP_TRUNCATE, nullptr), zip_discard);
    for (const ArchiveEntry& entry : entries) {
        if (!zip || !add_entry(zip.get(), entry, password.toUtf8()))
            throw packing_failure(path, zip.get());
    }
    zip_register_progress_callback_with_state(zip.get(), 0.001, watch.report, nullptr, &watch);
    zip_register_cancel_callback_with_state(zip.get(), watch.is_cancelled, nullptr, &watch);
    if (zip_close(zip.get()) == 0)
        std::ignore = zip.release();
    watch.error.rethrow();
    if (zip)
        throw packing_failure(path, zip.get());
    file.commit();
    return true;
}

QStringList unpack_zip(const QString& path, const QString& folder, const QString& password,
                       const ArchiveProgress& progress, const UnpackLimits& limits,
                       AtomicFile::Durability durability) {
    const InputFile readable(path);
    const Zip zip(zip_open(QFile::encodeName(readable.path()), ZIP_RDONLY | ZIP_CHECKCONS, nullptr),
                  zip_discard);
    if (!zip || readable.size() == 0)
        throw damaged_archive(path);
    if (!password.isEmpty())
        zip_set_default_password(zip.get(), password.toUtf8());

    const std::vector<zip_stat_t> contents = contents_of(zip.get(), path);
    std::vector<QString> names;
    zip_uint64_t total = 0;
    for (const zip_stat_t& entry : contents) {
        names.push_back(stored_name(entry.name, CodePage::Dos852));
        total += limit_of(entry, names.back(), limits.largest, {});
    }
    check_free_space(path, folder, total, limits);
    ByteCounter counter(progress, static_cast<qint64>(total));
    Unpacking unpacking(path, folder, durability);
    for (size_t index = 0; index < contents.size(); ++index) {
        const QString& name = names[index];
        if (name.endsWith('/') || name.endsWith('\\'))
            unpacking.add_folder(name);
        else
            copy_entry(zip.get(), contents[index], name, path, password, limits.largest,
                       unpacking.add_file(name), counter);
    }
    return unpacking.commit();
}

}  // namespace ravik
