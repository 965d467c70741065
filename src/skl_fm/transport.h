#pragma once

// How a driver of the family reaches its device: over a serial line paced by the handshake lines
// (`FmSerialLine`), or through a shared folder that a print manager serves (`FmSharedFolder`).
// The register row's `share` and `rport` choose one; the driver holds both, since a folder that
// has gone sends the FT4000 back to its line.

#include <QString>

#include <chrono>
#include <functional>

namespace ravik {

/// A pause of the driver's: it shows `text` and may end early on a key. A `progres` above 0 is
/// the step that the FT4000 shows on its progress line.
using FmPause =
    std::function<void(std::chrono::milliseconds span, const QString& text, int progres)>;

/// What the driver asks of either way to its device.
class FmTransport {
public:
    virtual ~FmTransport() = default;

    /// Gives up the link; the folder keeps nothing open between requests.
    virtual void close() = 0;
    /// Throws away what the device sent and nobody read.
    virtual void discard() = 0;
    /// Takes (true) or frees (false) the print lock that keeps the receipts of several computers
    /// apart; answers whether this driver holds it now. A serial line serves one computer only.
    virtual bool lock(bool take) = 0;
};

}  // namespace ravik
