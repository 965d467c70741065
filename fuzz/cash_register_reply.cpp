// The cash register's reply: every value read from it is one line of the reply, and a number is
// read as a number or not at all.

#include "harness.h"

#include "ekasa/llarik.h"
#include "platform/core/code_page.h"
#include "platform/core/decimal.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {encode(u"OK\r\nOKP;1a2b3c4d-5e6f7a8b-9c0d1e2f-3a4b5c6d-7e8f9a0b\r\n"
                   u"UID;O-0A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D\r\nNUMBER;2026/123\r\n")
                .bytes,
            encode(u"OK\nTOTAL_POSITIVE;1234.50\nTOTAL_NEGATIVE;-12.00\nCOUNT;17\nINVOICE;0\n"
                   u"CARD;100.5\nVOUCHER;0\nINITIAL;50\nBALANCE;1172.00\nDEPOSIT;0\nWITHDRAWAL;0")
                .bytes,
            encode(u"ERROR [405] Požiadavka už bola spracovaná").bytes};
}

void take(const QByteArray& input) {
    const QString reply = decode(input);
    for (const char* key : {"OKP", "UID", "NUMBER", "TOTAL_POSITIVE", "COUNT", "BALANCE"}) {
        const QString value = Llarik::reply_value(reply, key);
        must(!value.contains(u'\n') && !value.endsWith(u'\r'), "a value is one line", value);
        try {
            Decimal::parse(value);
        } catch (const BadValue&) {  // Too large: refused, as a number.
        }
    }
}

}  // namespace ravik::fuzz
