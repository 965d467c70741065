#pragma once

// How a driver of the family reaches its device: over a serial line paced by the handshake lines
// (`FmSerialLine`), or through a shared folder that a print manager serves (`FmSharedFolder`).
// The register row chooses one; the driver holds the one in use behind `FmTransport`, and may
// change it at run time, since a folder that has gone sends the FT4000 back to its line.

#include "platform/serial/serial_port.h"

#include <QString>

#include <chrono>
#include <optional>

namespace ravik {

namespace fm {
/// How many pauses the driver waits for a reply file, or for the print manager to take a
/// request, before it gives up.
inline constexpr int patience = 201;
}  // namespace fm

/// A pause with its notice.
struct FmWait {
    std::chrono::milliseconds span;
    const char* text;
};

/// A question whose reply the device gives apart from its info record: over the line the reply
/// is read after `text` was shown for a while; through the folder the print manager writes it
/// as the file `reply`.
struct FmQuestion {
    QByteArray request;
    const char* reply;
    QString text;
};

/// The talk with the device, whichever way it goes. Where a device talks differently on one way,
/// the way asks the driver's hook for itself (`Varos::serial_info_reply`, `folder_receipt`...),
/// so that no driver asks which way it has.
class FmTransport {
public:
    virtual ~FmTransport() = default;

    // The link.
    /// Readies the way for requests; false, after its message, when it cannot be had. The folder
    /// is always ready.
    virtual bool open() = 0;
    virtual bool is_open() const = 0;
    /// Gives up the link; the folder keeps nothing open between requests.
    virtual void close() = 0;
    /// Throws away what the device sent and nobody read.
    virtual void discard() = 0;
    /// Takes (true) or frees (false) the print lock that keeps the receipts of several computers
    /// apart; answers whether this driver holds it now. A serial line serves one computer only.
    virtual bool lock(bool take) = 0;
    /// Frees the print lock that another computer holds, with the user's leave.
    virtual void break_lock() {}
    /// Whether the way is there at all: a folder that has gone is not.
    virtual bool reachable() const { return true; }

    // Requests.
    /// Sends one request; false when it did not go out, or, through the folder, was not taken in
    /// time.
    virtual bool send(QByteArrayView request) = 0;
    /// After a `send` that failed: takes back a request that was handed over but not taken, so
    /// that it cannot print later, and says so; nothing more to say where none was handed over.
    virtual QString take_back(QByteArrayView) { return {}; }
    /// Whether the device gets every command of the family: the print manager passes receipts and
    /// the commands it knows, not the reports that only the serial line carries.
    virtual bool carries_reports() const { return true; }
    /// Sends what ends a report's page on the device's own printer; the print manager ends its
    /// pages itself.
    virtual void end_page(QByteArrayView bytes) = 0;
    /// Whether a printout is known to come out once the request went: the print manager only says
    /// that it took the request.
    virtual bool tells_printed() const { return true; }
    /// Waits for the print manager to finish what it took, before the record is read again.
    virtual void wait_for_printing(const FmWait&) {}
    /// Sends and confirms a receipt's text by the driver's flow for this way.
    virtual bool send_receipt(const QByteArray& text) = 0;

    // Answers.
    /// Whether the printer is ready to print.
    virtual bool status() = 0;
    /// Asks the status word (ESC 17); false, after its message, when the printer is not ready.
    virtual bool printer_state() = 0;
    /// The device's reply to ESC "I", by the driver's flow for this way; nothing when none came.
    virtual QByteArray info_reply() = 0;
    /// The reply to `question`; nothing when none came.
    virtual QByteArray ask(const FmQuestion& question) = 0;
    /// Has the device write its info record afresh, where a print manager keeps one.
    virtual void renew_info() {}
    /// The handshake lines as they are now; none where the way has no lines.
    virtual std::optional<ModemLines> lines_now() { return std::nullopt; }
};

}  // namespace ravik
