// The fiscal module's info record, `info.ful` or the serial reply to ESC "I": ten lines, each
// kept as one line, and the receipt's number with at least four digits.

#include "harness.h"

#include "skl_fm/replies.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {"1\r\n41\r\n7\r\n2\r\n100.00\r\n20.00\r\n0.00\r\n0.00\r\n-5.00\r\n10.03.2026 09:30\r\n",
            "1\n12345\n7\n2\n100.00\n20.00\n0.00\n" + QByteArray(50, '9') + "\n0\n10.03.2026\n",
            "1\r\n\r\n\r\n"};
}

void take(const QByteArray& input) {
    const std::optional<InfoRecord> info = info_record_of(input);
    if (!info)
        return;
    must(info->c_doklad.size() >= 4, "a receipt's number has four digits at least", info->c_doklad);
    for (const QString* field :
         {&info->kod_fm, &info->c_doklad, &info->c_duzaver, &info->c_muzaver, &info->odan1,
          &info->odan2, &info->odan3, &info->odan4, &info->zapor, &info->datumcas})
        must(!field->contains(u'\n') && !field->endsWith(u'\r'), "a field is one line", *field);
}

}  // namespace ravik::fuzz
