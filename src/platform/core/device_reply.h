#pragma once
// Reading the numbers that a register or a fiscal printer sends back. A device's reply is outside
// input: a field that does not hold a number that fits is an error of the operation that asked,
// never of the program.

#include "platform/core/decimal.h"
#include "platform/core/error.h"

#include <QString>

#include <utility>

namespace ravik {

/// How much of a reply's field the number takes.
enum class ReplyReading {
    Whole,    ///< The field is the number, blanks around it allowed.
    Leading,  ///< The field begins with the number; what follows it is the device's own text.
};

/// The reader of one device's replies; the device is named in every refusal.
class ReplyReader {
public:
    /// `sender` is the refusal's subject with its verb, as the device is called at the desk:
    /// "Pokladnica vrátila", "Váha vrátila", "Platobný terminál vrátil".
    explicit ReplyReader(QString sender) : sender_(std::move(sender)) {}

    /// The number in the reply's field `field`, with at most `whole_digits` digits before the
    /// decimal mark. Anything else throws `BadValue` whose text names the device and the field and
    /// shows what came: "Váha vrátila neplatnú hodnotu v poli „váha“: „…“.". An empty field is not
    /// a number either; a caller that takes an empty field for zero says so before asking.
    Decimal number(QStringView text, const QString& field,
                   ReplyReading reading = ReplyReading::Whole, int whole_digits = 12) const;

    /// A count or a code of the reply: a whole number of at most nine digits.
    int integer(QStringView text, const QString& field,
                ReplyReading reading = ReplyReading::Whole) const;

    /// The refusal of a reply that holds no value at all, such as a frame that is no frame.
    BadValue refused(QStringView text, const QString& field) const;

private:
    QString sender_;
};

/// A cash register's reply: `ReplyReader("Pokladnica vrátila")`.
Decimal reply_number(QStringView text, const QString& field,
                     ReplyReading reading = ReplyReading::Whole, int whole_digits = 12);

/// A count or a code of a cash register's reply.
int reply_int(QStringView text, const QString& field, ReplyReading reading = ReplyReading::Whole);

}  // namespace ravik
