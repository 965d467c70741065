// The settings file reader, and the round trip through the writer: each pair that is read is
// written so that it reads back the same, or is refused.

#include "harness.h"

#include "frame/ini_text.h"
#include "platform/core/decimal.h"
#include "platform/core/dialogs.h"
#include "platform/core/text.h"

namespace ravik::fuzz {

// The file seed is built by ini_line() itself, so the reader starts from lines in the writer's own
// form.
std::vector<QByteArray> seeds() {
    QString file;
    const std::pair<const char*, Value> lines[] = {
        {"e_rok", 2021},
        {"dph1", 11111104.1111_d},
        {"dph2", -0.123456_d},
        {"e_protaz", false},
        {"zac_ob", QDate(2020, 2, 29)},
        {"zac_do", QDate()},
        {"f_nazov", "O'Neil [a=b]"},
        {"e_mena", "a'b\"c"},
        {"e_text", "Žilina"}};
    for (const auto& [name, value] : lines)
        file += ini_line(name, value);
    // The second seed starts with a line that holds no pair and goes on with a written one.
    return {file.toUtf8(), "no pair\r\n" + ini_line("e_region", "").toLatin1()};
}

void take(const QByteArray& input) {
    for (const IniLine& line : parse_ini(QString::fromUtf8(input))) {
        QString written;
        try {
            written = ini_line(line.name, line.value);
        } catch (const BadValue&) {
            // Refusing a pair is a permitted outcome, so only pairs that ini_line() accepts go on
            // to the round trip.
            continue;
        }
        const std::vector<IniLine> again = parse_ini(written);
        // The count comes first because the checks below look at element 0 alone.
        must(again.size() == 1, "a written line reads back", written);
        must(again[0].name == line.name, "the name reads back", written);
        // A text loses its newlines and trailing blanks on the way: "a\nb  " is expected back as
        // "a b". The trim comes last so that a final newline, by then a space, is cut too.
        const Value expected = line.value.is(Value::Type::Text)
                                   ? Value(rtrim(with_plain_breaks(line.value.as<QString>())
                                                     .replace(u'\n', u' ')))
                                   : line.value;
        must(again[0].value == expected, "the value reads back", written);
    }
}

}  // namespace ravik::fuzz
