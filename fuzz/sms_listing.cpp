// The parser of the modem's list of received messages. The index of a message goes into the
// command that deletes it, so it is digits only.

#include "harness.h"

#include "autkom/channels/gsm_modem.h"
#include "platform/core/code_page.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    const QByteArray one = "+CMGL: 1,\"REC READ\",\"+421905123456\",,\"26/03/10,09:30:00+04\"\r\n"
                           "Zakazka 123 je hotova?\r\n";
    const QByteArray two = "+CMGL: 17,\"REC UNREAD\",\"0905111222\",,\"26/12/31,23:59:59+04\"\r\n" +
                           encode(u"Ďakujem, prídem zajtra.\r\nDruhý riadok").bytes + "\r\n";
    return {one + two + "\r\nOK\r\n", one + "OK\r\n", "\r\nOK\r\n", one + two};
}

void take(const QByteArray& input) {
    for (const ReceivedSms& message : parse_sms_listing(input)) {
        must(!message.index.isEmpty(), "an index is there");
        for (const QChar c : message.index)
            must(c >= u'0' && c <= u'9', "an index is digits only", message.index);
    }
}

}  // namespace ravik::fuzz
