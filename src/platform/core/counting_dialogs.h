#pragma once

#include "platform/core/dialogs.h"

namespace ravik {

/// Passes every message on and counts them, and those that tell of a failure: a caller learns
/// whether the work it ran told the user anything.
class CountingDialogs : public Dialogs {
public:
    explicit CountingDialogs(Dialogs& shown) : shown_(shown) {}
    Answer show(const Message& message) override {
        ++told;
        if (message.icon == Icon::Stop)
            ++failures;
        return shown_.show(message);
    }
    void notice(const QString& text) override { shown_.notice(text); }

    int told = 0;      ///< Every message.
    int failures = 0;  ///< The messages of a failure.

private:
    Dialogs& shown_;
};

}  // namespace ravik
