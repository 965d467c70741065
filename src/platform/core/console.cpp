#include "platform/core/console.h"

#include <ostream>

namespace ravik {

Answer ConsoleDialogs::answer_to(const Message& message) const {
    switch (message.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::RetryCancel: return Answer::Cancel;  // Retrying by itself would never end.
    case Buttons::OkCancel: return answer_yes_ ? Answer::Ok : message.default_answer;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return answer_yes_ ? Answer::Yes : message.default_answer;
    }
    Q_UNREACHABLE();
}

Answer ConsoleDialogs::show(const Message& message) {
    const Answer answer = answer_to(message);
    QString line = with_plain_breaks(message.text);
    if (!message.title.isEmpty())
        line.prepend(message.title + ": ");
    if (message.buttons != Buttons::Ok)
        line += answer == Answer::Yes || answer == Answer::Ok ? " [Áno]" : " [Nie]";
    out_ << line.toStdString() << std::endl;
    return answer;
}

void ConsoleProgress::changed() {
    const auto now = std::chrono::steady_clock::now();
    if (!std::exchange(was_running_, state().running))
        last_line_ = now;
    if (!state().running || now - last_line_ < std::chrono::seconds(1))
        return;
    last_line_ = now;
    out_ << state().text.toStdString();
    if (state().total > 0)
        out_ << " (" << state().position * 100 / state().total << " %)";
    out_ << std::endl;
}

}  // namespace ravik
