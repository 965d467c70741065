// The lines of the two scales of the weighing workplace. A reading that ends well holds a weight
// of the chosen scale read from a stable line; a weight that does not read is never recorded.

#include "harness.h"
#include "serial_peer.h"

#include "vahy/vahy_workplace.h"

namespace ravik::fuzz {

using namespace std::chrono_literals;

namespace {

/// An operator who presses no key: each wait lets the time pass.
class NoKeys : public KeyWait {
public:
    explicit NoKeys(Clock& clock) : clock_(clock) {}
    std::optional<int> wait(std::chrono::milliseconds span) override {
        clock_.pause(span);
        return {};
    }

private:
    Clock& clock_;
};

}  // namespace

std::vector<QByteArray> seeds() {
    return {'\x08' + QByteArray("P  12.34 P   5.60\r\n"),
            '\x02' + QByteArray("P  12,34 P   5,60\n"),
            '\x0f' + QByteArray("P  12.34 @   5.60\r\nP  --.-- P   5.60\r\n"),
            '\x03' + QByteArray("P  1.5\0\0 P 0.25\0\0\r\n", 19)};
}

void take(const QByteArray& input) {
    for (const int n : {1, 2}) {
        FeedPort port(input);
        StepClock clock;
        QuietDialogs dialogs;
        NoKeys keys(clock);
        Zobraz display(port, clock, dialogs, keys);
        int recorded = 0;
        display.zapisvahy = [&] { ++recorded; };
        const bool read = display.citaj_z_vahy(n);
        must(clock.uptime() <= 11s, "a reading gives up in time");
        if (!read) {
            must(recorded == 0, "a failed reading records nothing");
            continue;
        }
        must(recorded == 1, "a reading records once");
        must(display.rccharsread.startsWith(u'P'), "a stable part", display.rccharsread);
        must(display._stav_vaha.at(n - 1).has_value(), "the chosen scale has its weight");
        must(*display._stav_vaha.at(n - 1) == Zobraz::weight_of(display.rccharsread),
             "the weight is that of the part", display.rccharsread);
    }
}

}  // namespace ravik::fuzz
