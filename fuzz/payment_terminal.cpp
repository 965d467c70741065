// What the payment terminal and the scanner send on the shared serial line: each text that the
// line delivers is whole, without the CR that ends it, and a poll keeps to its time.

#include "harness.h"
#include "serial_peer.h"

#include "vahy/snimac_mscom.h"

namespace ravik::fuzz {

using namespace std::chrono_literals;

std::vector<QByteArray> seeds() {
    return {'\x00' + QByteArray("\x02"
                                "A00\x03"
                                "B\r\n"),
            '\x04' + QByteArray("8586001234567\r\nZAK-260001\r\n"), '\x0f' + QByteArray("x\ry\r\n"),
            '\x02' + QByteArray(300, '9')};
}

void take(const QByteArray& input) {
    FeedPort port(input);
    StepClock clock;
    QuietDialogs dialogs;
    Snimac_mscom terminal(port, clock, dialogs);
    QStringList heard;
    terminal.on_ean = [&](const QString& text) { heard << text; };
    terminal.spust_assign(true);
    must(terminal.lportopen(), "the line opens");
    for (int poll = 0; poll < 100 && !port.exhausted(); ++poll) {
        const auto began = clock.uptime();
        terminal.poll();
        must(clock.uptime() - began <= 2000ms, "a poll keeps to its time");
        clock.pause(200ms);
    }
    for (const QString& text : heard)
        must(!text.contains(u'\r'), "a text holds no CR", text);
    terminal.spust_assign(false);
}

}  // namespace ravik::fuzz
