/*
 * Simulates a serial device on the scripted clock, so no real time passes. Fed bytes lie in
 * coming_ under the time they are due; catch_up moves those already due into input_, and throws
 * when the port is closed or absent. The modem is built on the on_write hook and answers through
 * feed.
 */
#include "support/serial/scripted_port.h"

namespace ravik {

void ScriptedPort::feed(const QByteArray& bytes, std::chrono::milliseconds delay) {
    // At an uptime of 200 ms, a delay of 50 ms makes the bytes due at 250. Chunks due at the same
    // time keep the order in which they were fed.
    coming_.emplace(clock_.uptime() + delay, bytes);
}

void ScriptedPort::open(const QString& name) {
    open_ = present;
    // Throws when the device is absent, before the name is recorded as opened.
    catch_up();
    line_ = {};
    opened << name;
}

void ScriptedPort::set_line(const LineSettings& line) {
    catch_up();
    line_ = line;
}

void ScriptedPort::write(const QByteArray& bytes) {
    catch_up();
    if (stuck)
        throw SerialError("Sériový port neprijal odosielané údaje.");
    written += bytes;
    if (on_write)
        on_write(bytes);
}

qint64 ScriptedPort::available(std::chrono::milliseconds wait) {
    catch_up();
    if (input_.isEmpty()) {
        // Pauses no longer than needed: with a wait of 100 ms and bytes due in 30, the clock moves
        // by 30; with bytes due in 500, it moves by 100 and the result is 0.
        clock_.pause(coming_.empty() ? wait
                                     : std::min(wait, coming_.begin()->first - clock_.uptime()));
        catch_up();
    }
    return input_.size();
}

QByteArray ScriptedPort::read(qint64 most) {
    catch_up();
    const QByteArray bytes = input_.left(most);
    input_.remove(0, bytes.size());
    return bytes;
}

void ScriptedPort::discard() {
    catch_up();
    input_.clear();
}

ModemLines ScriptedPort::modem_lines() {
    catch_up();
    if (!wired)
        throw SerialError("Sériový port nemá riadiace linky.");
    return lines;
}

void ScriptedPort::set_dtr(bool on) {
    catch_up();
    dtr = on;
}

void ScriptedPort::set_rts(bool on) {
    catch_up();
    rts = on;
}

void ScriptedPort::catch_up() {
    if (!open_ || !present)
        throw SerialError("Sériový port nie je dostupný.");
    while (!coming_.empty() && coming_.begin()->first <= clock_.uptime())
        input_ += coming_.extract(coming_.begin()).mapped();
}

ScriptedModem::ScriptedModem(ScriptedClock& clock) : ScriptedPort(clock) {
    on_write = [this](const QByteArray& bytes) {
        command_ += bytes;
        // A command may come in several writes, so it collects until its ending. An SMS ends later
        // than at its first CR LF, since its text follows that.
        if (!command_.endsWith(command_.startsWith("AT+CMGS=") ? "\x1a\x1b\r\n" : "\r\n"))
            return;
        commands << std::exchange(command_, {}).chopped(2);
        // The first fitting key in sorted order wins, so "AT" would hide "AT+CSQ".
        const auto scripted = std::ranges::find_if(
            answers, [&](const auto& answer) { return commands.last().startsWith(answer.first); });
        feed(scripted == answers.end() ? "\r\nOK\r\n" : scripted->second);
    };
}

}  // namespace ravik
