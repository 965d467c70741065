#pragma once

// The QR labels that a logistics shop sticks on devices at intake, and the sheet of commands that
// its people scan to move devices between shelves, technicians and vans.

#include "frame/context.h"

namespace ravik {

class PrintDevices;

/// The layouts, in the catalogue of the service's reports.
inline constexpr auto qr_labels_report = "V_LBQR";
inline constexpr auto command_sheet_report = "V_LBCMD";

/// What a printed label's QR code says: the order page's address (`v_qrweb`), "?id_www=", the
/// code and "_et", by which a scan knows a label of ours.
QString qr_label_text(const Context& context, const QString& code);

/// Draws `count` new codes, stores each in `_qrcodes` with the user and the time, and answers
/// them. No code is issued twice. Throws `Error` when they cannot be stored.
QStringList issue_qr_codes(const Context& context, int count);

/// One command that the scanner understands, and what it says to people.
struct ScannerCommand {
    QString code;
    QString text;
};

/// The commands, with a location command for each shelf, technician and driver of the company's
/// centres, a transfer to each service that has a route line, and the pick-up in person.
std::vector<ScannerCommand> scanner_commands(const Context& context);

/// Prints the labels of `codes`, or the command sheet, on `devices`, or into the PDF file `pdf`
/// when one is given. False, after a message, when nothing was printed.
bool print_qr_labels(const Context& context, PrintDevices& devices, const QStringList& codes,
                     const QString& pdf = {});
bool print_command_sheet(const Context& context, PrintDevices& devices, const QString& pdf = {});

}  // namespace ravik
