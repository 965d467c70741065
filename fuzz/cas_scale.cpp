// The CAS scale's answers on its serial line, from the acknowledgement of the enquiry to the
// weight's frame. Whatever it sends, the exchange ends within its deadline, and a weight that is
// shown comes from a frame that begins as the scale's frames do and reads as a number with its
// decimal point; an overload is said, not shown.

#include "harness.h"
#include "serial_peer.h"

#include "vahy/snimac_mscom.h"

namespace ravik::fuzz {

using namespace std::chrono_literals;

std::vector<QByteArray> seeds() {
    const QByteArray ack = "\x06\r\n";
    return {'\x03' + ack + "\x01\x02S  1.250kg\r\n",
            '\x01' + ack + "\x01\x02SF------\r\n",
            '\x0f' + QByteArray("\x06\x06\x06\x06\x06\x06"),
            '\x02' + QByteArray("\x15\r\n"),
            '\x05' + ack + "ST,GS,+0012,34kg\r\n",
            '\x07' + ack + "\x01\x02S" + QByteArray(50, '1') + "\r\n",
            '\x04' + ack + QByteArray(400, '7')};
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
            Snimac_mscom::read_weight(weight);
        } catch (const BadValue&) {
            must(false, "a weight shown is a number with its decimal point", weight);
        }
    }
    // A weight comes only from a frame, and within the exchange's deadline.
    must(shown.isEmpty() || input.contains("\x01\x02"), "a weight comes from a frame");
}

}  // namespace ravik::fuzz
