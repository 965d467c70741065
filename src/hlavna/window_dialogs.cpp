/*
 * Shows messages, short notices and a progress window, and runs user actions so that an `Error`
 * ends in a message. A job's progress arrives through `changed`, which decides when `display` may
 * build or repaint the window, while `due_` repaints later what was held back. Notices, progress
 * and pauses let Qt handle events while their caller is still busy, with user input excluded, so
 * timers can run other code in the middle of such a call.
 */
#include "hlavna/window_dialogs.h"

#include "hlavna/look.h"
#include "platform/core/error.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace ravik {
namespace {

using namespace std::chrono_literals;

constexpr auto notice_life = 5s;
constexpr auto redraw_interval = 80ms;
constexpr int bar_steps = 1000;

struct Offer {
    Answer answer;
    const char* caption;
    QMessageBox::ButtonRole role;
};

/// Escape gives the last of them.
std::vector<Offer> offers_of(Buttons buttons) {
    const Offer ok{Answer::Ok, "OK", QMessageBox::AcceptRole};
    const Offer cancel{Answer::Cancel, "Storno", QMessageBox::RejectRole};
    const Offer yes{Answer::Yes, "Áno", QMessageBox::YesRole};
    const Offer no{Answer::No, "Nie", QMessageBox::NoRole};
    switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    case Buttons::RetryCancel: return {{Answer::Retry, "Znova", QMessageBox::AcceptRole}, cancel};
    }
    Q_UNREACHABLE();
}

QMessageBox::Icon icon_of(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    Q_UNREACHABLE();
}

/// Where the user is looking.
QRect active_area() {
    // Without an active window the primary screen stands in, less what the desktop keeps for its
    // own bars.
    const QWidget* window = QApplication::activeWindow();
    return window ? window->geometry() : QApplication::primaryScreen()->availableGeometry();
}

void redraw_windows() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

WindowDialogs::WindowDialogs() {
    notice_end_.setSingleShot(true);
    notice_end_.callOnTimeout([this] { delete notice_; });
}

WindowDialogs::~WindowDialogs() {
    delete notice_;
}

Answer WindowDialogs::show(const Message& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(message.title.isEmpty() ? "RAVIK" : translated(message.title));
    box.setIcon(icon_of(message.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(with_plain_breaks(translated(message.text)));

    std::map<const QAbstractButton*, Answer> answers;
    for (const Offer& offer : offers_of(message.buttons)) {
        const QString caption = translated(offer.caption);
        QPushButton* button = box.addButton(caption, offer.role);
        // The first letter answers, with or without its accent, and with or without Alt.
        const QString letter = caption.normalized(QString::NormalizationForm_D).left(1);
        // Decomposed, "Áno" starts with a bare A. The captions of one box need different first
        // letters, in a translation too, or Qt finds the key ambiguous and clicks neither button.
        button->setShortcut(letter);
        auto* with_alt = new QShortcut(QKeySequence("Alt+" + letter), &box);
        QObject::connect(with_alt, &QShortcut::activated, button, &QPushButton::click);
        // The first button is the default until one that matches `default_answer` takes over; an
        // answer outside the set changes nothing.
        if (answers.empty() || offer.answer == message.default_answer)
            box.setDefaultButton(button);
        // Each pass overwrites the one before, so the final offer stays: Escape on Yes and No
        // answers No.
        box.setEscapeButton(button);
        answers[button] = offer.answer;
    }

    bool timed_out = false;
    if (message.timeout > 0ms) {
        // Tied to the box, so that an early answer drops the timer along with the locals it refers
        // to.
        QTimer::singleShot(message.timeout, &box, [&] {
            timed_out = true;
            box.reject();
        });
    }
    box.exec();
    // Checked first, because a box rejected without a click would otherwise read as the Escape
    // answer.
    if (timed_out)
        return Answer::TimedOut;
    return answers.at(box.clickedButton() ? box.clickedButton() : box.escapeButton());
}

void WindowDialogs::notice(const QString& text) {
    delete notice_;
    if (text.isEmpty())
        return;
    notice_ = new QLabel(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput);
    notice_->setObjectName("notice");
    notice_->setTextFormat(Qt::PlainText);
    notice_->setText(with_plain_breaks(translated(text)));
    notice_->setWordWrap(text.size() > 100);
    notice_->adjustSize();
    const QRect area = active_area();
    // Centred, with 48 pixels beneath: a 200 by 40 label over a 1280 by 800 area at 0, 0 goes to
    // 539, 711.
    notice_->move(area.center().x() - notice_->width() / 2, area.bottom() - notice_->height() - 48);
    notice_->show();
    notice_end_.start(notice_life);
    redraw_windows();
}

Frm_tepl::Frm_tepl(std::chrono::milliseconds patience) : patience_(patience) {
    due_.setSingleShot(true);
    due_.callOnTimeout([this] { display(); });
}

Frm_tepl::~Frm_tepl() {
    delete window_;
}

void Frm_tepl::changed() {
    if (!state().running) {
        running_.invalidate();
        due_.stop();
        delete window_;
        return;
    }
    if (!running_.isValid()) {
        running_.start();
        due_.start(patience_);
    }
    if (running_.elapsed() < patience_.count())
        return;
    // A step 90 ms after the last drawing is shown at once. One after 30 ms only arms `due_`, so
    // that its state still gets drawn if no further step comes.
    if (!window_ || drawn_.hasExpired(redraw_interval.count())) {
        display();
        redraw_windows();
    } else if (!due_.isActive()) {
        due_.start(redraw_interval);
    }
}

void Frm_tepl::display() {
    // A job that is waiting for an answer must not cover its own question.
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return;
    // `popis_` and `teplomer_` die with the window, also when its parent is deleted; the
    // `QPointer` is then null and all three are made anew.
    if (!window_) {
        window_ = new QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint |
                                                                Qt::WindowTitleHint |
                                                                Qt::WindowDoesNotAcceptFocus);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setWindowTitle(translated("Prosím čakajte"));
        window_->setMinimumWidth(440);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(20, 18, 20, 20);
        layout->setSpacing(12);
        layout->addWidget(popis_ = new QLabel);
        layout->addWidget(teplomer_ = new QProgressBar);
        popis_->setTextFormat(Qt::PlainText);
        popis_->setWordWrap(true);
        teplomer_->setTextVisible(false);
    }
    const State& now = state();
    popis_->setText(translated(now.text));
    // A range of 0 to 0 makes the bar a busy indicator when there is no total. Otherwise it has
    // 1000 steps whatever the total, so 250 of 800 sets 312.
    teplomer_->setRange(0, now.total > 0 ? bar_steps : 0);
    if (now.total > 0)
        teplomer_->setValue(int(std::min(now.position, now.total) * bar_steps / now.total));
    window_->show();
    drawn_.start();
}

void WindowClock::pause(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(std::max(span, 0ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Only `Error` and what derives from it is caught; other exceptions pass on to the caller.
bool attempt(Dialogs& dialogs, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& error) {
        dialogs.stop(error.text());
        return false;
    }
}

}  // namespace ravik
