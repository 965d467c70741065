#pragma once
// Reading the numbers that a register or a fiscal printer sends back. A device's reply is outside
// input: a field that does not hold a number that fits is an error of the operation that asked,
// never of the program.

#include "platform/core/decimal.h"

#include <QString>

namespace ravik {

/// How much of a reply's field the number takes.
enum class ReplyReading {
    Whole,    ///< The field is the number, blanks around it allowed.
    Leading,  ///< The field begins with the number; what follows it is the device's own text.
};

/// The number in a device's reply field `field`, with at most `whole_digits` digits before the
/// decimal mark. Anything else throws `BadValue` whose text names the field and shows what came:
/// "Pokladnica vrátila neplatnú hodnotu v poli „…“: …". An empty field is not a number either;
/// a caller that takes an empty field for zero says so before asking.
Decimal reply_number(QStringView text, const QString& field,
                     ReplyReading reading = ReplyReading::Whole, int whole_digits = 12);

/// A count or a code of the reply: a whole number of at most nine digits.
int reply_int(QStringView text, const QString& field, ReplyReading reading = ReplyReading::Whole);

}  // namespace ravik
