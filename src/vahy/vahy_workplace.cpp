/*
 * Polls one serial line that carries the weights of two scales, takes a reading once both have
 * settled, and turns key codes into named actions for the host. A weighing starts in `vazit`,
 * directly or through `prepni`, and blocks in `citaj_z_vahy` until a stable line, a refused
 * weight, Esc or the time limit ends it. The stable line is stored first, then the host's
 * `zapisvahy` callback runs, and only then does the display state take the new weight; `weighed`
 * relies on that order. The key handling is separate and reaches the host only through its
 * callbacks.
 */
#include "vahy/vahy_workplace.h"

#include "platform/core/device_reply.h"

#include "platform/os/files.h"

#include <QDir>

namespace ravik {
namespace {

/// Every number the scale sends is read, and refused, in its own name.
const ReplyReader scale_reply{"Váha vrátila"};

using namespace std::chrono_literals;

constexpr auto port_name = "com1:";
constexpr auto line_definition = "baud=2400 data=8 stop=1 parity=n to=on";
// Pause between two reads, spent waiting for a key. A key other than Esc merely starts the next
// read early.
constexpr auto pass_pause = 200ms;
// May cut a line at either end of the block; such a fragment fails the length test and is skipped.
constexpr int block_size = 50;
/// How long a reading waits for both scales to settle before it gives up.
constexpr auto longest_reading = 10s;
// Counted from 0: scale 1 fills 0 to 7, position 8 separates, scale 2 fills 9 to 16, so 8 + 1 + 8
// = 17.
constexpr qsizetype line_length = 17, second_part = 9, part_length = 8;
constexpr auto key_light = 100ms;

struct KeyAction {
    int code;
    int key;  ///< The on-screen key that stands for it, 1 to 6.
    // Handed over by the on-screen key and compared exactly, so "u" matches and "U" does not.
    const char* name;
    // What the host receives; it differs from the name for "u" (RLEFT) and "j" (RRIGHT).
    const char* action;
    bool lit_while_acting;
};

constexpr KeyAction key_actions[] = {
    {vaha_key::tab, 1, "TAB", "TAB", false},    {vaha_key::up, 2, "UP", "UP", false},
    {vaha_key::down, 3, "DOWN", "DOWN", false}, {vaha_key::enter, 4, "ENTER", "ENTER", false},
    {vaha_key::u, 5, "u", "RLEFT", true},       {vaha_key::j, 6, "j", "RRIGHT", true},
};

// Strips the ends only: blanks between the "P" and the digits stay, and `weight_of` relies on the
// "P" being first.
QString trimmed_of_nul_and_spaces(QString text) {
    const auto blank = [](QChar c) { return c == QChar(0) || c == ' '; };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

Zobraz::Zobraz(SerialPort& port, const Clock& clock, Dialogs& dialogs, KeyWait& keys)
    : comm_io1_(port, clock, line_definition), clock_(clock), dialogs_(dialogs), keys_(keys) {}

std::optional<QByteArray> Zobraz::stable_line(const QByteArray& block) {
    for (const QByteArray& line :
         QByteArray(block).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        // The length is tested first, which keeps both `at` calls in range, also for the empty
        // pieces of a split.
        if (line.size() == line_length && line.at(0) == 'P' && line.at(second_part) == 'P')
            return line;
    }
    return {};
}

std::optional<QString> Zobraz::stable_part(const QByteArray& block, int n) {
    const auto line = stable_line(block);
    if (!line)
        return {};
    return trimmed_of_nul_and_spaces(
        QString::fromLatin1(line->mid(n == 1 ? 0 : second_part, part_length)));
}

Decimal Zobraz::weight_of(const QString& part) {
    // `mid(1)` drops the stability mark: "P  12.34" is read from "  12.34".
    return scale_reply.number(QStringView(part).mid(1), "váha", ReplyReading::Whole, 6).rounded(2);
}

QString Zobraz::unanswered(const QByteArray& heard) {
    if (heard.isEmpty())
        return "Váha 1 ani váha 2 neodpovedala do 10 sekúnd, váženie sa nevykonalo.";
    QStringList unsettled;
    // A line that was heard has the full 17 characters, so both marks exist. "@  12.34 P   5.00"
    // names scale 1 only.
    for (const int n : {1, 2})
        if (heard.at(n == 1 ? 0 : second_part) != 'P')
            unsettled << QString::number(n);
    return QString("Váha %1 sa do 10 sekúnd neustálila, váženie sa nevykonalo.")
        .arg(unsettled.join(" ani váha "));
}

bool Zobraz::citaj_z_vahy(int n) {
    if (!comm_io1_.isopen() && !comm_io1_.open(port_name)) {
        dialogs_.warn("Nie je otvoreny port...");
        return false;
    }
    // Without this reset a second reading would skip the loop and report success with the old
    // line.
    _odvazene = false;
    comm_io1_.nastav_port();
    comm_io1_.getsize();
    const auto began = clock_.uptime();
    QByteArray heard;  ///< The last line of the scales' length, settled or not.
    while (!_odvazene) {
        const bool timed_out = clock_.uptime() - began >= longest_reading;
        // Once time is up the keyboard is not waited for again, so Esc and the time limit stay
        // distinct: only the latter warns.
        if (timed_out || keys_.wait(pass_pause) == vaha_key::escape) {
            _stav_vaha = {Decimal(), Decimal()};
            _aktvaha = Decimal();
            set_back();
            if (timed_out)
                dialogs_.warn(unanswered(heard));
            return false;
        }
        const auto block = comm_io1_.readnumbytes(block_size);
        if (!block)
            continue;
        // A CR LF pair yields an extra empty piece here, which the length test drops.
        for (const QByteArray& line : QByteArray(*block).replace('\r', '\n').split('\n'))
            if (line.size() == line_length)
                heard = line;
        if (!trace_file.isEmpty()) {
            try {
                append_to_file(trace_file, *block);
            } catch (const FileError&) {
                // The trace only helps to find a fault of the line; weighing goes on without it.
            }
        }
        const auto part = stable_part(*block, n);
        if (!part) {
            // Both displays drop to zero while either scale is moving, and the loop goes on.
            stav_vaha_assign(1, Decimal());
            stav_vaha_assign(2, Decimal());
            set_back();
            continue;
        }
        // A weight that does not read is refused before anything records it.
        Decimal weight;
        try {
            weight = weight_of(*part);
        } catch (const BadValue& error) {
            dialogs_.warn(error.text());
            set_back();
            return false;
        }
        // Both strings must be set before `odvazene_assign`, whose callback may ask `weighed` for
        // the weights.
        rccharsread = *part;
        riadok = *stable_line(*block);
        odvazene_assign(true);
        stav_vaha_assign(n, weight);
    }
    return true;
}

void Zobraz::vazit() {
    check_vazit = true;
    show_changed();
    if (citaj_z_vahy(_cislo_vahy))
        set_back();
}

void Zobraz::prepni() {
    // Stays set for the whole blocking reading, so that `odvazene_assign` skips the recording.
    lprepina = true;
    _cislo_vahy = _cislo_vahy == 1 ? 2 : 1;
    vazit();
    lprepina = false;
}

// `n` is 1 or 2; `at` throws for anything else. The weight shown last follows whichever scale was
// assigned last.
void Zobraz::stav_vaha_assign(int n, const Decimal& weight) {
    _stav_vaha.at(n - 1) = weight;
    _aktvaha = weight;
    show_changed();
}

void Zobraz::odvazene_assign(bool stable) {
    _odvazene = stable;
    if (stable && !lprepina && zapisvahy)
        zapisvahy();
}

void Zobraz::set_back() {
    check_vazit = false;
    show_changed();
}

void Zobraz::show_changed() const {
    if (changed)
        changed();
}

void Vahafscr::kontrol_key(int code) {
    // Leaving bypasses `act`: no key lights up and `ckey` keeps its value.
    if (code == vaha_key::x || code == vaha_key::f9) {
        if (exitwin)
            exitwin();
        return;
    }
    for (const KeyAction& key : key_actions) {
        if (key.code == code)
            return act(key.key, key.action, key.lit_while_acting);
    }
}

// Goes through the key code, so a touch behaves like the keyboard: "u" becomes 117, then key 5
// with RLEFT. An unknown name does nothing.
void Vahafscr::pushkey(const QString& name) {
    for (const KeyAction& key : key_actions) {
        if (name == key.name)
            return kontrol_key(key.code);
    }
}

/// The key lights up for a moment; a switch or a weighing keeps it lit until it has finished.
void Vahafscr::act(int key, const QString& action, bool lit_while_acting) {
    if (light)
        light(key, true);
    clock_.pause(key_light);
    if (!lit_while_acting && light)
        light(key, false);
    ckey = action;
    if (ckey_assign)
        ckey_assign(action);
    if (lit_while_acting && light)
        light(key, false);
}

std::array<Decimal, 2> Zobraz::weighed() const {
    // The display has not stored the new weight yet: it is the chosen scale's part of the line.
    // The other scale is stable on the same line, so its weight comes from there.
    std::array<Decimal, 2> weights;
    for (int n = 1; n <= 2; ++n) {
        // Holds when the last reading was of the active scale, as `vazit` makes it. "P  12.34 P
        // 5.00" gives 12.34 and 5.00 whichever scale is active.
        const auto part = n == _cislo_vahy ? std::optional(rccharsread) : stable_part(riadok, n);
        weights.at(n - 1) = part ? weight_of(*part) : Decimal();
    }
    return weights;
}

void zapis_vazenia(const QString& folder, const QString& when, int scale,
                   const std::array<Decimal, 2>& weights) {
    // The weights stand in scale order, whichever scale was chosen: after the time comes, for
    // example, "2;12.34;5.00".
    const QString line =
        QString("%1;%2;%3;%4\n").arg(when).arg(scale).arg(weights[0].text(2), weights[1].text(2));
    append_to_file(QDir(folder).filePath("vazenia.txt"), line.toUtf8());
}

}  // namespace ravik
