#include "platform/archive/cab_seal.h"

#include "platform/core/bytes.h"

#include <zlib.h>

namespace ravik {
namespace {

constexpr QByteArrayView tag = "RVK1";
constexpr int tag_place = 40;
constexpr int size_place = 44;
constexpr int sum_place = 48;
constexpr int seal_end = 52;

quint32 sum_of(const QByteArray& front) {
    const auto* bytes = reinterpret_cast<const Bytef*>(front.constData());
    return crc32(crc32(0, bytes, sum_place), bytes + seal_end, front.size() - seal_end);
}

}  // namespace

QByteArray blank_cab_seal() {
    QByteArray bytes;
    append_little_endian<quint16>(bytes, seal_end - tag_place);
    append_little_endian<quint16>(bytes, 0);  // Folders and blocks have no such area.
    return bytes.append(tag).append(seal_end - size_place, '\0');
}

void seal_cab(QByteArray& front) {
    qToLittleEndian<quint32>(front.size(), front.data() + size_place);
    qToLittleEndian<quint32>(sum_of(front), front.data() + sum_place);
}

bool has_broken_cab_seal(const InputFile& volume) {
    const QByteArray start = volume.read_at(0, seal_end);
    if (start.size() < seal_end || !start.sliced(tag_place).startsWith(tag))
        return false;
    const QByteArray front =
        volume.read_at(0, qFromLittleEndian<quint32>(start.data() + size_place));
    return front.size() < seal_end ||
           sum_of(front) != qFromLittleEndian<quint32>(start.data() + sum_place);
}

}  // namespace ravik
