#pragma once

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/progress.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace ravik {

/// Stands still until somebody pauses or moves it.
class ScriptedClock : public Clock {
public:
    DateTime now() const override { return moment; }
    std::chrono::milliseconds uptime() const override { return paused; }
    void pause(std::chrono::milliseconds span) override {
        moment = moment + span;
        paused += span;
        if (on_pause)
            on_pause();
    }

    DateTime moment{QDate(2026, 3, 10), QTime(9, 30)};
    std::chrono::milliseconds paused{};
    std::function<void()> on_pause;  ///< What the rest of the world does meanwhile.
};

/// Keeps what it was told. Questions take the queued `answers`, then their default.
class ScriptedDialogs : public Dialogs {
public:
    Answer show(const Message& message) override {
        messages.push_back(message);
        if (on_show)
            on_show(message);
        if (message.buttons == Buttons::Ok || answers.empty())
            return message.default_answer;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void notice(const QString& text) override {
        if (!text.isEmpty())
            notices << text;
        notice_shown = text;
    }

    /// The texts of the messages since the last call.
    QStringList take() {
        QStringList texts;
        for (const Message& message : std::exchange(messages, {}))
            texts << message.text;
        return texts;
    }

    std::deque<Answer> answers;
    std::vector<Message> messages;
    QStringList notices;
    QString notice_shown;  ///< The notice that stands now; empty when it was cleared.
    std::function<void(const Message&)> on_show;  ///< What the person does on seeing it.
};

class ScriptedProgress : public Progress {
public:
    std::vector<State> states;
    std::function<void(const State&)> on_change;  ///< What happens at that step.

private:
    void changed() override {
        states.push_back(state());
        if (on_change)
            on_change(state());
    }
};

}  // namespace ravik
