// The FiskalPro register's replies: the receipt's data, the eKasa's state and the day's figures.
// A field either reads as what it should hold or fails with its name.

#include "harness.h"

#include "ekasa/fiskalpro.h"
#include "platform/core/code_page.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {QByteArray("\x02\x06\n\n\n17\nOKP-1\nO-UID-1\x04"),
            QByteArray("\x02\x06"
                       "0\\120\\2027-01-31\\SK2020123456\\FP 600\\0\\85%\x04"),
            QByteArray("\x02\x06"
                       "2;150.00;1;-40.00\x04"),
            QByteArray("\x02\x06"
                       "Z0042;x;x;x;12;530.00;-20.00;x;x;80.00;\x04"),
            QByteArray("\x02\x15"),
            QByteArray("\x02\x06\x04")};
}

void take(const QByteArray& input) {
    if (const auto data = Fiskalpro::read_document_info(input))
        must(!data->uid.contains(u'\n') && !data->okp.contains(u'\n'), "a value is one line",
             data->uid);
    Ekasa state;
    try {
        Fiskalpro::read_state(input, state);
        must(!state.cstatus.isEmpty(), "the state is always told in words");
    } catch (const BadValue&) {  // A state code that is no number.
    }
    const QStringList fields = Fiskalpro::read_figures(input);
    for (int place = 1; place <= 11; ++place) {
        try {
            const Decimal figure = Fiskalpro::read_figure(fields, place, "FRMONEYIO");
            must(figure.abs() < Decimal(1'000'000'000'000LL), "a figure fits its field",
                 figure.text());
        } catch (const BadValue& error) {
            must(error.text().contains("FRMONEYIO"), "a refused figure names its field",
                 error.text());
        }
    }
}

}  // namespace ravik::fuzz
