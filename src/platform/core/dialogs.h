#pragma once

#include <QString>
#include <chrono>

namespace ravik {

enum class Icon { None, Stop, Question, Warning, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry, TimedOut };

struct Message {
    QString text;  ///< Plain text; CR, LF or a pair of them ends a line.
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer default_answer = Answer::Ok;
    std::chrono::milliseconds timeout{};  ///< Closes by itself after this long; zero: never.
    /// Only a person can answer it: it asks for a medium to be changed, or about a doubt over what
    /// would be read. Where nobody is there to answer, it gets the answer that ends the work
    /// (Cancel, or No), and a message with OK alone gets Cancel.
    bool needs_person = false;
};

/// How the rules speak to a person. Never call `show` while a transaction is open.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// Waits for the answer where there is somebody to give it.
    virtual Answer show(const Message& message) = 0;
    /// A passing note on what is going on. It does not wait; the empty text clears it.
    virtual void notice(const QString& text) = 0;

    void stop(const QString& text, const QString& title = {}) { show({text, title, Icon::Stop}); }
    void warn(const QString& text, const QString& title = {}) {
        show({text, title, Icon::Warning});
    }
    void inform(const QString& text, const QString& title = {}) {
        show({text, title, Icon::Information});
    }
    /// A Yes-or-No question; true for Yes.
    bool ask(const QString& text, const QString& title, Answer default_answer) {
        return show({text, title, Icon::Question, Buttons::YesNo, default_answer}) == Answer::Yes;
    }
};

/// Shows a notice for as long as it lives.
class Notice {
public:
    Notice(Dialogs& dialogs, const QString& text) : dialogs_(dialogs) { dialogs_.notice(text); }
    ~Notice() { dialogs_.notice({}); }
    Q_DISABLE_COPY_MOVE(Notice)

private:
    Dialogs& dialogs_;
};

/// `text` with every CR, LF, CR LF and LF CR as one LF.
QString with_plain_breaks(QString text);

}  // namespace ravik
