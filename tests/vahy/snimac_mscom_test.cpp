/*
 * Tests Snimac_mscom as a code scanner, a scale and a sender of payment requests, mostly against a
 * scripted port, clock and dialogs. A test feeds bytes with a delay, moves the clock, calls poll
 * as the program's timer would, and compares the bytes written and the texts, lines and messages
 * that come out. Setting crezim to "CAS" turns the component to the scale. The last test sends the
 * same conversation through a pseudo-terminal.
 */
#include "platform/serial/system_port.h"
#include "support/serial/pty.h"
#include "support/serial/scripted_port.h"
#include "support/testing.h"
#include "vahy/snimac_mscom.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

// ASCII control characters. A weighing sends enq, waits for ack, sends dc1 and then reads the
// weight.
const QByteArray enq("\x05"), ack("\x06"), nak("\x15"), dc1("\x11");

// Writes text and Enter into one string, so a test sees their order as well.
struct Keyboard : KeyboardBuffer {
    void type(const QString& text) override { typed += text; }
    void press_enter() override { typed += "<Enter>"; }
    QString typed;
};

// The component is built from the clock, port and dialogs, so they must be declared before it,
// which also makes them outlive it.
struct Device : testing::Test {
    Device() {
        component.on_ean = [this](const QString& ean) {
            // Empty codes are left out, so the tests compare just those with content.
            if (!ean.isEmpty())
                texts << ean;
        };
        component.show_line = [this](const QString& line) { lines << line; };
    }

    ScriptedClock clock;
    ScriptedPort port{clock};
    ScriptedDialogs dialogs;
    Snimac_mscom component{port, clock, dialogs};
    QStringList texts, lines;
};

TEST_F(Device, ATextIsCollectedWholeHoweverItArrives) {
    // Delays count from the moment of feeding. Pieces at 0, 30 and 70 ms make one text, while a
    // silence of 120 ms ends "first" without a line end. A lone carriage return ends the text too,
    // and what follows it up to the line end is dropped, so "x\ry" gives "x".
    const struct {
        std::vector<std::pair<QByteArray, std::chrono::milliseconds>> feeds;
        QStringList texts;
    } cases[] = {
        {{{"8586001234567\r\n", 0ms}}, {"8586001234567"}},
        {{{"AB 01", 0ms}, {"2.34", 30ms}, {"5kg\r\n", 70ms}}, {"AB 012.345kg"}},
        {{{"first", 0ms}, {"second\r\n", 120ms}}, {"first", "second"}},
        {{{"x\ry\r\n", 0ms}}, {"x"}},
        {{{"A1\r\nB2\r\n", 0ms}}, {"A1", "B2"}},
    };
    component.spust_assign(true);
    for (const auto& [feeds, expected] : cases) {
        texts.clear();
        for (const auto& [bytes, delay] : feeds)
            port.feed(bytes, delay);
        // Four polls 200 ms apart reach well past the latest feed, at 120 ms, so nothing of one
        // case is left for the next.
        for (int poll = 0; poll < 4; ++poll) {
            component.poll();
            clock.pause(200ms);
        }
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(Device, APollEndsAfterTwoSecondsOfAChatteringLine) {
    component.spust_assign(true);
    // A hundred digits, 30 ms apart, last until 2970 ms and leave no pause long enough to end the
    // text.
    for (int at = 0; at < 100; ++at)
        port.feed("9", std::chrono::milliseconds(at * 30));
    const auto began = clock.uptime();
    component.poll();
    EXPECT_EQ(clock.uptime() - began, 2000ms);
    ASSERT_EQ(texts.size(), 1);
    // The digits that came at 0, 30 and so on up to 1980 ms: 1980 / 30 + 1 = 67.
    EXPECT_EQ(texts[0], QString(67, '9'));
}

TEST_F(Device, WithTheKeyboardACodeIsTypedAndEndsWithEnter) {
    Keyboard keyboard;
    component.lkeyboard = &keyboard;
    component.spust_assign(true);
    port.feed("CODE\r\n");
    component.poll();
    EXPECT_EQ(keyboard.typed, "CODE<Enter>");
    // With a keyboard attached, ean() holds the code with a blank after it, although the typed
    // text has none.
    EXPECT_EQ(component.ean(), "CODE ");
}

TEST_F(Device, TheScaleIsAskedAndItsAnswersAreTold) {
    component.crezim = "CAS";
    // The reply to dc1 decides the outcome. In a good frame the seven characters after S are the
    // weight, here "  1.250". A nak or the short line without the two leading bytes counts as a
    // communication problem. An F in the weight means overload: no line is shown, but cvaha keeps
    // the text.
    const struct {
        QByteArray answer;
        QStringList lines, messages;
        QString cvaha;
    } cases[] = {
        {"\x01\x02S  1.250kg\r\n", {"  1.250"}, {}, "  1.250"},
        {nak + "\r\n", {}, {"Problém s komunikáciou s váhou..."}, ""},
        {"12.3kg\r\n", {}, {"Problém s komunikáciou s váhou..."}, ""},
        {"\x01\x02SF------\r\n", {}, {"Váha je preťažená..."}, "F------"},
    };
    for (const auto& [answer, expected_lines, messages, cvaha] : cases) {
        lines.clear();
        port.written.clear();
        // Plays the scale: it acknowledges enq and sends the case's reply to dc1, each after 20
        // ms.
        port.on_write = [&](const QByteArray& bytes) {
            if (bytes == enq)
                port.feed(ack + "\r\n", 20ms);
            else if (bytes == dc1)
                port.feed(answer, 20ms);
        };
        component.odvaz();
        EXPECT_EQ(port.line(), (LineSettings{9600, 8, Parity::None, 1, FlowControl::XonXoff}));
        // The component closes the port itself when the weighing ends, well or badly, which ends
        // the loop; the count only bounds a failing test.
        for (int poll = 0; poll < 3 && port.is_open(); ++poll) {
            clock.pause(200ms);
            component.poll();
        }
        // One enq and one dc1: nothing is asked twice, even after a bad reply.
        EXPECT_EQ(port.written, enq + dc1);
        EXPECT_EQ(lines, expected_lines);
        EXPECT_EQ(dialogs.take(), messages);
        EXPECT_EQ(component.cvaha(), cvaha);
        EXPECT_FALSE(port.is_open() || component.lportopen()) << answer.constData();
    }
}

TEST_F(Device, AScaleThatFallsSilentIsToldAndCanBeAskedAgain) {
    component.crezim = "CAS";
    // The scale is silent either from the start or after its ack. In the first case dc1 must not
    // be sent; both end with one message and a closed port.
    for (const bool acknowledges : {false, true}) {
        port.written.clear();
        port.on_write = [&](const QByteArray& bytes) {
            if (bytes == enq && acknowledges)
                port.feed(ack, 20ms);
        };
        component.odvaz();
        // Twenty pauses of 200 ms give the component 4 seconds to give up.
        for (int poll = 0; poll < 20 && port.is_open(); ++poll) {
            clock.pause(200ms);
            component.poll();
        }
        EXPECT_EQ(port.written, acknowledges ? enq + dc1 : enq);
        EXPECT_THAT(dialogs.take(), ElementsAre("Problém s komunikáciou s váhou..."));
        EXPECT_FALSE(port.is_open() || component.lportopen());
    }
    // The next weighing finds the port as it should.
    port.written.clear();
    port.on_write = [&](const QByteArray& bytes) {
        port.feed(bytes == enq ? ack : QByteArray("\x01\x02S  1.500kg\r\n"), 20ms);
    };
    component.odvaz();
    for (int poll = 0; poll < 3 && port.is_open(); ++poll) {
        clock.pause(200ms);
        component.poll();
    }
    EXPECT_EQ(port.written, enq + dc1);
    EXPECT_THAT(lines, ElementsAre("  1.500"));
    EXPECT_TRUE(dialogs.take().isEmpty());
}

TEST_F(Device, AScaleThatOnlyAcknowledgesOrSendsEmptyLinesIsGivenUpWithinTheDeadline) {
    component.crezim = "CAS";
    for (const QByteArray& chatter : {ack, QByteArray("\r\n")}) {
        port.on_write = [&](const QByteArray&) {
            // Each write brings 200 pieces, 100 ms apart, the last at 20 + 199 * 100 = 19920 ms.
            // The line is thus never quiet for long, and a deadline that each piece put off would
            // not run out in time.
            for (int at = 0; at < 200; ++at)
                port.feed(chatter, std::chrono::milliseconds(20 + at * 100));
        };
        component.odvaz();
        const auto began = clock.uptime();
        for (int poll = 0; poll < 100 && port.is_open(); ++poll) {
            clock.pause(200ms);
            component.poll();
        }
        EXPECT_FALSE(port.is_open() || component.lportopen()) << chatter.toHex().constData();
        // Measured from after the request, so the limit holds for the whole wait and not for the
        // time since the last byte.
        EXPECT_LE(clock.uptime() - began, 3400ms) << chatter.toHex().constData();
        EXPECT_THAT(dialogs.take(), ElementsAre("Problém s komunikáciou s váhou..."));
        EXPECT_TRUE(lines.isEmpty());
    }
}

TEST_F(Device, AScaleFrameThatIsNoFrameOrWhoseWeightIsNoNumberIsRefused) {
    component.crezim = "CAS";
    // The field names the check that fails: „rámec“ when the two leading bytes are missing, „váha“
    // when they are there but no weight follows. "   1250" is refused because it has no decimal
    // point. The last literal is split in two because an F straight after \xa0 would be read as a
    // digit of the escape.
    const struct {
        QByteArray answer;
        const char* field;
    } cases[] = {
        {"AB 012.345kg\r\n", "„rámec“"},
        {QByteArray(300, '7'), "„rámec“"},
        {"\x01\x02" + QByteArray(300, '7'), "„váha“"},
        {"\x01\x02S" + QByteArray(50, '1') + "\r\n", "„váha“"},
        {"\x01\x02S 01x.34kg\r\n", "„váha“"},
        {"\x01\x02S   1250kg\r\n", "„váha“"},
        // Blanks of another code page before an "F" are no overload.
        {"\x01\x02S\xa0\xa0\xa0\xa0\xa0\xa0"
         "F.",
         "„váha“"},
    };
    for (const auto& c : cases) {
        port.on_write = [&](const QByteArray& bytes) {
            port.feed(bytes == enq ? ack : c.answer, 20ms);
        };
        component.odvaz();
        for (int poll = 0; poll < 3 && port.is_open(); ++poll) {
            clock.pause(200ms);
            component.poll();
        }
        EXPECT_TRUE(lines.isEmpty()) << c.answer.constData();
        // A refused frame leaves no weight behind, neither its own nor one from before.
        EXPECT_EQ(component.cvaha(), "");
        const QStringList told = dialogs.take();
        // Stops the test here if there is no message, since the next lines read the first one.
        ASSERT_EQ(told.size(), 1) << c.answer.constData();
        EXPECT_TRUE(told[0].startsWith("Váha vrátila neplatnú hodnotu v poli") &&
                    told[0].contains(QString::fromUtf8(c.field)))
            << told[0].toStdString();
        EXPECT_FALSE(port.is_open() || component.lportopen());
    }
}

TEST_F(Device, ThePaymentTerminalIsSentTheAmountAtSevenEvenOne) {
    // The amount goes out in hundredths without a point, with at least three digits: 0.5 becomes
    // 050. The check byte covers everything from S to \x03, but not the leading \x02. For 15.00 it
    // is 0x53 ^ 0x31 ^ 0x35 ^ 0x30 ^ 0x30 ^ 0x03 = 0x54, the letter T. That one is spelled out, so
    // a wrong lrc shows there, while the other two frames use lrc itself.
    const struct {
        const char* amount;
        QByteArray frame;
    } cases[] = {
        {"15.00", QByteArray("\x02S1500\x03T")},
        {"0.5", "\x02S050\x03" + QByteArray(1, Snimac_mscom::lrc("S050\x03"))},
        {"9999999.99", "\x02S999999999\x03" + QByteArray(1, Snimac_mscom::lrc("S999999999\x03"))},
    };
    for (const auto& [amount, frame] : cases) {
        // Ends the session of the case before; clearing afterwards keeps anything it wrote out of
        // the comparison.
        component.ukonc();
        port.written.clear();
        EXPECT_TRUE(component.paytermwrite(*Decimal::parse(QString(amount))));
        EXPECT_EQ(port.written, frame) << amount;
        EXPECT_EQ(port.line(), (LineSettings{9600, 7, Parity::Even, 1, FlowControl::XonXoff}));
    }
    port.written.clear();
    // One hundredth above the largest amount that passes, 9999999.99: it would need ten digits
    // instead of nine.
    EXPECT_FALSE(component.paytermwrite(*Decimal::parse(u"10000000")));
    EXPECT_THAT(dialogs.take(), ElementsAre("Suma sa do požiadavky terminálu nezmestí."));
    // No terminal pays nothing, nor gives money back on a request.
    for (const char* none : {"0", "-20"}) {
        EXPECT_FALSE(component.paytermwrite(*Decimal::parse(QString(none))));
        EXPECT_THAT(dialogs.take(),
                    ElementsAre("Suma musí byť väčšia ako nula, platba sa neuskutočnila."));
    }
    // Nothing was cleared since the amount that was too large, so this covers all three refusals.
    EXPECT_EQ(port.written, "");
    // The terminal's answer is not weighed up: it arrives as a code.
    port.feed(ack + "00\r\n");
    component.poll();
    EXPECT_EQ(component.ean(), ack + "00");
}

TEST_F(Device, ABusyPortIsToldOnlyWhenAsked) {
    component.komunikacny_port = 3;
    port.present = false;
    component.spust_assign(true);
    EXPECT_THAT(dialogs.take(), ElementsAre("Port COM3 pravdepodobne používa iné zariadenie a "
                                            "snímač nebude aktivovaný..."));
    // Turns off the message alone: the failure still shows in the returned false.
    component.lzobrazinfo = false;
    EXPECT_FALSE(component.paytermwrite(*Decimal::parse(u"1")));
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_FALSE(component.lportopen());
}

TEST_F(Device, ThePortComesFromTheSettingOfTheMode) {
    Settings settings;
    // The scanner's port and the scale's are separate settings, and crezim decides which one Init
    // reads.
    settings.set("e_vaport", "COM2");
    settings.set("s_scport", "COM4");
    component.Init(settings);
    EXPECT_EQ(component.komunikacny_port, 4);
    component.crezim = "CAS";
    component.Init(settings);
    EXPECT_EQ(component.komunikacny_port, 2);
    // There is no number after COM, so the port set before, 2, stays.
    settings.set("e_vaport", "COMX");
    component.Init(settings);
    EXPECT_EQ(component.komunikacny_port, 2);
    component.spust_assign(true);
    // The port is opened under its name with a colon after it.
    EXPECT_EQ(port.opened.last(), "COM2:");
}

TEST(ScaleOnARealLine, WeighsThroughAPseudoTerminal) {
    Pty pty;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    // Ties the name COM2 to the pseudo-terminal, so the component opens it by number as it would a
    // real port.
    const auto device = make_system_port("COM2=" + pty.device());
    Snimac_mscom scale(*device, clock, dialogs);
    scale.crezim = "CAS";
    scale.komunikacny_port = 2;
    QStringList lines;
    scale.show_line = [&](const QString& line) { lines << line; };
    // The pseudo-terminal passes bytes on in its own time: each poll waits for the scale's
    // answer to reach the line, and then reads it as the program's timer would.
    const auto poll_answer = [&] {
        // A failed assertion here leaves just this lambda: the poll is skipped, but the test goes
        // on to its next line.
        ASSERT_GT(device->available(5s), 0);
        scale.poll();
    };

    scale.odvaz();
    // Reading the request first makes sure that it was sent before the scale answers it.
    EXPECT_EQ(pty.receive(1), enq);
    pty.send(ack + "\r\n");
    poll_answer();
    EXPECT_EQ(pty.receive(1), dc1);
    // The frame is sent in two pieces, so the weight comes out right only if the component joins
    // them.
    pty.send("\x01\x02S");
    clock.pause(10ms);
    pty.send("  1.234kg\r\n");
    poll_answer();
    EXPECT_THAT(lines, ElementsAre("  1.234"));
    EXPECT_FALSE(scale.lportopen());
    EXPECT_TRUE(dialogs.take().isEmpty());
}

}  // namespace
}  // namespace ravik
