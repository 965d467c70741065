#pragma once

#include "hlavna/binder.h"

#include <QFrame>

class QGridLayout;
class QPushButton;

class QTableWidgetItem;

namespace ravik {

/// Something to lay out: a control with its label, or a bare widget.
struct Placed {
    Placed(const Control& control);
    Placed(QWidget* widget) : widget(widget) {}
    Placed(const QString& caption, QWidget* widget);

    QLabel* label = nullptr;
    QWidget* widget = nullptr;
    QWidget* companion = nullptr;
};

/// A titled card of fields, row under row. The first labels of its rows line up, Tab goes as one
/// reads, and a row whose controls are hidden takes no room. Without a title it has no frame.
class Group : public QFrame {
public:
    explicit Group(const QString& title = {});

    Group* row(const std::vector<Placed>& items);
    /// Over the whole width, with its label above it: for long texts and lists.
    Group* wide(const Placed& item);

private:
    void keep_rows_at_top(bool grows);

    QGridLayout* grid_;
    int rows_ = 0;
    bool grows_ = false;
};

/// Side by side, in equal widths unless `shares` says otherwise.
QWidget* side_by_side(const std::vector<QWidget*>& widgets, const std::vector<int>& shares = {});
/// One under another. Spare height goes to those that can use it, else to the last.
QWidget* stacked(const std::vector<QWidget*>& widgets);
/// One line of controls with no card around it, such as a row of buttons.
QWidget* strip(const std::vector<Placed>& items);
/// Scrolls only where the screen is too small for `content`.
QWidget* scrolling(QWidget* content);

/// A cell of a plain table: selectable, editable only when asked, and a number at the right.
QTableWidgetItem* grid_cell(const QString& text, bool is_number = false, bool editable = false);
/// `lbllabel`: plain text, whatever it holds.
QLabel* make_label(const QString& caption);
/// `cmdcommandbutton`. Enter presses it only while it has the focus or is the form's default.
QPushButton* make_button(const QString& caption, const QString& icon = {});

/// A state as a coloured label. With no text it shows nothing.
class StateLabel : public QLabel {
public:
    explicit StateLabel(const QString& text = {}, Tone tone = Tone::Muted);
    void set_state(const QString& text, Tone tone);
    Tone tone() const { return tone_; }

private:
    void paintEvent(QPaintEvent* event) override;

    Tone tone_;
};

/// Draws that label, for lists that show states too.
void paint_state(QPainter& painter, const QRect& area, const QString& text, Tone tone);

}  // namespace ravik
