// The CAB reader: whatever the archive says, nothing is written outside the target folder.

#include "archive_checks.h"

#include "platform/archive/cab.h"
#include "platform/os/files.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    const ArchiveEntries entries = sample_entries();
    std::vector<QByteArray> made;
    for (const QString& volume : pack_cab(scratch() + "/seed.cab", entries))
        made.push_back(read_file(volume));
    return made;
}

void take(const QByteArray& input) {
    scratch_file("a.cab", input);
    QStringList paths;
    try {
        paths = unpack_cab(scratch() + "/a.cab", scratch() + "/out");
    } catch (const Error&) {
    }
    check_unpacked("a.cab", paths);
}

}  // namespace ravik::fuzz
