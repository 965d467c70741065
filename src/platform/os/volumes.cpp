/*
 * Sorts what Qt reports as mounted into kinds of volume, and finds the mount that holds the
 * current folder. Every mount goes through `kind_of`, which names its kind or drops it, and only a
 * local device gets as far as the sysfs lookup in `is_removable`.
 */
#include "platform/os/volumes.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <optional>

namespace ravik {
namespace {

bool is_removable(const QString& device) {
    // sysfs lists devices by kernel name, so links such as those under /dev/mapper must be
    // followed first.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    // The entry is itself a link into the device tree. For a partition sda1 it ends in sda/sda1,
    // so "/.." is the disk.
    const QString node = QFileInfo("/sys/class/block/" + name).canonicalFilePath();
    // A partition's flag is its disk's; many USB disks call themselves fixed.
    for (const QString& folder : {node, node + "/.."})
        if (QFile flag(folder + "/removable");
            flag.open(QIODevice::ReadOnly) && flag.read(1) == "1")
            return true;
    return node.contains("/usb");
}

/// Nothing for the system's own file systems, such as /proc.
std::optional<Volume::Kind> kind_of(const QStorageInfo& storage) {
    const QString type = storage.fileSystemType();
    if (type.startsWith("nfs") || type.startsWith("smb") || type == u"cifs" ||
        type == u"fuse.sshfs")
        return Volume::Kind::Network;
    if (type == u"iso9660" || type == u"udf")
        return Volume::Kind::Optical;
    // Tested before the device name, so that a root without a /dev/ device is still listed.
    if (storage.isRoot())
        return Volume::Kind::Fixed;
    if (!storage.device().startsWith("/dev/") || type == u"squashfs" ||
        !QFileInfo(storage.rootPath()).isDir())
        return std::nullopt;
    return is_removable(storage.device()) ? Volume::Kind::Removable : Volume::Kind::Fixed;
}

}  // namespace

std::vector<Volume> SystemVolumes::mounted() const {
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        if (const auto kind = kind_of(storage))
            volumes.push_back({storage.rootPath(), *kind});
    std::ranges::sort(volumes, {}, &Volume::root);
    return volumes;
}

QString SystemVolumes::current() const {
    return QStorageInfo(QDir::current()).rootPath();
}

}  // namespace ravik
