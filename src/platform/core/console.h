#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/progress.h"

#include <functional>
#include <iosfwd>
#include <optional>

namespace ravik {

/// Dialogs of a command line: messages are written out, a question takes its default answer,
/// and notices, which are only for somebody watching, are dropped. A question that needs a person
/// is asked on the terminal, if there is one.
class ConsoleDialogs : public Dialogs {
public:
    /// A line that the person typed; nothing at the end of the input.
    using ReadLine = std::function<std::optional<QString>()>;

    /// With `answer_yes` a question that offers Yes or OK gets it, unless it needs a person.
    /// `terminal` reads the person's answers; without one, nobody is there.
    ConsoleDialogs(std::ostream& out, bool answer_yes, ReadLine terminal = {})
        : out_(out), answer_yes_(answer_yes), terminal_(std::move(terminal)) {}

    Answer show(const Message& message) override;
    void notice(const QString&) override {}

private:
    Answer answer_to(const Message& message) const;
    Answer asked(const Message& message);

    std::ostream& out_;
    bool answer_yes_;
    ReadLine terminal_;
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
