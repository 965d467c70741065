/*
 * Drives the serial wrapper and the scanner reader over a scripted port and clock, so that timing
 * is exact and nothing really waits. Bytes are fed to the port, poll() takes them in, and finished
 * codes come out through ean_assign into a list that the tests compare. The last test swaps in a
 * pseudo-terminal and the real clock, where the event loop does the polling.
 */
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "support/serial/pty.h"
#include "support/serial/scripted_port.h"
#include "support/testing.h"
#include "vahy/snimac.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ravik {
namespace {

using namespace std::chrono_literals;

TEST(CommIo, ReadsAreBoundedAndAClosedPortAnswersFalse) {
    ScriptedClock clock;
    ScriptedPort port(clock);
    Comm_io io(port, clock);
    const LineSettings fast{19200, 8, Parity::None, 1};
    EXPECT_FALSE(io.isopen() || io.write("") || io.flush() || io.readnumbytes(1) ||
                 io.nastav_port() || io.getcommstatedcb() || io.setcommstatedcb(fast));
    EXPECT_FALSE(io.getlasterror().isEmpty());

    ASSERT_TRUE(io.open("com1:") && io.isopen() && io.setcommstatedcb(fast));
    EXPECT_EQ(io.getcommstatedcb(), fast);
    // The unreadable rate does not make the call fail; the line that was set as fast is now 9600,
    // 7, even, 1.
    ASSERT_TRUE(io.nastav_port() && io.setserialparamstr("baud=nonsense"));
    EXPECT_EQ(port.line(), (LineSettings{9600, 7, Parity::Even, 1}));
    EXPECT_EQ(io.getcommstatedcb(), port.line());
    // Bytes that came before getsize() are gone for the read after it, which finds nothing and
    // gives up after 150 ms.
    port.feed("stale");
    io.getsize();
    EXPECT_EQ(io.readnumbytes(15), QByteArray());
    EXPECT_EQ(clock.paused, 150ms);

    // The read crosses the 8 ms gap between "abc" and "de" but ends in the 12 ms gap before
    // "late", well short of its 15 bytes. The next read stops at its limit of 2.
    port.feed("abc", 50ms);
    port.feed("de", 58ms);
    port.feed("late", 70ms);
    EXPECT_EQ(io.readnumbytes(15), "abcde");
    EXPECT_EQ(io.readnumbytes(2), "la");
}

struct Scanner : testing::Test {
    Scanner() {
        settings.set(e_scan, true);
        listen_to(snimac);
    }
    void listen_to(Snimac& scanner) {
        scanner.ean_assign = [this](const QString& ean) { codes << ean; };
    }

    ScriptedClock clock;
    // Declared before the scanner, which is built from these members in declaration order.
    ScriptedPort port{clock};
    ScriptedDialogs dialogs;
    Settings settings;
    Snimac snimac{port, settings, clock, dialogs};
    QStringList codes;
};

TEST_F(Scanner, DeliversEachCodeOnceHoweverItArrives) {
    const QByteArray long_code = "12345678901234 " + QByteArray(2000, 'q');
    // CR ends a code, a lone LF does not, and text without an end goes out once a poll brings
    // nothing new. Blanks are cut only at the ends of a code, so two polls join to "AB  CD". The
    // last row needs an explicit length because of its zero byte, which is dropped.
    const struct {
        QByteArrayList polls;
        QStringList codes;
    } cases[] = {
        {{"8586001234567\r\n"}, {"8586001234567"}},
        {{"A1\r\nA1\rB2\r\n"}, {"A1", "A1", "B2"}},
        {{long_code + "\r\n", ""}, {long_code}},
        {{" AB ", " CD \r", "\nEF\r\n"}, {"AB  CD", "EF"}},
        {{"no end", ""}, {"no end"}},
        {{"LF\n", ""}, {"LF\n"}},
        {{"\r\n", " \t\n", ""}, {}},
        {{QByteArray("\x9e\0x\r", 4)}, {"žx"}},
    };
    // Switching on delivers one empty code, hence the clear() before each case.
    snimac.spust_assign(true);
    EXPECT_THAT(codes, ElementsAre(""));
    for (const auto& [polls, expected] : cases) {
        codes.clear();
        for (const QByteArray& bytes : polls) {
            port.feed(bytes);
            snimac.poll();
        }
        EXPECT_EQ(codes, expected);
    }
}

TEST_F(Scanner, AQuietPollDoesNotWaitAndPollsDoNotOverlap) {
    snimac.spust_assign(true);
    snimac.poll();
    EXPECT_EQ(clock.paused, 0ms);

    codes.clear();
    // The nested poll must return without delivering: a delivered "B" would call this handler
    // again, which feeds and polls again without end.
    snimac.ean_assign = [&](const QString& ean) {
        port.feed("B\r");
        snimac.poll();
        codes << ean;
    };
    port.feed("A\r");
    snimac.poll();
    EXPECT_THAT(codes, ElementsAre("A"));
}

TEST_F(Scanner, TheModuleChoosesThePort) {
    settings.set(e_scport, " COM3 ");
    settings.set("s_scport", "COM4");
    for (const auto& [module, name] :
         {std::pair{"V", "COM3:"}, {"S", "COM4:"}, {"D", "COM1:"}, {"", "COM5:"}}) {
        // Lives for one pass of the loop, and the port is closed once it is gone.
        const Snimac started(port, settings, clock, dialogs, module, true);
        EXPECT_EQ(port.opened.last(), name);
    }
    EXPECT_FALSE(port.is_open());
}

TEST_F(Scanner, AMissingPortSwitchesTheSettingsOff) {
    settings.set("s_scan", true);
    port.present = false;
    snimac.spust_assign(true);
    snimac.poll();
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Snímač bude vypnutý")));
    EXPECT_FALSE(snimac.spust() || settings[e_scan] || settings.has("d_scan"));
    // Only a switch that already exists is turned off; d_scan is not created.
    EXPECT_EQ(settings.find("s_scan"), Value(false));
}

TEST_F(Scanner, AsksThePaymentTerminal) {
    EXPECT_TRUE(snimac.paytermwrite());
    // The last byte, T (0x54), equals the XOR of the bytes from S through 0x03.
    EXPECT_EQ(port.written, "\x02S1500\x03T");
}

TEST_F(Scanner, PollsARealDeviceUntilItIsUnplugged) {
    const auto run_until = [](const std::function<bool()>& done) {
        for (const QDeadlineTimer limit(10s); !done() && !limit.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    Pty pty;
    const SystemClock real_time;
    const auto device = make_system_port("COM1=" + pty.device());
    // Declared last, so it is destroyed before the device, clock and pseudo-terminal it works
    // with.
    Snimac scanner(*device, settings, real_time, dialogs, "V", true);
    listen_to(scanner);

    pty.send("https://example.sk/zakazka?cislo=260001\r\n");
    run_until([&] { return !codes.isEmpty(); });
    EXPECT_THAT(codes, ElementsAre("https://example.sk/zakazka?cislo=260001"));

    pty.unplug();
    run_until([&] { return !scanner.spust(); });
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(settings[e_scan]);
}

}  // namespace
}  // namespace ravik
