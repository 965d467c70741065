#include "platform/archive/mszip.h"

#include "platform/core/bytes.h"
#include "platform/core/error.h"

namespace ravik {
namespace {

constexpr auto signature = "CK";

Bytef* raw(const QByteArray& bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
}

/// One final deflate block without compression, which stays within the growth the format allows.
QByteArray stored(const QByteArray& block) {
    QByteArray bytes(1, '\x01');
    append_little_endian<quint16>(bytes, block.size());
    append_little_endian<quint16>(bytes, ~block.size());
    return bytes + block;
}

}  // namespace

MsZip::MsZip() {
    if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("Na komprimáciu nie je dosť pamäte.");
}

QByteArray MsZip::compress(const QByteArray& block, const QByteArray& previous) {
    deflateReset(&stream_);
    if (!previous.isEmpty())
        deflateSetDictionary(&stream_, raw(previous), previous.size());
    QByteArray packed(block.size(), Qt::Uninitialized);
    stream_.next_in = raw(block);
    stream_.avail_in = block.size();
    stream_.next_out = raw(packed);
    stream_.avail_out = packed.size();
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END)
        return signature + stored(block);
    return signature + packed.chopped(stream_.avail_out);
}

}  // namespace ravik
