#pragma once

#include <QByteArray>
#include <zlib.h>

namespace ravik {

/// The compression of CAB files: each block is a whole deflate stream, which may refer to the
/// block before it.
class MsZip {
public:
    static constexpr int block_size = 32768;

    MsZip();
    ~MsZip() { deflateEnd(&stream_); }
    Q_DISABLE_COPY_MOVE(MsZip)

    /// `previous` is empty for the first block of a folder.
    QByteArray compress(const QByteArray& block, const QByteArray& previous);

private:
    z_stream stream_{};
};

}  // namespace ravik
