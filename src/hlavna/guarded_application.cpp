/*
 * Runs each event's handling inside a try block, so a std::exception reaches the handler instead
 * of unwinding through Qt, while exceptions of other types still pass.
 */
#include "hlavna/guarded_application.h"

namespace ravik {

bool deliver_guarded(const std::function<bool()>& delivery, const EscapeHandler& on_escape) {
    if (!on_escape)
        return delivery();
    try {
        return delivery();
    } catch (const std::exception& error) {
        on_escape(error);
        return true;
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliver_guarded([&] { return QApplication::notify(receiver, event); }, on_escape);
}

}  // namespace ravik
