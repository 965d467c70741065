// The CAS scale's answers on its serial line, from the acknowledgement of the enquiry to the
// weight's frame. Whatever it sends, the exchange ends within its deadline, and a weight that is
// shown reads as a number or says that the scale is overloaded.

#include "harness.h"
#include "serial_peer.h"

#include "platform/core/device_reply.h"
#include "vahy/snimac_mscom.h"

namespace ravik::fuzz {

using namespace std::chrono_literals;

std::vector<QByteArray> seeds() {
    const QByteArray ack = "\x06\r\n";
    return {'\x03' + ack + "AB 012.345kg\r\n", '\x01' + ack + "AB F------\r\n",
            '\x0f' + QByteArray("\x06\x06\x06\x06\x06\x06"), '\x02' + QByteArray("\x15\r\n"),
            '\x05' + ack + "ST,GS,+0012,34kg\r\n"};
}

void take(const QByteArray& input) {
    FeedPort port(input);
    StepClock clock;
    QuietDialogs dialogs;
    Snimac_mscom scale(port, clock, dialogs);
    scale.crezim = "CAS";
    QStringList shown;
    scale.show_line = [&](const QString& weight) { shown << weight; };
    scale.odvaz();
    for (int poll = 0; poll < 100 && scale.lportopen(); ++poll) {
        clock.pause(200ms);
        scale.poll();
    }
    must(!scale.lportopen(), "the exchange ends");
    for (const QString& weight : shown) {
        try {
            reply_number(weight, "váha");
        } catch (const BadValue&) {
            must(false, "a weight shown is a number", weight);
        }
    }
}

}  // namespace ravik::fuzz
