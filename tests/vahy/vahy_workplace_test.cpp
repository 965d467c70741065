/*
 * Checks how a pair of scales is read, shown and recorded, and how the operator's keys steer it,
 * all in scripted time. A key goes to the key form, which lights its lamp and hands an action name
 * on; the fixture turns two of those names into weighing and switching on the display. The display
 * then reads lines from the port until both scales are stable, time runs out or the operator
 * breaks off. Each result is checked in the stored weights, the recorded parts and the messages.
 */
#include "support/serial/scripted_port.h"
#include "support/testing.h"
#include "vahy/vahy_workplace.h"

#include <deque>

namespace ravik {
namespace {

using namespace std::chrono_literals;

/// Keys that the operator presses, one a wait; waits without a key let the time pass.
struct ScriptedKeys : KeyWait {
    explicit ScriptedKeys(ScriptedClock& clock) : clock(clock) {}
    // A scripted key is returned at once and costs no time. With none left the whole span passes
    // on the clock, which is what moves a waiting loop towards its time limit.
    std::optional<int> wait(std::chrono::milliseconds span) override {
        if (!pressed.empty()) {
            const int key = pressed.front();
            pressed.pop_front();
            return key;
        }
        clock.pause(span);
        return {};
    }
    ScriptedClock& clock;
    std::deque<int> pressed;
};

// Two parts of 8 characters with a space between them, 17 in all before the line end.
const QByteArray both_stable = "P  12.34 P   5.60\r\n";

// Both parts must start with P and the line must be exactly 17 characters: one space fewer or more
// in the second part and neither scale counts. In the last row the cut-off beginning is skipped,
// and the first whole line wins over the later one. Its zero bytes fill the parts up to 8
// characters and are left out of the result.
TEST(ScaleLine, OnlyALineOfTwoStableScalesCounts) {
    const struct {
        QByteArray block;
        std::optional<QString> first, second;
    } cases[] = {
        {both_stable, "P  12.34", "P   5.60"},
        {"P  12.34 @   5.60\r\n", {}, {}},
        {"@  12.34 P   5.60\r\n", {}, {}},
        {"P  12.34 P  5.60\r\n", {}, {}},
        {"P  12.34 P    5.60\r\n", {}, {}},
        {"2.34 P  \r\n" + QByteArray("P  1.5\0\0 P 0.25\0\0", 17) + "\r\n" + both_stable, "P  1.5",
         "P 0.25"},
    };
    for (const auto& [block, first, second] : cases) {
        EXPECT_EQ(Zobraz::stable_part(block, 1), first) << block.constData();
        EXPECT_EQ(Zobraz::stable_part(block, 2), second) << block.constData();
    }
}

struct Workplace : testing::Test {
    Workplace() {
        // Keeps the raw part and the weight on display at that moment, which shows that the
        // display is updated before the record is made.
        display.zapisvahy = [this] {
            recorded << display.rccharsread;
            shown_when_recorded << display._aktvaha.text(2);
        };
        // Other action names are ignored, so keys such as Tab or Enter never touch the port in
        // these tests.
        keys_form.ckey_assign = [this](const QString& action) {
            if (action == "RRIGHT")
                display.vazit();
            else if (action == "RLEFT")
                display.prepni();
        };
        // A lamp going on is noted as its key number, going off as the negative: 5, -5 is one
        // flash of key 5.
        keys_form.light = [this](int key, bool lit) { lights << (lit ? key : -key); };
        keys_form.exitwin = [this] { ++powered_off; };
    }
    /// The scales send a line every 100 ms.
    void scales_send(const QByteArray& line, int times = 20) {
        for (int at = 0; at < times; ++at)
            port.feed(line, std::chrono::milliseconds(at * 100));
    }
    // Scales are numbered from 1, the stored weights from 0. "none" marks a weight never read, as
    // opposed to "0.00".
    QString weight(int n) const {
        return display._stav_vaha.at(n - 1) ? display._stav_vaha.at(n - 1)->text(2) : "none";
    }

    ScriptedClock clock;
    ScriptedPort port{clock};
    ScriptedDialogs dialogs;
    ScriptedKeys keys{clock};
    Zobraz display{port, clock, dialogs, keys};
    Vahafscr keys_form{clock};
    QStringList recorded, shown_when_recorded;
    QList<int> lights;
    int powered_off = 0;
};

TEST_F(Workplace, USwitchesWithoutRecordingAndJWeighsAndRecords) {
    scales_send(both_stable);
    // Switching reads the new scale at once, so its weight is on display without a record.
    keys_form.kontrol_key(vaha_key::u);
    EXPECT_EQ(display._cislo_vahy, 2);
    EXPECT_EQ(weight(2), "5.60");
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_EQ(port.line(), (LineSettings{2400, 8, Parity::None, 1}));
    EXPECT_EQ(port.opened, QStringList{"com1:"});
    EXPECT_EQ(lights, (QList<int>{5, -5}));

    keys_form.pushkey("j");
    // The part of scale 2, chosen by the key before; the weight of scale 1 stays unset although
    // the same line carried it.
    EXPECT_THAT(recorded, ElementsAre("P   5.60"));
    EXPECT_THAT(shown_when_recorded, ElementsAre("5.60"));
    EXPECT_EQ(weight(1), "none");
    EXPECT_FALSE(display.check_vazit);
    EXPECT_EQ(keys_form.ckey, "RRIGHT");
    EXPECT_EQ(port.opened.size(), 1);  // The port stays open.
}

TEST_F(Workplace, AnUnsettledScaleShowsZerosAndTheOperatorCanBreakOff) {
    scales_send("P  12.34 @   5.60\r\n", 200);
    // Keys other than Escape do not end the reading, which still runs its full ten seconds.
    keys.pressed = {'a', 'b'};  // Dropped.
    display.vazit();            // Gives up after ten seconds.
    EXPECT_GE(clock.uptime(), 10s);
    EXPECT_EQ(weight(1), "0.00");
    EXPECT_EQ(weight(2), "0.00");
    EXPECT_FALSE(display.check_vazit);
    // The operator is told which scale it was.
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Váha 2 sa do 10 sekúnd neustálila, váženie sa nevykonalo."));
    // Silence and unsettled scales are told apart: no line at all means no answer, lines marked @
    // mean not settled.
    const struct {
        QByteArray line;
        const char* told;
    } silent[] = {
        {"", "Váha 1 ani váha 2 neodpovedala do 10 sekúnd, váženie sa nevykonalo."},
        {"@  12.34 @   5.60\r\n", "Váha 1 ani váha 2 sa do 10 sekúnd neustálila, váženie sa "
                                  "nevykonalo."},
    };
    for (const auto& c : silent) {
        // The 200 lines fed earlier run to 19.9 s. After this pause they have all arrived, so
        // discard() can remove them and none reaches the next case.
        clock.pause(20s);  // What the scales sent before is past.
        port.discard();
        if (!c.line.isEmpty())
            scales_send(c.line, 200);
        display.vazit();
        EXPECT_THAT(dialogs.take(), ElementsAre(c.told)) << c.line.constData();
    }

    // Weights other than zero are set first, so that the zero afterwards can only come from the
    // break-off.
    display._stav_vaha = {*Decimal::parse(u"3"), *Decimal::parse(u"4")};
    keys.pressed = {vaha_key::escape};
    const auto began = clock.uptime();
    EXPECT_FALSE(display.citaj_z_vahy(1));
    EXPECT_LT(clock.uptime() - began, 1s);
    EXPECT_EQ(weight(1), "0.00");
    EXPECT_TRUE(recorded.isEmpty());
}

TEST_F(Workplace, KeysActAsTheTableSaysAndXPowersOff) {
    for (const int code : {vaha_key::tab, vaha_key::up, vaha_key::down, vaha_key::enter})
        keys_form.kontrol_key(code);
    EXPECT_EQ(lights, (QList<int>{1, -1, 2, -2, 3, -3, 4, -4}));
    EXPECT_EQ(keys_form.ckey, "ENTER");
    // A key outside the table leaves the last action name as it was.
    keys_form.kontrol_key('q');
    EXPECT_EQ(keys_form.ckey, "ENTER");
    keys_form.kontrol_key(vaha_key::x);
    keys_form.kontrol_key(vaha_key::f9);
    // One for x and one for F9.
    EXPECT_EQ(powered_off, 2);
    EXPECT_TRUE(port.opened.isEmpty());
}

TEST_F(Workplace, AMissingPortIsToldAndReadsNothing) {
    port.present = false;
    display._stav_vaha = {*Decimal::parse(u"3"), {}};
    EXPECT_FALSE(display.citaj_z_vahy(1));
    EXPECT_THAT(dialogs.take(), ElementsAre("Nie je otvoreny port..."));
    // With no port the old weight stays, unlike a break-off or a timeout, which put zeros in its
    // place.
    EXPECT_EQ(weight(1), "3.00");
}

TEST_F(Workplace, AWeightIsReadWithADecimalCommaAndOneThatIsNoNumberIsRefused) {
    // The P marks a settled scale, not a readable number: dashes, blanks or a stray letter after
    // it are refused with one message, with nothing stored or recorded. A comma counts as the
    // decimal point, and six digits without one are still a weight.
    const struct {
        QByteArray line;
        QString weight;  ///< Of scale 1 after the weighing; "none" when it was refused.
        bool recorded;
    } cases[] = {
        {"P  12,34 P   5.60\r\n", "12.34", true}, {"P  12.34 P   5.60\r\n", "12.34", true},
        {"P  12.3x P   5.60\r\n", "none", false}, {"P 999999 P   5.60\r\n", "999999.00", true},
        {"P  --.-- P   5.60\r\n", "none", false}, {"P        P   5.60\r\n", "none", false},
    };
    for (const auto& [line, expected, records] : cases) {
        clock.pause(3s);  // What is left of the last case arrives, and the reading drops it.
        display._stav_vaha = {};
        recorded.clear();
        scales_send(line);
        EXPECT_EQ(display.citaj_z_vahy(1), records) << line.constData();
        EXPECT_EQ(weight(1), expected) << line.constData();
        EXPECT_EQ(recorded.size(), records ? 1 : 0) << line.constData();
        const QStringList told = dialogs.take();
        EXPECT_EQ(told.size(), records ? 0 : 1) << line.constData();
        for (const QString& text : told)
            EXPECT_TRUE(text.contains(u"„váha“")) << text.toStdString();
    }
}

}  // namespace
}  // namespace ravik
