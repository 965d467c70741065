// The EFOX register's answers: a property's value, a line's width, the drawer's figures and the
// clock. A figure either reads as a number that fits or fails with its name.

#include "harness.h"

#include "ekasa/eefox.h"
#include "platform/core/code_page.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {QByteArray("15\t48"), QByteArray("1534"), QByteArray("1250.00"),
            QByteArray("0910032026093000"), QByteArray("15\t" + QByteArray(50, '9')),
            QByteArray("")};
}

void take(const QByteArray& input) {
    const QString answer = decode(input);
    const QString value = Eefox::property_value(answer, "15");
    try {
        Eefox::read_line_width(value);
    } catch (const BadValue& error) {
        must(error.text().contains("15"), "a refused width names its property", error.text());
    }
    try {
        const Decimal figure = Eefox::read_figure(answer, "getData 2");
        must(figure.abs() < Decimal(1'000'000'000'000LL), "a figure fits", figure.text());
    } catch (const BadValue& error) {
        must(error.text().contains("getData 2"), "a refused figure names its field",
             error.text());
    }
    const QString clock = Eefox::shown_clock(answer);
    must(clock.isEmpty() || clock.size() == 19, "the clock is shown whole or not at all", clock);
}

}  // namespace ravik::fuzz
