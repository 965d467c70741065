#pragma once

// The desktop program's application object, which keeps an exception out of Qt's event loop.

#include <QApplication>
#include <functional>

namespace ravik {

/// What escapes the handler of one event: the loop cannot carry it.
using EscapeHandler = std::function<void(const std::exception&)>;

/// Runs `delivery`, one event's handling, and answers what it answers. A `std::exception` that
/// escapes it goes to `on_escape`, and the event counts as handled; without `on_escape` it goes
/// on to the caller.
bool deliver_guarded(const std::function<bool()>& delivery, const EscapeHandler& on_escape);

/// Every event of the program runs through `deliver_guarded`, so that an error that no window's
/// guard caught is told and logged rather than ending the program.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    EscapeHandler on_escape;
};

}  // namespace ravik
