/*
 * Works the application's windows as a user would: it activates them, sends keys to whatever has
 * the focus, presses buttons by caption and reads the visible text. Keys look up their target anew
 * each time, since the key before may have moved the focus or opened a window. ModalUser watches
 * for modal windows from a timer, because the code that opens one is held in that window's event
 * loop, and gives each window the next queued step.
 */
#include "support/ui/windows.h"

#include "hlavna/grdgrid.h"
#include "hlavna/look.h"
#include "platform/core/error.h"
#include "support/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

namespace ravik {
namespace {

using namespace std::chrono_literals;

constexpr auto patience = 5s;

// Does not report a window that fails to become active in time; keyboard_target throws if in the
// end nothing has the keyboard.
void activate(QWidget& window) {
    if (QApplication::activeWindow() != window.window()) {
        window.activateWindow();
        wait_until([&] { return QApplication::activeWindow() == window.window(); });
    }
}

/// With no window manager, nobody hands the keyboard back when a dialog closes.
QWidget* keyboard_target() {
    // Turns null when the window is deleted, so a window of an earlier test is not reached through
    // it.
    static QPointer<QWidget> last_window;
    QApplication::processEvents();
    // An open popup, such as a menu, takes the keys before any window does, and takes them itself
    // when nothing in it has the focus.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        activate(*modal);
    else if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        last_window = active;
    else if (last_window && last_window->isVisible())
        activate(*last_window);
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target)
        throw Error("No window has the keyboard.");
    return target;
}

}  // namespace

void show_window(QWidget& window) {
    if (qApp->styleSheet().isEmpty())
        apply_look(*qApp);
    window.show();
    activate(window);
    keyboard_target();
}

void type_keys(const QString& keys) {
    for (qsizetype at = 0; at < keys.size(); ++at) {
        if (keys[at] == u'{') {
            const qsizetype end = keys.indexOf(u'}', at);
            const QKeyCombination key = QKeySequence(keys.mid(at + 1, end - at - 1))[0];
            // Qt reports Shift+Tab as a key of its own, Backtab, while the text "Shift+Tab" parses
            // as Tab with a modifier.
            const bool back = key == QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab);
            const bool enter = key.key() == Qt::Key_Return;
            QTest::sendKeyEvent(QTest::Press, keyboard_target(), back ? Qt::Key_Backtab : key.key(),
                                QString(enter                        ? "\r"
                                        : key.key() == Qt::Key_Space ? " "
                                                                     : ""),
                                key.keyboardModifiers());
            // The press may have closed the window or moved the focus, so the release goes to
            // whatever has the focus now, and is left out when nothing has.
            if (QWidget* focus = QApplication::focusWidget())
                QTest::sendKeyEvent(QTest::Release, focus, key.key(), QString(),
                                    key.keyboardModifiers());
            at = end;
        } else {
            // Qt's codes for Latin letters are those of the capitals: "n" is sent as Key_N with
            // the text "n".
            const auto key = static_cast<Qt::Key>(keys[at].toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, keyboard_target(), key, QString(keys[at]),
                                Qt::NoModifier);
        }
    }
    QApplication::processEvents();
}

void click(QWidget& window, const QString& caption) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The mnemonic mark is taken out of the button's text, so "&Save" is found as "Save"; a
        // tooltip must match as it stands.
        const bool named = button->text().remove('&') == caption || button->toolTip() == caption;
        if (named && button->isVisible() && button->isEnabled())
            return button->click();
    }
    throw Error(QString("There is no enabled button \"%1\".").arg(caption));
}

bool wait_until(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, std::chrono::milliseconds(patience).count());
}

QString visible_text(const QWidget& window) {
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // A widget without one of these properties gives an empty text, which is removed below.
        for (const char* property : {"text", "plainText", "currentText"})
            texts << widget->property(property).toString();
    }
    texts.removeAll(QString(""));
    return texts.join('\n');
}

QStringList column_of(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

Grdgrid& grid_of(QWidget& window) {
    if (auto* grid = window.findChild<Grdgrid*>())
        return *grid;
    throw Error("The window has no grid.");
}

KeysSearchAlone::KeysSearchAlone() : interval_(QApplication::keyboardInputInterval()) {
    QApplication::setKeyboardInputInterval(0);
}

KeysSearchAlone::~KeysSearchAlone() {
    QApplication::setKeyboardInputInterval(interval_);
}

bool choose_row(Grdgrid& grid, const QString& text) {
    // Asks for one hit from the top, so among equal texts the first row wins.
    const QModelIndexList found =
        grid.rows().match(grid.rows().index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    grid.setCurrentIndex(found.first());
    return true;
}

void screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("RAVIK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(50);
    EXPECT_TRUE(QDir().mkpath(folder)) << folder;
    EXPECT_TRUE(window.grab().save(folder + '/' + name + ".png")) << name;
}

ModalUser::ModalUser() {
    if (qApp->styleSheet().isEmpty())
        apply_look(*qApp);
    // A timer does not fire again while its own slot runs, so each look is a call of its own.
    timer_.callOnTimeout([this] { QTimer::singleShot(0, &timer_, [this] { look(); }); });
    timer_.start(5ms);
}

ModalUser::~ModalUser() {
    // Steps left over mean that a window the test counted on never came.
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " expected windows did not open.";
}

ModalUser& ModalUser::then(std::function<void(QWidget&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

ModalUser& ModalUser::types(const QString& keys) {
    return then([keys](QWidget&) { type_keys(keys); });
}

ModalUser& ModalUser::clicks(const QString& caption) {
    return then([caption](QWidget& window) { click(window, caption); });
}

// A step may itself open a modal window. The waiting inside the step lets the timer run, so this
// method is entered again for the inner window and finishes it before the outer step goes on. The
// list of busy windows keeps a window from being taken twice meanwhile.
void ModalUser::look() {
    const QPointer<QWidget> window = QApplication::activeModalWidget();
    if (!window || busy_.contains(window))
        return;
    busy_.push_back(window);
    activate(*window);
    // Read before the step, so it shows the window as it opened.
    seen << visible_text(*window);
    try {
        if (steps_.empty())
            throw Error("No step expects this window.");
        const auto step = std::move(steps_.front());
        // Taken off the queue before it runs, so that a window opened by this step gets the next
        // one.
        steps_.pop_front();
        step(*window);
        // A deleted window counts as closed, as does a hidden one.
        if (!wait_until([&] { return !window || !window->isVisible(); }))
            throw Error("The window stayed open.");
    } catch (const Error& error) {
        ADD_FAILURE() << error.text() << '\n' << seen.back();
        // Hiding a dialog ends its event loop, so the code that opened it can go on and the test
        // can finish.
        if (window)
            window->hide();
    }
    busy_.pop_back();
}

}  // namespace ravik
