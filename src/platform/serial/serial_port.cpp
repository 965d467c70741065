/*
 * Applies a text of "name=value" items to a copy of the settings, so a text that is refused leaves
 * the original as it was.
 */
#include "platform/serial/serial_port.h"

#include <QStringList>

namespace ravik {

std::optional<LineSettings> LineSettings::with(const QString& definition) const {
    LineSettings line = *this;
    line.flow = FlowControl::None;
    for (const QString& item : definition.toLower().split(' ', Qt::SkipEmptyParts)) {
        const QString name = item.section('=', 0, 0);
        const QString value = item.section('=', 1);
        if (value.isEmpty())
            return {};
        if (name == "baud") {
            line.baud = value.toInt();
        } else if (name == "data") {
            line.data_bits = value.toInt();
        } else if (name == "stop") {
            line.stop_bits = value.toInt();
        } else if (name == "parity") {
            // The order of the letters must follow the enum: "e" is at place 1, which is
            // `Parity::Even`.
            const qsizetype place =
                QStringView(u"neoms").indexOf(value.front());  // As in `Parity`.
            if (place < 0)
                return {};
            line.parity = static_cast<Parity>(place);
        }
    }
    // `toInt` answers 0 for what is not a number, so "baud=fast" is refused here.
    const bool sound = line.baud > 0 && line.data_bits >= 5 && line.data_bits <= 8 &&
                       (line.stop_bits == 1 || line.stop_bits == 2);
    return sound ? std::optional(line) : std::nullopt;
}

}  // namespace ravik
