/*
 * Checks how the fiscal drivers open a port, send a receipt, read status and info records, and
 * guard a shared folder with a lock file. A sale asks for the status and an info record, sends the
 * receipt and reads the record again, and the receipt number has to grow by one in between. The
 * same steps run over the serial port or through blocek.txt, where replies come back as info.txt
 * and info.ful. Waiting passes in simulated time, so a test that replaces `clock.on_pause` also
 * takes over driving the print manager.
 */
#include "fiscal_fixture.h"
#include "support/processes.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The receipt for two_lines() and amounts(). The digit after ESC in a line is its rate level: the
// cable names 2 itself, and the book gets 1 because its rate of 10 equals `dph1`.
const QByteArray ft4000_receipt = "\x1b"
                                  "bNazov                  Mn.  DPH   Celkom\r\n"
                                  "----------------------------------------\r\n"
                                  "K\xe1"
                                  "bel HDMI           2.000 \x1b"
                                  "2     3.00\r\n"
                                  "Kniha                1.000 \x1b"
                                  "1     5.00\r\n"
                                  "\x1bk                 8.00 EUR\r\n"
                                  "\x1b"
                                  "e\r";

// The FM2000 takes its port from the setting `r_port` although its row says COM4; the other two
// drivers take it from the row. LPT1 is neither a COM number nor a device path and ends up as
// COM3. For the FT4000 a speed of 57600 is kept and 4800 is replaced by 9600.
TEST_F(FiscalModules, PortsAreTheWholeNumberAfterComOrADevicePath) {
    const std::tuple<const char*, const char*> fm2000[] = {
        {"COM12", "COM12"}, {"COM5", "COM5"}, {"LPT1", "COM3"}, {"/dev/ttyUSB1", "/dev/ttyUSB1"}};
    for (const auto& [setting, opened] : fm2000) {
        settings.set(r_port, setting);
        auto d = driver<Fmvaros2000>(row("FM2000"));
        EXPECT_TRUE(d->port_open()) << setting;
        EXPECT_THAT(port->opened, ElementsAre(opened));
        EXPECT_EQ(port->line().flow, FlowControl::XonXoff);
    }
    const std::tuple<int, int> speeds[] = {{57600, 57600}, {4800, 9600}};
    for (const auto& [asked, given] : speeds) {
        auto d =
            driver<Ft4000>(row("VAR4000", {{s_kasy::rport, "COM12"}, {s_kasy::port_baud, asked}}));
        EXPECT_TRUE(d->port_open());
        EXPECT_THAT(port->opened, ElementsAre("COM12"));
        EXPECT_EQ(port->line(), (LineSettings{.baud = given, .flow = FlowControl::RtsCts}));
        EXPECT_TRUE(port->dtr && port->rts);
    }
    auto missing = driver<Fmvaros3000>(row("FM3000", {{s_kasy::rport, "COM11"}}));
    port->present = false;
    EXPECT_FALSE(missing->port_open());
    EXPECT_THAT(dialogs.take(), ElementsAre("Port COM11 pravdepodobne používa iné zariadenie a "
                                            "snímač nebude aktivovaný..."));
}

// The device counts a receipt as soon as its end arrives, so the info record before it says 41 and
// the one after it 42, which gives 0042. The port is closed and the progress ended once the sale
// is done.
TEST_F(FiscalModules, TheFt4000SendsItsReceiptInBlocksAndReadsItsRecordAround) {
    auto d = driver<Ft4000>(row("VAR4000"), two_lines());
    amounts(*d);
    ASSERT_TRUE(d->tlacfis());
    EXPECT_EQ(device->heard,
              QByteArray("\x1bs\x1b\x11\x1b\r\x1bI", 8) + ft4000_receipt + "\x1b\r\x1bI");
    EXPECT_EQ(d->info.c_doklad, "0042");
    EXPECT_EQ(read_file(path_inside(oapp.current_folder(), "pos_blok.txt")), ft4000_receipt);
    EXPECT_FALSE(port->is_open());
    EXPECT_FALSE(progress.state().running);

    // A line sum that is not the total refuses the receipt before anything is sent.
    auto wrong = driver<Ft4000>(row("VAR4000"), two_lines());
    amounts(*wrong);
    // One cent more: the parts now give 8.01 against lines of 8.00.
    wrong->in.n_dan1 = 0.46_d;
    EXPECT_FALSE(wrong->tlacfis());
    EXPECT_THAT(dialogs.take(), ElementsAre("Nesedí hodnota položiek a celkovej sumy za doklad."));
    EXPECT_EQ(device->heard, "");
}

TEST_F(FiscalModules, LinesThatDoNotRiseStopTheWriters) {
    auto d = driver<Ft4000>(row("VAR4000"), two_lines());
    amounts(*d);
    ASSERT_TRUE(d->port_open());
    // Opening the port has already sent bytes; they are dropped so that the check below sees just
    // the two refused writes.
    device->heard.clear();
    port->lines.dsr = false;
    EXPECT_FALSE(d->write_port("\x1bx"));
    port->lines = {.cts = false, .dsr = true};
    EXPECT_FALSE(d->write_port2(ft4000_receipt));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!",
                            "Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!"));
    EXPECT_EQ(device->heard, "");

    // A port without the lines, and one whose output never drains, fail whatever `test` says.
    auto fm3000 = driver<Fmvaros3000>(row("FM3000"));
    ASSERT_TRUE(fm3000->port_open());
    port->stuck = true;
    fm3000->test = false;
    EXPECT_FALSE(fm3000->write_port("\x1bx"));
    port->wired = false;
    fm3000->zisti_stav();
    EXPECT_FALSE(fm3000->write_port("\x1bx"));
}

// The number before is set by hand, the number after comes from the device's record. 0999 to 1000
// passes across the carry, and an empty number lets 1 pass. The same number, a step of two and a
// fall back to 1 are refused with one message each.
TEST_F(FiscalModules, TheReceiptNumberMustGrowByOne) {
    const std::tuple<const char*, int, bool> cases[] = {{"0999", 1000, true},
                                                        {"0041", 41, false},
                                                        {"0041", 43, false},
                                                        {"", 1, true},
                                                        {"0041", 1, false}};
    for (const auto& [before, after, passes] : cases) {
        auto d = driver<Fmvaros2000>(row("FM2000"));
        ASSERT_TRUE(d->port_open());
        d->info.c_doklad = before;
        device->receipt = after;
        EXPECT_EQ(d->info_porovnaj(), passes) << before << " " << after;
        EXPECT_EQ(dialogs.take().size(), passes ? 0 : 1);
    }
    auto d = driver<Fmvaros3000>(row("FM3000"));
    ASSERT_TRUE(d->port_open());
    // Takes the place of the device's handler. A record of three lines is too short, so the read
    // fails and leaves no number behind.
    port->on_write = [&](const QByteArray& bytes) {
        if (bytes == "I")
            port->feed("1\r\n42\r\n7\r\n");
    };
    EXPECT_FALSE(d->info_read());
    EXPECT_EQ(d->info.c_doklad, "");
}

// Messages belong to single bits. 32769 is 32768 + 1 and gives the text of the highest bit; 18433
// is 16384 + 2048 + 1 and gives that of 16384. Zero means that there was no connection, not a
// status without flags, and 1 alone gives an empty text. In the 8-bit form 8 returns its digits
// with no message, while 129, which is 128 + 1, joins two.
TEST_F(FiscalModules, StatusWordsAndBytesDecodeToTheirMessages) {
    EXPECT_EQ(Varos::dectobit16(0), "nepodarilo sa spojit s FT4000");
    EXPECT_EQ(Varos::dectobit16(1), "");
    EXPECT_EQ(Varos::dectobit16(32769), "1000000000000001je rozpracovaný bloček\r\n");
    EXPECT_EQ(Varos::dectobit16(18433), "0100100000000001treba vykonať dennú uzávierku\r\n");
    EXPECT_EQ(Varos::dectobit8(8), "00001000");
    EXPECT_EQ(Varos::dectobit8(129), "10000001je rozpracovaný bloček\r\nzaplnená niektorá z časti "
                                     "fiskálnej pamäte\r\n");

    // Replies with zero bytes need an explicit length. An 8 in the fourth byte leaves the device
    // ready, 128 in the third does not, and a reply of two bytes with no status between them
    // passes as ready.
    const std::tuple<QByteArray, bool, int> replies[] = {
        {QByteArray("\x02\x00\x00\x08\x03", 5), true, 0},
        {QByteArray("\x02\x00\x80\x00\x03", 5), false, 1},
        {"\x02\x03", true, 0}};
    for (const auto& [status, ready, messages] : replies) {
        auto d = driver<Ft4000>(row("VAR4000"));
        device->status = status;
        EXPECT_EQ(d->stav_ft(), ready);
        EXPECT_EQ(dialogs.take().size(), messages);
    }
}

// The second line of info.txt is the status word, and 1 means ready. After the sale the folder
// keeps a copy of the receipt in zal_blocek.txt and no lock.
TEST_F(FiscalModules, ThroughTheFolderTheFt4000CopiesItsReceiptAndChecksItsNumber) {
    manager.answers["\x1b\x11"] = {{"info.txt", "9999\r\n1\r\n"}};
    auto d = driver<Ft4000>(shared("VAR4000"), two_lines());
    amounts(*d);
    ASSERT_TRUE(d->tlacfis());
    EXPECT_THAT(manager.taken, ElementsAre("\x1b\x11", "\x1bI", ft4000_receipt, "\x1bI"));
    EXPECT_EQ(folder.read("zal_blocek.txt"), ft4000_receipt);
    EXPECT_EQ(d->info.c_doklad, "0042");
    EXPECT_FALSE(file_exists(folder / "tlacim_doklad.txt"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(FiscalModules, OnARemoteDesktopARecordLeftByAnEarlierRequestDoesNotPassForANewOne) {
    // The client's print manager answers an info request a little after it took it.
    const QString client = folder.path() + "/TSCLIENT";
    ASSERT_TRUE(QDir().mkpath(client));
    PrintManager late{client};
    // An empty list turns off the immediate reply to the info request; the hook below writes the
    // record later.
    late.answers["\x1bI"] = {};
    int answer_in = 0;
    QByteArray answer;
    clock.on_pause = [&] {
        const qsizetype taken = late.taken.size();
        late.tick();
        if (late.taken.size() > taken && late.taken.last() == "\x1bI") {
            answer = PrintManager::info_record(late.receipt);
            answer_in = 3;
        }
        // The count already drops from 3 to 2 in the pause that takes the request, so the record
        // is written two pauses later.
        if (answer_in > 0 && --answer_in == 0)
            write_file(client + "/info.ful", answer);
    };
    // Read as the reply to the second info request, this record would leave the number at 41 and
    // the sale would fail the check for growth.
    write_file(client + "/info.ful", PrintManager::info_record(41));  // Of the last receipt.
    auto d = driver<Ft4000>(row("VAR4000", {{s_kasy::rport, client}, {s_kasy::share, true}}),
                            two_lines());
    amounts(*d);
    ASSERT_TRUE(d->rdp);
    EXPECT_TRUE(d->tlacfis());
    EXPECT_EQ(d->info.c_doklad, "0042");
    EXPECT_EQ(late.receipt, 42);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// The connection test and the sale must both stop with exactly one message and leave neither a
// request nor a lock. A status of 16384 is told with its cause; x cannot be read as a status word
// and gets the general text.
TEST_F(FiscalModules, AStatusRequestThatIsNotTakenOrNotReadyIsToldAndLeavesNoRequest) {
    const struct {
        const char* name;
        std::optional<QByteArray> status;  ///< Nothing: the print manager is down.
        const char* told;
    } cases[] = {
        {"down", std::nullopt, "Pokladnica požiadavku neprevzala"},
        {"closure due", "7\r\n16384\r\n", "Tlačiareň hlási: treba vykonať dennú uzávierku"},
        {"garbled", "7\r\nx\r\n", "Tlačiareň nie je pripravená ..."},
    };
    for (const auto& [name, status, told] : cases) {
        manager.silent = !status;
        manager.answers.clear();
        if (status)
            manager.answers["\x1b\x11"] = {{"info.txt", *status}};
        const std::pair<const char*, std::function<bool(Varos&)>> operations[] = {
            {"test", [](Varos& d) { return d.test_pripojenia(true); }},
            {"sale", [](Varos& d) { return d.tlacfis(); }},
        };
        for (const auto& [operation, run] : operations) {
            auto d = driver<Ft4000>(shared("VAR4000"), two_lines());
            amounts(*d);
            EXPECT_FALSE(run(*d)) << name << ' ' << operation;
            const QStringList said = dialogs.take();
            ASSERT_EQ(said.size(), 1) << name << ' ' << operation;
            EXPECT_THAT(said[0].toStdString(), testing::StartsWith(told)) << operation;
            EXPECT_FALSE(file_exists(folder / "blocek.txt")) << name << ' ' << operation;
            EXPECT_FALSE(file_exists(folder / "tlacim_doklad.txt")) << name << ' ' << operation;
        }
    }
}

TEST_F(FiscalModules, AReceiptThatIsNeverTakenIsRemovedAndFails) {
    manager.answers["\x1b\x11"] = {{"info.txt", "9999\r\n1\r\n"}};
    auto d = driver<Ft4000>(shared("VAR4000"), two_lines());
    amounts(*d);
    // The print manager stops after the info record.
    clock.on_pause = [&] {
        // Status and info record are the first two requests, so the receipt, the third, is left
        // untaken.
        if (manager.taken.size() < 2)
            manager.tick();
    };
    EXPECT_FALSE(d->tlacfis());
    // This is the later info request that was to check the number; the receipt itself is gone.
    EXPECT_TRUE(folder.read("blocek.txt").startsWith("\x1bI"));
    EXPECT_EQ(dialogs.take().last(), "Chyba pri kontrolovaní správneho zápisu do pokladne,\r"
                                     "skontrolujte správne zaradenie dokladu!");
    EXPECT_FALSE(file_exists(folder / "tlacim_doklad.txt"));
}

// The old file says ready, and the silent print manager adds nothing to it. Success could come
// from this file alone, so the driver has to delete it before it asks.
TEST_F(FiscalModules, AStatusLeftByAnEarlierRequestDoesNotPassForANewOne) {
    folder.write("info.txt", "9999\r\n1\r\n");
    manager.silent = true;
    auto d = driver<Ft4000>(shared("VAR4000"));
    EXPECT_FALSE(d->stav_ft());
    EXPECT_FALSE(file_exists(folder / "info.txt"));
}

// 17409 is 16384 + 1024 + 1, so one message joins two conditions. The failed read then adds its
// own.
TEST_F(FiscalModules, AnInfoRequestAnsweredByAStatusShowsWhatTheStatusSays) {
    manager.answers["\x1bI"] = {{"info.txt", "1\r\n17409\r\n"}};
    auto d = driver<Ft4000>(shared("VAR4000"));
    EXPECT_FALSE(d->info_read());
    EXPECT_THAT(dialogs.take(), ElementsAre("Treba vykonať DÚ + čaká sa na stlačenie klávesy",
                                            "Chyba pri načítaní info súboru\r"));
}

// Overwriting a pending receipt would lose a sale, so the driver waits until the file is gone. Its
// own request is then still in the folder, which is why `taken` holds just the receipt.
TEST_F(FiscalModules, TheFm3000WaitsForAPendingReceiptBeforeItsOwnRequest) {
    folder.write("blocek.txt", "\n\x1b"
                               "bpending\x1b"
                               "e\r");
    manager.slow = 3;
    auto d = driver<Fmvaros3000>(shared("FM3000"));
    d->read_row();
    EXPECT_TRUE(d->my_strtofile("\x1bo"));
    EXPECT_THAT(manager.taken, ElementsAre("\n\x1b"
                                           "bpending\x1b"
                                           "e\r"));
    EXPECT_EQ(folder.read("blocek.txt"), "\x1bo");

    // A pending question is simply replaced.
    manager.silent = true;
    // The silent print manager will not take this request, so the call can succeed only by
    // overwriting it.
    folder.write("blocek.txt", "\x1bI");
    EXPECT_TRUE(d->my_strtofile("\x1bx"));
    EXPECT_EQ(folder.read("blocek.txt"), "\x1bx");
}

TEST_F(FiscalModules, TheLockIsTakenOverOnlyWhenStale) {
    const std::tuple<int, bool, std::chrono::milliseconds> ages[] = {{301, true, 0ms},
                                                                     {299, false, 81 * 500ms}};
    for (const auto& [age, taken, waited] : ages) {
        folder.write("tlacim_doklad.txt",
                     date_time_text(clock.now() - std::chrono::seconds(age)).toLatin1());
        auto d = driver<Ft4000>(shared("VAR4000"));
        d->read_row();
        const auto before = clock.uptime();
        EXPECT_EQ(d->set_tlacim_doklad(true), taken) << age;
        EXPECT_EQ(clock.uptime() - before, waited);
        // A refused attempt must leave the old text: now less the waiting time and the age is the
        // moment the lock was written with.
        EXPECT_EQ(
            folder.read("tlacim_doklad.txt"),
            date_time_text(taken ? clock.now() : clock.now() - waited - std::chrono::seconds(age))
                .toLatin1());
        // Freeing a lock that another computer holds leaves it in place.
        d->set_tlacim_doklad(false);
        EXPECT_EQ(file_exists(folder / "tlacim_doklad.txt"), !taken);
        remove_file(folder / "tlacim_doklad.txt");
    }
}

// The row is read again while the folder is away, yet the driver must remember the lock it took
// there. Destroying the driver frees it once the folder is back.
TEST_F(FiscalModules, AFolderThatWasAwayForAWhileGetsItsLockBackWhenTheDriverCloses) {
    auto d = driver<Ft4000>(shared("VAR4000"));
    d->read_row();
    ASSERT_TRUE(d->set_tlacim_doklad(true));
    // The share is away when the next operation reads the row, and the printer is on its line.
    const QString away = folder.path() + "_away";
    move_file(folder.path(), away);
    d->read_row();
    ASSERT_TRUE(d->port_open());
    EXPECT_TRUE(port->is_open());
    move_file(away, folder.path());
    d.reset();
    EXPECT_FALSE(file_exists(folder / "tlacim_doklad.txt"));
}

TEST_F(FiscalModules, TwoDriversNeverHoldOneFoldersLockTogether) {
    auto first = driver<Ft4000>(shared("VAR4000"));
    auto second = driver<Ft4000>(shared("VAR4000"));
    first->read_row();
    second->read_row();
    ASSERT_TRUE(first->set_tlacim_doklad(true));
    // The first driver frees its lock from inside the second one's waiting, once ten seconds have
    // passed.
    clock.on_pause = [&] {
        if (clock.uptime() > 10s)
            first->set_tlacim_doklad(false);
    };
    EXPECT_TRUE(second->set_tlacim_doklad(true));
    EXPECT_GT(clock.uptime(), 10s);
    EXPECT_FALSE(first->tlacim_doklad());
    // Freeing again must do nothing, because the file now belongs to the second driver.
    first->set_tlacim_doklad(false);
    EXPECT_TRUE(file_exists(folder / "tlacim_doklad.txt"));
}

// The line gives 12.34 and the total 10.25 + 2.05 = 12.30, so -0.04 goes out as a rounding line.
// Texts are converted to code page 852, where Ď is d2, while the command bytes stay as they are.
TEST_F(FiscalModules, TheFm2000RoundsToItsTotalAndConvertsOnlyTexts) {
    settings.set(r_prcp, "852");
    Skv skv = {{.druh = "Žehlička", .mnozstvo = 1, .cenasdph = 12.34_d, .dan = 20}};
    auto d = driver<Fmvaros2000>(row("FM2000", {{s_kasy::pata1, "Ďakujeme"}}), skv);
    d->in.n_cena2 = 10.25_d;
    d->in.n_dan2 = 2.05_d;
    ASSERT_TRUE(d->tlacfis());
    const QByteArray sent = device->heard;
    const QByteArray expected = "\n\x1b"
                                "b\x1b"
                                "F\x1b!\x01\x03\r\n\r\n\r\n"
                                "N\xa0zov                   Mn.  DPH Celkom\r\n"
                                "----------------------------------------\r\n"
                                "\xa6"
                                "ehli\x9f"
                                "ka               1.00 \x1b"
                                "2   12.34\r\n"
                                "----------------------------------------\r\n"
                                "  bez DPH 20%     10.25  DPH 20%    2.05\r\n"
                                "----------------------------------------\r\n"
                                "Zaokruhlenie          DPH\x1b"
                                "6   -0.04 Sk\r\n" +
                                fm::rule_line() +
                                "\x1bk                 12.30 Sk\r\n"
                                "\n\n\xd2"
                                "akujeme\n\n\n\n\n"
                                "\x1b"
                                "F\x0c\x03\x1b"
                                "e\r";
    // Compares from the first line feed on, past the bytes sent ahead of the receipt.
    EXPECT_EQ(sent.mid(sent.indexOf('\n'), expected.size()), expected);
}

// ESC d is how the daily closure begins, so the ESC inside the footer has to become a space. The
// CR LF stays as a line break.
TEST_F(FiscalModules, ControlBytesOfTheFooterAreNoCommands) {
    auto d = driver<Ft4000>(row("VAR4000"), two_lines());
    amounts(*d);
    d->in.text_footer = "Ďakujeme\x1b"
                        "d\r\nza nákup";
    ASSERT_TRUE(d->tlacfis());
    EXPECT_TRUE(device->heard.contains("\r\n\xcf"
                                       "akujeme d\r\nza n\xe1kup\r\n\r\n\x1b"
                                       "e\r"));
}

}  // namespace
}  // namespace ravik

namespace ravik {
namespace {

TEST_F(FiscalModules, AnotherProcesssLockHoldsUntilItIsStale) {
    ChildProcess other([this](const std::function<void()>& ready) {
        auto holder = driver<Ft4000>(shared("VAR4000"));
        if (!holder->set_tlacim_doklad(true))
            throw Error("The first lock was not taken.");
        // Signalled once the lock is held; otherwise the parent could try first and take it.
        ready();
        ChildProcess::sleep_for_ever();
    });
    ASSERT_TRUE(other.wait_until_ready());
    auto d = driver<Ft4000>(shared("VAR4000"));
    EXPECT_FALSE(d->set_tlacim_doklad(true));
    d->set_tlacim_doklad(false);
    other.kill();  // It stops without freeing its lock.
    ASSERT_TRUE(file_exists(folder / "tlacim_doklad.txt"));
    // The refused attempt has already used 40.5 s of simulated time; the rest brings the lock to
    // 301 s.
    clock.pause(std::chrono::seconds(301) - 81 * 500ms);
    EXPECT_TRUE(d->set_tlacim_doklad(true));
    EXPECT_EQ(folder.read("tlacim_doklad.txt"), date_time_text(clock.now()).toLatin1());
}

}  // namespace
}  // namespace ravik
