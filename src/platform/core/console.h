#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/progress.h"

#include <iosfwd>

namespace ravik {

/// Dialogs with nobody to answer: messages are written out, a question takes its default answer,
/// and notices, which are only for somebody watching, are dropped.
class ConsoleDialogs : public Dialogs {
public:
    /// With `answer_yes` a question that offers Yes or OK gets it.
    ConsoleDialogs(std::ostream& out, bool answer_yes) : out_(out), answer_yes_(answer_yes) {}

    Answer show(const Message& message) override;
    void notice(const QString&) override {}

private:
    Answer answer_to(const Message& message) const;

    std::ostream& out_;
    bool answer_yes_;
};

/// Writes a line a second for a job that takes longer than that.
class ConsoleProgress : public Progress {
public:
    explicit ConsoleProgress(std::ostream& out) : out_(out) {}

private:
    void changed() override;

    std::ostream& out_;
    bool was_running_ = false;
    std::chrono::steady_clock::time_point last_line_;
};

}  // namespace ravik
