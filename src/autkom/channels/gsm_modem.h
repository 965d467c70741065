#pragma once

#include "platform/core/clock.h"
#include "platform/serial/serial_port.h"

#include <vector>

namespace ravik {

/// One AT command and its answer, over the port called `name`, which is open only meanwhile. A byte
/// 0 in the command is sent after a second's pause, in which the modem can prompt. Collecting the
/// answer ends after a minute at most. Throws `SerialError` when the port cannot be opened; one
/// that fails later answers what has come.
QByteArray ask_modem(SerialPort& port, const QString& name, Clock& clock,
                     const QByteArray& command);

bool ends_with_ok(const QByteArray& answer);

struct ReceivedSms {
    QString index;  ///< Its place in the modem: digits only.
    QString sender;
    DateTime sent;
    QString text;
};

/// The messages in an answer to AT+CMGL. Of an answer that was cut short the last one is left out,
/// since its text may not be whole.
std::vector<ReceivedSms> parse_sms_listing(const QByteArray& answer);

}  // namespace ravik
