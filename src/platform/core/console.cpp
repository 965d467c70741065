/*
 * Answers messages and reports progress on a command line. A message that needs a person goes to
 * the terminal reader and waits for a typed line; for the others the buttons, the flag and the
 * default settle the answer first, and then one line with the text is written. Progress is written
 * when the state changes, at most once a second within a job.
 */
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

namespace {

/// The answer that goes on, and the one that ends the work, of a question that needs a person.
std::pair<Answer, Answer> choices_of(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    // A refusal here becomes Cancel, so No cannot come out of a three-way question put to a
    // person.
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::Cancel};
    }
    Q_UNREACHABLE();
}

QString text_of(const Message& message) {
    QString line = with_plain_breaks(message.text);
    if (!message.title.isEmpty())
        line.prepend(message.title + ": ");
    return line;
}

}  // namespace

Answer ConsoleDialogs::show(const Message& message) {
    // Tested first, so that `answer_yes_` cannot answer in a person's place.
    if (message.needs_person)
        return asked(message);
    const Answer answer = answer_to(message);
    QString line = text_of(message);
    if (message.buttons != Buttons::Ok)
        line += answer == Answer::Yes || answer == Answer::Ok ? " [Áno]" : " [Nie]";
    out_ << line.toStdString() << std::endl;
    return answer;
}

/// Enter goes on; any other answer, or the end of the input, ends the work.
Answer ConsoleDialogs::asked(const Message& message) {
    const auto [going_on, ending] = choices_of(message.buttons);
    QString line = text_of(message);
    if (!terminal_) {
        out_ << (line + " [nikto neodpovedá, koniec]").toStdString() << std::endl;
        return ending;
    }
    // Flushed, since no line break ends the prompt and the read below would otherwise wait behind
    // unseen text.
    out_ << (line + "\n[Enter: pokračovať, n: koniec] ").toStdString() << std::flush;
    const std::optional<QString> typed = terminal_();
    return typed && typed->trimmed().isEmpty() ? going_on : ending;
}

void ConsoleProgress::changed() {
    const auto now = std::chrono::steady_clock::now();
    // The second is counted from the job's first call, so a job that ends sooner writes nothing.
    if (!std::exchange(was_running_, state().running))
        last_line_ = now;
    if (!state().running || now - last_line_ < std::chrono::seconds(1))
        return;
    last_line_ = now;
    out_ << state().text.toStdString();
    // Without a total there is no percentage, and no division by zero.
    if (state().total > 0)
        out_ << " (" << state().position * 100 / state().total << " %)";
    out_ << std::endl;
}

}  // namespace ravik
