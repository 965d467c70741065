#pragma once

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/progress.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>

class QLabel;
class QProgressBar;

namespace ravik {

/// Message boxes over the active window, and notices at its foot.
class WindowDialogs : public Dialogs {
public:
    WindowDialogs();
    ~WindowDialogs() override;

    Answer show(const Message& message) override;
    /// It takes no keys and goes by itself after a few seconds.
    void notice(const QString& text) override;

private:
    QPointer<QLabel> notice_;
    QTimer notice_end_;
};

/// The progress window. It appears only once a job has run for `patience`, and goes with the job.
class Frm_tepl : public Progress {
public:
    explicit Frm_tepl(std::chrono::milliseconds patience = std::chrono::seconds(1));
    ~Frm_tepl() override;

    bool is_shown() const { return window_; }

private:
    void changed() override;
    void display();

    std::chrono::milliseconds patience_;
    QElapsedTimer running_;
    QElapsedTimer drawn_;
    QTimer due_;  ///< For a job that pauses rather than takes steps.
    QPointer<QWidget> window_;
    QLabel* popis_ = nullptr;           ///< What the job is doing.
    QProgressBar* teplomer_ = nullptr;  ///< How far it has got.
};

/// During its pauses windows are redrawn, but keys and clicks wait.
class WindowClock : public SystemClock {
public:
    void pause(std::chrono::milliseconds span) override;
};

/// Runs what a user asked for. An `Error` is shown to them, and the answer is false.
bool attempt(Dialogs& dialogs, const std::function<void()>& action);

/// Connects a window's `signal` (a click, a menu item, a shortcut, a timer) to `action` through
/// `attempt`: Qt's event loop cannot carry an exception, so what the action raises is told and
/// the window stays as usable as before. The action takes the signal's arguments or none.
template <class Sender, class Signal, class Action>
QMetaObject::Connection connect_guarded(Sender* sender, Signal signal, QObject* receiver,
                                        Dialogs& dialogs, Action action) {
    return QObject::connect(
        sender, signal, receiver, [&dialogs, action = std::move(action)](auto... arguments) {
            attempt(dialogs, [&] {
                if constexpr (std::is_invocable_v<Action&, decltype(arguments)...>)
                    action(arguments...);
                else
                    action();
            });
        });
}

}  // namespace ravik
