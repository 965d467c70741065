#include "platform/archive/zip.h"

#include "platform/archive/transfer.h"
#include "platform/os/file_failure.h"

#include <QFile>
#include <zip.h>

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

/// False when the entry is corrupt, which the library finds only on reading past its end.
bool copy_entry(zip_file_t* source, zip_uint64_t size, AtomicFile& target, ByteCounter& counter) {
    QByteArray chunk(chunk_size, Qt::Uninitialized);
    while (const zip_int64_t got = zip_fread(source, chunk.data(), chunk.size())) {
        if (got < 0 || static_cast<zip_uint64_t>(target.size() + got) > size)
            return false;
        target.write({chunk.constData(), got});
        counter.advance(got);
    }
    return static_cast<zip_uint64_t>(target.size()) == size &&
           zip_error_code_zip(zip_file_get_error(source)) == ZIP_ER_OK;
}

}  // namespace

bool pack_zip(const QString& path, const ArchiveEntries& entries, const QString& password,
              const ArchiveProgress& progress) {
    if (entries.empty())
        return false;
    PackingWatch watch{{progress, checked_size(entries)}};
    AtomicFile file(path);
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
                       const ArchiveProgress& progress) {
    const InputFile readable(path);
    const Zip zip(zip_open(QFile::encodeName(readable.path()), ZIP_RDONLY | ZIP_CHECKCONS, nullptr),
                  zip_discard);
    if (!zip || readable.size() == 0)
        throw damaged_archive(path);
    if (!password.isEmpty())
        zip_set_default_password(zip.get(), password.toUtf8());

    const std::vector<zip_stat_t> contents = contents_of(zip.get(), path);
    zip_uint64_t total = 0;
    for (const zip_stat_t& entry : contents)
        total += entry.size;
    ByteCounter counter(progress, static_cast<qint64>(total));
    Unpacking unpacking(path, folder);
    for (const zip_stat_t& entry : contents) {
        const QString name = stored_name(entry.name, CodePage::Dos852);
        if (name.endsWith('/') || name.endsWith('\\'))
            unpacking.add_folder(name);
        else if (!copy_entry(open_entry(zip.get(), entry, path).get(), entry.size,
                             unpacking.add_file(name), counter))
            throw damaged_archive(path);
    }
    return unpacking.commit();
}

}  // namespace ravik
