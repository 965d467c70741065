/*
 * Runs the device window and the weighing workplace as an operator would, with clicks and keys,
 * against pseudo-terminals or a scripted port. Scanned codes and weighings both end up as rows in
 * the device window's list, which is where the tests look for them. The workplace reaches that
 * list only through its zapisvahy callback, which the tests connect by hand. Ports are shared by
 * name between devices, so the order of switching the scanner on and off decides what the other
 * devices may do.
 */
#include "frame/startapp.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "support/frame/company_test.h"
#include "support/serial/pty.h"
#include "support/serial/scripted_port.h"
#include "support/ui/windows.h"
#include "vahy/ui/vahy_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace ravik {
namespace {

using namespace std::chrono_literals;

class DevicesWindow : public LocalCompanyTest {};

QStringList lines_of(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

TEST_F(DevicesWindow, ReadsTheScannerAndRecordsTheWorkplacesWeighings) {
    Pty scanner, scales;
    // Maps port names to the pseudo-terminals: the scanner is found through s_scport at COM3, the
    // scales at COM1.
    settings.set(e_comporty, "COM3=" + scanner.device() + "; COM1=" + scales.device());
    settings.set("s_scport", "COM3");
    VahyTerminal devices(context);
    show_window(devices);
    click(devices, "Zapnúť snímač");
    scanner.send("ZAK-260001\r\n");
    // The code arrives through the event loop, so the list has to be waited for.
    EXPECT_TRUE(
        wait_until([&] { return lines_of(devices.lines()).contains("Snímač: ZAK-260001"); }));
    screenshot(devices, "vahy_terminal");
    click(devices, "Vypnúť snímač");

    // A pseudo-terminal refuses the terminal's seven bits and even parity; the scanner is then
    // switched on at its own line again.
    devices.zaplat();
    EXPECT_EQ(dialogs.take().size(), 1);
    click(devices, "Zapnúť snímač");
    scanner.send("ZAK-260002\r\n");
    EXPECT_TRUE(
        wait_until([&] { return lines_of(devices.lines()).contains("Snímač: ZAK-260002"); }));
    EXPECT_TRUE(dialogs.take().isEmpty());
    click(devices, "Vypnúť snímač");

    SystemClock real_time;
    const auto port = make_system_port(settings[e_comporty]);
    Frm_vahawork workplace(*port, real_time, dialogs);
    // Without this link a weighing would show in the workplace but leave no row in the window and
    // no line in the log.
    workplace.zobraz().zapisvahy = [&] { devices.zapisvahy(workplace.zobraz()); };
    show_window(workplace);
    // The scales speak only once the reading has begun: what came before is thrown away.
    const auto scales_say = [&](const QByteArray& line) {
        // The timer is set before the click or key that starts the reading and fires while that
        // reading runs. The line is captured by value, as scales_say has returned by then.
        QTimer::singleShot(300ms, [&scales, line] { scales.send(line); });
    };
    // The first line has @ for scale 2 and is passed over; the second has P for both scales and
    // gives 5.60.
    scales_say("P  12.34 @   5.60\r\nP  12.34 P   5.60\r\n");
    QTest::mouseClick(&workplace.key(5), Qt::LeftButton);  // As the key u: to scale 2.
    EXPECT_EQ(workplace.zobraz()._cislo_vahy, 2);
    EXPECT_EQ(workplace.text_vaha().text(), "5.60");
    EXPECT_TRUE(lines_of(devices.lines()).filter("Vážené").isEmpty()) << "a switch records nothing";

    // Scale 2 is still the chosen one, so 7.25 is shown, yet the record carries the weights of
    // both scales from the same line.
    scales_say("P  12.50 P   7.25\r\n");
    QTest::keyClick(&workplace, Qt::Key_J);
    EXPECT_EQ(workplace.text_vaha().text(), "7.25");
    EXPECT_FALSE(workplace.check_vazit().isChecked());
    EXPECT_THAT(lines_of(devices.lines()).filter("Vážené"),
                ElementsAre("Vážené na váhe 2: W1 12.50 kg, W2 7.25 kg"));
    QFile log(QDir(oapp.current_folder()).filePath("vazenia.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log line ends with the scale number and the two weights, parted by semicolons.
    EXPECT_TRUE(log.readAll().trimmed().endsWith(";2;12.50;7.25"));
    screenshot(workplace, "vahy_pracovisko");

    QTest::keyClick(&workplace, Qt::Key_Tab);
    EXPECT_FALSE(workplace.isVisible());

    // The window's own workplace covers the whole screen, until Tab closes it.
    QRect covered;
    // Set up before pracovisko(), which does not return until the window is closed; the Tab sent
    // from here is what ends it.
    QTimer::singleShot(300ms, [&covered] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_TRUE(shown);
        covered = shown->geometry();
        QTest::keyClick(shown, Qt::Key_Tab);
    });
    devices.pracovisko();
    EXPECT_EQ(covered, devices.screen()->geometry());
}

TEST_F(DevicesWindow, AWeighingWhoseOtherScaleDoesNotReadIsToldAndTheWorkplaceGoesOn) {
    VahyTerminal devices(context);
    ScriptedPort port(clock);
    Frm_vahawork workplace(port, clock, dialogs);
    workplace.zobraz().zapisvahy = [&] { devices.zapisvahy(workplace.zobraz()); };
    show_window(workplace);
    // Scale 1 reads well and is the one being weighed, but the record needs both weights, so the
    // dashes of scale 2 stop it and no row is written.
    port.feed("P  12.34 P  --.--\r\n", 300ms);  // Once the reading has begun.
    QTest::keyClick(&workplace, Qt::Key_J);
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(u"„váha“")) << told[0].toStdString();
    EXPECT_TRUE(workplace.isVisible());
    EXPECT_TRUE(lines_of(devices.lines()).filter("Vážené").isEmpty());

    // The same key on the same window now succeeds: the refused weighing left nothing behind that
    // blocks the next one.
    port.feed("P  12.34 P   5.60\r\n", 300ms);
    QTest::keyClick(&workplace, Qt::Key_J);
    EXPECT_THAT(lines_of(devices.lines()).filter("Vážené"),
                ElementsAre("Vážené na váhe 1: W1 12.34 kg, W2 5.60 kg"));
    EXPECT_TRUE(dialogs.take().isEmpty());
}

TEST_F(DevicesWindow, SaysWhichDeviceHoldsAPortAndPayingLeavesTheScannerAlone) {
    Pty shared;
    // One device stands behind COM3, so the scanner and the scales compete for it.
    settings.set(e_comporty, "COM3=" + shared.device());
    settings.set("s_scport", "COM3");
    settings.set("e_vaport", "COM3");
    VahyTerminal devices(context);
    show_window(devices);

    click(devices, "Zapnúť snímač");
    ASSERT_TRUE(devices.scanner().spust());
    // Both calls are refused while the scanner holds the port. Each message names the holder and
    // ends with what to do afterwards, weigh or send the sum.
    devices.odvaz();
    devices.zaplat();
    EXPECT_THAT(
        dialogs.take(),
        ElementsAre(testing::AllOf(Mentions("COM3"), Mentions("snímač tohto okna"),
                                   Mentions("Vypnúť snímač"), Mentions("odvážte")),
                    testing::AllOf(Mentions("snímač tohto okna"), Mentions("pošlite sumu"))));
    EXPECT_TRUE(devices.scanner().spust()) << "the scanner goes on reading";

    click(devices, "Vypnúť snímač");
    // No terminal is asked for nothing.
    devices.zaplat();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Suma musí byť väčšia ako nula, platba sa neuskutočnila."));
    devices.findChild<QLineEdit*>()->setFocus();
    // Replaces whatever the field holds with 15 and leaves it by Tab, so that the next payment
    // gets past the check of the sum.
    type_keys("{Ctrl+A}15{Tab}");
    // A pseudo-terminal refuses the terminal's seven bits and even parity.
    devices.zaplat();
    EXPECT_THAT(dialogs.take(),
                ElementsAre(testing::AllOf(Mentions("COM3"), Mentions("platobný terminál"))));
    EXPECT_FALSE(devices.scanner().spust()) << "paying does not switch the scanner on";
    EXPECT_THAT(visible_text(devices), Mentions("Zapnúť snímač"));
}

}  // namespace
}  // namespace ravik
