/*
 * Carries requests and replies over a serial port, opening it when a question needs it. ask()
 * opens, throws away old input, sends, waits and lets the driver read the answer. Texts sent
 * through send() leave byte by byte under the driver's pacing, while write_blocks() sends larger
 * pieces. `lines_` holds the last sampled handshake lines, and send() may rely on it without
 * sampling again. Port errors become false or an empty result, except in waiting() and
 * take_waiting(), which let SerialError through.
 */
#include "skl_fm/serial_line.h"

#include "skl_fm/varos.h"

namespace ravik {

using namespace std::chrono_literals;

namespace {

const char* const zapis_erp = "Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!";

}  // namespace

// Takes over the port but only refers to the driver, which must outlive this object.
FmSerialLine::FmSerialLine(std::unique_ptr<SerialPort> port, Varos& driver)
    : port_(std::move(port)), driver_(driver) {}

bool FmSerialLine::open() {
    // Done before the is_open() test, so the row is read again even when the port is already open.
    if (driver_.traits().row_before_link)
        driver_.read_row();
    if (is_open())
        return true;
    const QString name = driver_.port_device.isEmpty()
                             ? "COM" + QString::number(driver_.komunikacny_port)
                             : driver_.port_device;
    // A device name wins over the port number; number 3 gives "COM3". With neither, an empty name
    // goes to open_port(), which refuses it, and "COM0" appears only in the warning.
    const bool numbered = !driver_.port_device.isEmpty() || driver_.komunikacny_port > 0;
    if (!open_port(numbered ? name : QString(), driver_.line_settings(), driver_.raises_lines())) {
        if (driver_.test)
            driver_.dialogs().warn("Port " + name + driver_.traits().busy_port,
                                   "Aktivácia COM portu");
        return false;
    }
    // Runs only after a fresh opening, not when the port was open already.
    driver_.after_open();
    return true;
}

void FmSerialLine::close() {
    port_->close();
    // Without this reset a DSR sampled earlier could still pass the check in send().
    lines_ = {};
    driver_.zrus_progres();
}

void FmSerialLine::discard() {
    try {
        if (port_->is_open())
            port_->discard();
    } catch (const SerialError&) {
        // A port that fails now fails the send that follows.
    }
}

bool FmSerialLine::is_open() const {
    return port_->is_open();
}

bool FmSerialLine::send(QByteArrayView request) {
    const FmTraits& traits = driver_.traits();
    if (traits.samples_before_write)
        sample();
    // Judges by the last sample, which is an old one where the traits do not ask for a new one
    // above. It precedes the port test, so a lowered DSR is reported first.
    if (traits.needs_dsr && !lines_.dsr) {
        driver_.message(zapis_erp, "Zápis do ERP", Icon::Information);
        return false;
    }
    if (!is_open()) {
        if (driver_.test)
            driver_.message(fm::nie_je_port);
        return false;
    }
    return write_one_by_one(request, traits.pacing, driver_.test, driver_.ltest);
}

bool FmSerialLine::send_receipt(const QByteArray& text) {
    return driver_.line_receipt(*this, text);
}

bool FmSerialLine::status() {
    if (!is_open() && !open())
        return false;
    if (!is_open() || !put(fm::escape("s")))
        return false;
    // The device gets time to react before DSR is sampled; an earlier look could show the state
    // from before the request.
    driver_.spomal(200ms, driver_.traits().status);
    return sample().dsr;
}

bool FmSerialLine::printer_state() {
    if (!is_open() && !open())
        return false;
    if (!is_open() || !put(fm::escape("\x11")))
        return false;
    driver_.spomal(200ms, "čítam info o FT4000");
    const QByteArray reply = driver_.read_port();
    if (reply.isEmpty())
        return false;
    // The status word is the two bytes inside the frame; another reply tells nothing.
    if (reply.size() != 5)
        return true;
    bool shown = false;
    // Both bytes are looked at even if the first has already given a message, so two messages can
    // appear.
    for (const char byte : {reply[2], reply[3]}) {
        const QString said = Varos::dectobit8(quint8(byte));
        // The text begins with eight bit characters, which mid(8) cuts off. A line break in it
        // marks that a bit has something to say.
        if (said.indexOf("\r\n") >= 0) {
            driver_.message(said.mid(8), "Stop", Icon::Stop);
            shown = true;
        }
    }
    return !shown;
}

QByteArray FmSerialLine::info_reply() {
    return driver_.serial_info_reply(*this);
}

QByteArray FmSerialLine::ask(const FmQuestion& question) {
    if (!is_open() && !open())
        return {};
    // Bytes left over from an earlier reply would otherwise be read as the answer to this
    // question.
    discard();
    if (!send(question.request))
        return {};
    driver_.spomal(300ms, question.text);
    return driver_.read_port();
}

bool FmSerialLine::open_port(const QString& name, const LineSettings& line, bool raise) {
    try {
        // Thrown inside the try so that a missing name takes the same way out as a port that
        // fails: closed, then false.
        if (name.isEmpty())
            throw SerialError("no port");
        port_->open(name);
        port_->set_line(line);
        if (raise) {
            port_->set_dtr(true);
            port_->set_rts(true);
        }
        return true;
    } catch (const SerialError&) {
        port_->close();
        return false;
    }
}

const ModemLines& FmSerialLine::sample() {
    try {
        lines_ = port_->is_open() ? port_->modem_lines() : ModemLines{};
    } catch (const SerialError&) {
        // Lines that cannot be read count as down, so a failing port never looks ready.
        lines_ = {};
    }
    return lines_;
}

bool FmSerialLine::put(QByteArrayView bytes) {
    try {
        port_->write(bytes.toByteArray());
        return true;
    } catch (const SerialError&) {
        return false;
    }
}

bool FmSerialLine::write_one_by_one(QByteArrayView text, const Pacing& pacing, bool tell,
                                    bool tell_slow) {
    for (const char c : text) {
        // Our port hands each byte to the system and returns once it has left, or fails when the
        // line stays blocked: that is the output buffer that never drains.
        if (!put(QByteArrayView(&c, 1))) {
            if (tell)
                driver_.dialogs().show({pacing.blocked});
            return false;
        }
        int looks = 0;
        for (sample(); !(pacing.on_dsr ? lines_.dsr : lines_.cts); sample()) {
            // The count starts again for each character. With the default 200 looks of 200 ms a
            // line that stays down holds one character for about 40 seconds; the 201st look gives
            // up waiting. The result can therefore be true although the line never rose.
            if (++looks > pacing.looks) {
                if (tell_slow && pacing.tells_slow)
                    driver_.dialogs().notice("prekročený počet opakovaní...001");
                break;  // The writer goes on with the next character.
            }
            driver_.spomal(pacing.pause, pacing.text);
        }
    }
    return true;
}

bool FmSerialLine::write_blocks(QByteArrayView text, qsizetype size, bool tell,
                                const std::function<void(QByteArrayView)>& each) {
    // 250 bytes with a size of 100 leave as 100, 100 and 50. `size` must be positive, or the loop
    // would not advance.
    for (qsizetype at = 0; at < text.size(); at += size) {
        const QByteArrayView block = text.sliced(at, std::min(size, text.size() - at));
        // Called before the write, so it also sees a block that then fails to leave.
        each(block);
        if (!put(block)) {
            if (tell)
                driver_.dialogs().show({"002-prekročený počet opakovaní..."});
            return false;
        }
        // The wait follows the block, so the first one leaves without a look at CTS. After 200
        // looks of 100 ms, about 20 seconds, the next block goes out regardless.
        for (int looks = 0; looks < 200; ++looks) {
            if (sample().cts)
                break;
            driver_.spomal(100ms, "zapisujem na port...");
        }
    }
    return true;
}

qint64 FmSerialLine::waiting() {
    return port_->available(0ms);
}

QByteArray FmSerialLine::take_waiting() {
    // Asks for just the number of bytes already there; those that arrive later are left for the
    // next call.
    return port_->read(port_->available(0ms));
}

}  // namespace ravik
