#pragma once

// Reading what the fiscal modules and the printer send back: the info record, the status reply of
// the print folder and the drawer's figures. These are outside bytes: a reply that does not read
// whole is refused, never taken for zeros.

#include "ekasa/fisk_zariadenie.h"
#include "skl_fm/varos.h"

#include <QByteArray>

namespace ravik {

/// The lines of a reply, whether they end in CR LF or in LF alone; the empty line after the last
/// line end is not one of them.
QStringList reply_lines(const QByteArray& reply);

/// The info record of a reply to ESC "I", or nothing when it has fewer than ten lines. The
/// receipt's number gets its leading zeros to four digits.
std::optional<InfoRecord> info_record_of(const QByteArray& reply);

/// The print manager's answer in `info.txt` to a receipt: nothing when the receipt was taken,
/// otherwise what to tell the user.
std::optional<Failure> receipt_refusal(const QByteArray& info_txt);

/// Whether the status reply in `info.txt` says that the printer is ready.
bool printer_ready(const QByteArray& info_txt);
/// What a status reply that is not ready says of the printer, in words.
QString printer_state(const QByteArray& info_txt);

/// The day's figures of the drawer from the replies to ESC "!V" (counts and sums of deposits and
/// withdrawals) and ESC "!P" (the drawer and the means of payment), with the invoices' payments
/// from the info record's fourth turnover. A field that is missing or holds no number that fits
/// throws `BadValue` naming it.
DrawerFigures drawer_figures_of(const QByteArray& counts, const QByteArray& turnover,
                                const QString& odan4);

}  // namespace ravik
