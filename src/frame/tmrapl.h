#pragma once

#include <QTimer>

namespace ravik {

class Startapp;

/// The application's timer: it acts on the administrator's messages and, once the program is to
/// end, closes one form a tick.
class Tmrapl {
public:
    /// A shutdown timer begins closing after half a second.
    explicit Tmrapl(Startapp& oapp, bool shutdown = false);

    /// One tick.
    void timer();
    /// Acts on the first message for this login, and deletes it.
    void zistispravu();

    std::chrono::milliseconds interval() const { return timer_.intervalAsDuration(); }
    bool is_running() const { return timer_.isActive(); }
    bool lshutdown;  ///< The program is closed from the next tick on.

private:
    Startapp& oapp_;
    QTimer timer_;
};

/// Ends the program in an orderly way, half a second from now; with `notice`, after telling the
/// user that the administrator wants it.
void rvshutdown(Startapp& oapp, bool notice = false);

}  // namespace ravik
