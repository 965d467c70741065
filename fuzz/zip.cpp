// The ZIP reader, plain and encrypted: whatever the archive says, nothing is written outside the
// target folder, and no table or memo file grows past the size that its header makes.

#include "archive_checks.h"

#include "platform/archive/zip.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"

namespace ravik::fuzz {

const QString password = "tajne";

std::vector<QByteArray> seeds() {
    ArchiveEntries entries = sample_entries();
    QByteArray table(32, '\0');
    table[0] = 0x30;
    table[4] = 2;    // Rows.
    table[8] = 32;   // The header's size.
    table[10] = 40;  // A row's.
    scratch_file("c.dbf", table + QByteArray(80, 'r') + '\x1a');
    scratch_file("c.fpt", QByteArray::fromHex("00000010000000400000") + QByteArray(1014, 'm'));
    entries.push_back({scratch() + "/c.dbf", "c.dbf"});
    scratch_file("c.dbt", QByteArray::fromHex("02") + QByteArray(1021, '\0') + "\x1a\x1a");
    entries.push_back({scratch() + "/c.fpt", "c.fpt"});
    entries.push_back({scratch() + "/c.dbt", "c.dbt"});
    std::vector<QByteArray> made;
    for (const QString& with : {QString(), password}) {
        pack_zip(scratch() + "/seed.zip", entries, with);
        made.push_back(read_file(scratch() + "/seed.zip"));
    }
    return made;
}

void take(const QByteArray& input) {
    scratch_file("a.zip", input);
    QStringList paths;
    try {
        paths = unpack_zip(scratch() + "/a.zip", scratch() + "/out", password, {},
                           {.largest = size_by_header, .free_space = {}});
    } catch (const Error&) {
    }
    check_unpacked("a.zip", paths);
    for (const QString& path : paths) {
        const QByteArray content = read_file(path);
        const std::optional<qint64> most = size_by_header(path, content.first(std::min<qsizetype>(content.size(), 64)));
        must(!most || content.size() <= *most, "a file ends where its header says", path);
    }
}

}  // namespace ravik::fuzz
