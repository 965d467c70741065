#pragma once

#include <QAbstractItemModel>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace ravik {

class Grdgrid;

/// Shows a window with the product's look, and waits until it has the keyboard.
void show_window(QWidget& window);
/// Types at whatever has the focus. Other keys go in braces: "Novák{Tab}31.12.{Ctrl+S}".
void type_keys(const QString& keys);
/// Presses the visible button with that caption or tooltip. Throws when none is enabled.
void click(QWidget& window, const QString& caption);
/// Lets timers and drawing run until `done` holds; false after five seconds.
bool wait_until(const std::function<bool()>& done);
/// The texts of the visible labels and fields, one a line.
QString visible_text(const QWidget& window);
/// Saves NAME.png into the folder that RAVIK_SCREENSHOTS names; without it, does nothing.
void screenshot(QWidget& window, const QString& name);

/// The texts of one column of a model's top rows, as shown.
QStringList column_of(const QAbstractItemModel& model, int column = 0);
/// The first grid of a window. Throws when it has none.
Grdgrid& grid_of(QWidget& window);
/// Makes current the row whose first column shows `text`, as an arrow would. False when none does.
bool choose_row(Grdgrid& grid, const QString& text);

/// While it lives, each key typed into a list begins a search of its own. A list searches on from
/// the keys typed within the keyboard's interval, and people type slower than a test does.
class KeysSearchAlone {
public:
    KeysSearchAlone();
    ~KeysSearchAlone();
    KeysSearchAlone(const KeysSearchAlone&) = delete;
    KeysSearchAlone& operator=(const KeysSearchAlone&) = delete;

private:
    int interval_;
};

/// Plays the user in modal windows, each step in the next one that opens:
///
///     ModalUser user;
///     user.types("nov{Return}").clicks("Áno");
///
/// A window that a step leaves open, or that no step expects, fails the test and is closed.
class ModalUser {
public:
    ModalUser();
    ~ModalUser();

    ModalUser& then(std::function<void(QWidget& window)> step);
    ModalUser& types(const QString& keys);
    ModalUser& clicks(const QString& caption);

    QStringList seen;  ///< `visible_text` of each window met.

private:
    void look();

    std::deque<std::function<void(QWidget&)>> steps_;
    QList<QWidget*> busy_;
    QTimer timer_;
};

}  // namespace ravik
