// The ZIP reader, plain and encrypted: whatever the archive says, nothing is written outside the
// target folder.

#include "archive_checks.h"

#include "platform/archive/zip.h"
#include "platform/os/files.h"

namespace ravik::fuzz {

const QString password = "tajne";

std::vector<QByteArray> seeds() {
    const ArchiveEntries entries = sample_entries();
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
        paths = unpack_zip(scratch() + "/a.zip", scratch() + "/out", password);
    } catch (const Error&) {
    }
    check_unpacked("a.zip", paths);
}

}  // namespace ravik::fuzz
