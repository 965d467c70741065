/*
 * Drives a serial port against a Pty whose far end the test holds, so bytes, exclusive use and
 * unplugging are tried without hardware. Device names and line definitions are checked first as
 * plain functions of text.
 */
#include "platform/serial/system_port.h"
#include "support/serial/pty.h"
#include "support/testing.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

TEST(SerialPort, NamesMapToDevices) {
    const QString mapping = "COM1=/dev/ttyUSB0; com3 = /dev/ttyACM0";
    EXPECT_EQ(serial_device("com1:", mapping), "/dev/ttyUSB0");
    EXPECT_EQ(serial_device("COM3", mapping), "/dev/ttyACM0");
    // An unmapped COM number becomes ttyS with the number less one, so COM12 gives ttyS11. A
    // device path passes through and loses only its colon.
    EXPECT_EQ(serial_device("COM12:", mapping), "/dev/ttyS11");
    EXPECT_EQ(serial_device("/dev/ttyUSB7:", mapping), "/dev/ttyUSB7");
}

TEST(SerialPort, ReadsLineDefinitions) {
    const LineSettings before{.flow = FlowControl::RtsCts};
    EXPECT_EQ(before.with("baud=2400 data=7 stop=2 parity=e to=on "),
              (LineSettings{2400, 7, Parity::Even, 2}));
    for (const char* nonsense : {"baud=fast", "data=9", "parity=x", "9600"})
        EXPECT_FALSE(before.with(nonsense)) << nonsense;
}

TEST(SerialPort, CarriesEveryByteBothWaysAndIsExclusive) {
    Pty pty;
    const auto port = make_system_port("COM4=" + pty.device());
    port->open("COM4:");
    // Opening again on the same object must succeed, while a second object is refused until
    // close().
    port->open("COM4:");
    const auto other = make_system_port({});
    EXPECT_THAT(error_of<SerialError>([&] { other->open(pty.device()); }), Mentions(pty.device()));

    // These are bytes a terminal layer may translate or swallow, such as CR, LF and the flow
    // control characters. The length is given because the NUL would end the literal.
    const QByteArray bytes("a\0\r\n\x11\x13\x1a\xff", 8);
    port->write(bytes);
    EXPECT_EQ(pty.receive(bytes.size()), bytes);

    EXPECT_EQ(port->available(0ms), 0);
    pty.send(bytes);
    ASSERT_EQ(port->available(5s), bytes.size());
    // Reading 3 of the 8 bytes leaves 5 for discard() to drop.
    EXPECT_EQ(port->read(3), bytes.left(3));
    port->discard();
    EXPECT_EQ(port->available(1ms), 0);

    port->close();
    EXPECT_THROW(port->write("x"), SerialError);
    other->open(pty.device());
}

TEST(SerialPort, SaysSoWhenThePortHasNoModemLines) {
    Pty pty;
    const auto port = make_system_port({});
    port->open(pty.device());
    EXPECT_THAT(error_of<SerialError>([&] { port->modem_lines(); }), Mentions(pty.device()));
    port->close();
    EXPECT_THROW(port->modem_lines(), SerialError);
}

TEST(SerialPort, NoticesBeingUnplugged) {
    Pty pty;
    const auto port = make_system_port({});
    port->open(pty.device());
    EXPECT_EQ(port->available(0ms), 0);
    pty.unplug();
    EXPECT_THROW(port->available(0ms), SerialError);
}

}  // namespace
}  // namespace ravik
