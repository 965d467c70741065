/*
 * Walks through the bytes record by record, with `at` as the cursor, and gathers the values in a
 * `Settings`. The head decides how many bytes of value follow it, so a misread size would put the
 * records after it out of step. Lengths are checked before a slice is taken, and the first record
 * that does not fit throws, so a caller gets the whole list or nothing.
 */
#include "platform/os/dos_variables.h"

#include "platform/core/code_page.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"

#include <bit>
#include <cmath>

namespace ravik {
namespace {

constexpr int head_size = 32;
constexpr int name_size = 11;
constexpr char end_mark = 0x1A;

// Starts from the last byte, since the lowest comes first in the file; the result does not depend
// on the machine's byte order. Needs 8 bytes.
double double_at(QByteArrayView bytes) {
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<uchar>(bytes[i]);
    return std::bit_cast<double>(bits);
}

}  // namespace

Settings read_dos_variables(QByteArrayView bytes, const QString& path) {
    const auto damaged = [&](const QString& reason) {
        return Damaged(QString("Súbor %1 je poškodený: %2.").arg(path, reason));
    };
    Settings values;
    qsizetype at = 0;
    while (at < bytes.size() && bytes[at] != end_mark) {
        if (bytes.size() - at < head_size)
            throw damaged("premenná je neúplná");
        const QByteArrayView head = bytes.sliced(at, head_size);
        const qsizetype name_end = head.first(name_size).indexOf('\0');
        const QString name =
            decode(head.first(name_end < 0 ? name_size : name_end), CodePage::Kamenicky).trimmed();
        if (name.isEmpty())
            throw damaged("premenná nemá meno");
        // Without its highest bit a type byte of 0xC3 is 0x43, the letter C.
        const char type = static_cast<char>(static_cast<uchar>(head[11]) & 0x7F);
        const int width = static_cast<uchar>(head[16]);
        const int decimals = static_cast<uchar>(head[17]);
        // A text with width 44 and decimals 1 takes 44 + 256 = 300 bytes. An unknown type gets 8
        // here, but is refused before that is used.
        const qsizetype size = type == 'C' ? width + 256 * decimals : type == 'L' ? 1 : 8;
        if (type != 'C' && type != 'L' && type != 'N' && type != 'D')
            throw damaged(QString("premenná %1 je neznámeho typu").arg(name));
        at += head_size;
        if (bytes.size() - at < size)
            throw damaged(QString("premenná %1 je neúplná").arg(name));
        const QByteArrayView data = bytes.sliced(at, size);
        at += size;
        switch (type) {
        case 'C': {
            const qsizetype end = data.indexOf('\0');
            values.set(name, decode(end < 0 ? data : data.first(end), CodePage::Kamenicky));
            break;
        }
        case 'L': values.set(name, data[0] != 0); break;
        case 'N': {
            const double number = double_at(data);
            if (!std::isfinite(number) || std::abs(number) >= 1e15)
                throw damaged(QString("premenná %1 nie je číslo").arg(name));
            values.set(name, Decimal::from_double(number, 6));
            break;
        }
        case 'D': {
            const double day = double_at(data);
            // A day of zero is the empty date; the years that a backup can bear lie in between.
            if (!std::isfinite(day) || day < 0 || day > 5'373'484)
                throw damaged(QString("premenná %1 nie je dátum").arg(name));
            // The fraction is dropped: 2451545.5 gives day 2451545, and anything below 1 a null
            // date.
            values.set(name, day < 1 ? Value(QDate()) : Value(QDate::fromJulianDay(qint64(day))));
            break;
        }
        }
    }
    return values;
}

}  // namespace ravik
