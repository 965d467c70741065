#pragma once

#include "platform/core/decimal.h"
#include "platform/core/dialogs.h"
#include "vahy/comm_io.h"

#include <array>

namespace ravik {

/// The operator, while a reading waits for the scales.
class KeyWait {
public:
    virtual ~KeyWait() = default;
    /// Waits at most `span`; a key pressed meanwhile ends the wait and is answered, taken from the
    /// keyboard.
    virtual std::optional<int> wait(std::chrono::milliseconds span) = 0;
};

/// The key codes of the weighing workplace.
namespace vaha_key {
inline constexpr int enter = 13, up = 5, down = 24, tab = 9, u = 117, j = 106, x = 120, f9 = -8;
inline constexpr int escape = 27;
}  // namespace vaha_key

/// The display of two scales on one line at 2400 8N1, which send both weights together in a
/// line of 17 characters: characters 1 to 8 are scale 1 and 10 to 17 scale 2, each beginning with
/// "P" when it is stable and "@" while it settles.
class Zobraz {
public:
    Zobraz(SerialPort& port, const Clock& clock, Dialogs& dialogs, KeyWait& keys);

    int _cislo_vahy = 1;  ///< The active scale.
    int _pocet_vah = 2;
    /// The last weight of each scale, in kg; nothing before its first reading.
    std::array<std::optional<Decimal>, 2> _stav_vaha;
    Decimal _aktvaha;                 ///< The weight shown last.
    bool _odvazene = false;           ///< A stable reading has been taken.
    bool lprepina = false;            ///< The active scale is being switched.
    bool check_vazit = false;         ///< The weigh button: pressed while a reading runs.
    QString rccharsread;              ///< The chosen scale's part of the last stable line.
    QByteArray riadok;                ///< The last stable line, with the parts of both scales.
    QString trace_file;               ///< Where the line's blocks are traced; empty for nowhere.
    std::function<void()> zapisvahy;  ///< Records a stable reading; the host's.
    std::function<void()> changed;    ///< The view shows the state anew.

    /// Reads scale `n` until both are stable; false when the port cannot be opened, or when the
    /// operator broke off with Esc or the scales stayed unsettled for ten seconds.
    bool citaj_z_vahy(int n);
    void vazit();   ///< Weighs the active scale.
    void prepni();  ///< Switches to the other scale and reads it, recording nothing.

    void stav_vaha_assign(int n, const Decimal& weight);
    void odvazene_assign(bool stable);

    /// The first line in `block` on which both scales are stable.
    static std::optional<QByteArray> stable_line(const QByteArray& block);
    /// The part of scale `n` of the first line in `block` on which both scales are stable.
    static std::optional<QString> stable_part(const QByteArray& block, int n);
    /// The weights of both scales at the weighing just read: the chosen scale's from its own
    /// part, the other's from the same stable line, where it reads; 0 where that scale has none.
    std::array<Decimal, 2> weighed() const;
    /// The weight of a stable part, such as "P  12.34" or "P  12,34", in kg; `BadValue` for a part
    /// whose weight is not a number.
    static Decimal weight_of(const QString& part);
    /// What a reading that timed out tells, by the last line `heard` of the scales' length:
    /// which scale did not settle, or that neither answered.
    static QString unanswered(const QByteArray& heard);

private:
    void set_back();
    void show_changed() const;

    Comm_io comm_io1_;
    const Clock& clock_;
    Dialogs& dialogs_;
    KeyWait& keys_;
};

/// The keys of the full-screen workplace, from the keyboard or the six on-screen keys `tl1` to
/// `tl6`, each of which stands for a key code.
class Vahafscr {
public:
    explicit Vahafscr(Clock& clock) : clock_(clock) {}

    int nlevel = 0;  ///< The host's menu level: Tab closes only at level 1 or below.
    QString ckey;    ///< The last action.
    /// Lights the on-screen key 1 to 6, or puts it back to its colour.
    std::function<void(int key, bool lit)> light;
    std::function<void(const QString& action)> ckey_assign;  ///< Runs each action.
    std::function<void()> exitwin;                           ///< Closes all and powers off.

    void kontrol_key(int code);
    /// An on-screen key by the name it hands over: "TAB", "UP", "DOWN", "ENTER", "u" or "j".
    void pushkey(const QString& name);

private:
    void act(int key, const QString& action, bool lit_while_acting);

    Clock& clock_;
};

/// Adds a weighing to the log `vazenia.txt` in `folder`: the time, the scale, and both weights.
/// A log that cannot be written throws `FileError`.
void zapis_vazenia(const QString& folder, const QString& when, int scale,
                   const std::array<Decimal, 2>& weights);

}  // namespace ravik
