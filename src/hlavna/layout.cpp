/*
 * Supplies the building blocks of forms: lines, cards, stacks and small ready-made widgets.
 * Callers pass fields as Placed, and both Group::row and strip lay them out through fill_line, so
 * lines look alike inside a card and outside it. grows_down decides which parts may take spare
 * height, for the rows of a Group as well as for stacked. The free functions return widgets
 * without a parent, which the caller has to place somewhere or delete.
 */
#include "hlavna/layout.h"

#include "hlavna/look.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidgetItem>

namespace ravik {
namespace {

constexpr int gap = 6;
constexpr int row_gap = 4;
constexpr int state_padding = 9;

// A container is judged by its layout, because its own size policy does not tell what its contents
// can use.
bool grows_down(const QWidget* widget) {
    const auto directions = widget->layout() ? widget->layout()->expandingDirections()
                                             : widget->sizePolicy().expandingDirections();
    return directions & Qt::Vertical;
}

/// What is left of the line goes to the long fields, or else stays empty at its end.
void fill_line(QHBoxLayout& line, const std::vector<Placed>& items, bool with_first_label) {
    line.setSpacing(gap);
    for (const Placed& item : items) {
        // Group::row has already put the first label into the label column, so it is skipped
        // there. The first item is known by its address, so the loop has to go by reference.
        if (item.label && (with_first_label || &item != &items.front())) {
            item.label->setIndent(&item == &items.front() ? 0 : row_gap);
            line.addWidget(item.label);
        }
        const bool expands = item.widget->sizePolicy().expandingDirections() & Qt::Horizontal;
        // A field that does not expand is fixed to its natural width, or it would share in the
        // spare room. Labels keep their policy.
        if (!expands && !qobject_cast<QLabel*>(item.widget))
            item.widget->setSizePolicy(QSizePolicy::Fixed,
                                       item.widget->sizePolicy().verticalPolicy());
        line.addWidget(item.widget, expands ? 100 : 0);
        if (item.companion)
            line.addWidget(item.companion, 100);
    }
    // One expanding field takes 100 of the 101 parts of the spare width. When nothing expands,
    // this stretch takes it all and the fields stay at the left.
    line.addStretch(1);
}

template <class Layout>
Layout* bare_layout() {
    // The layout gets a new widget without a parent as its host, which the callers return through
    // parentWidget.
    auto* layout = new Layout(new QWidget);
    layout->setContentsMargins({});
    layout->setSpacing(gap + 2);
    return layout;
}

}  // namespace

Placed::Placed(const Control& control)
    : label(control.label), widget(control.widget),
      companion(control.editor ? control.editor->companion() : nullptr) {}

Placed::Placed(const QString& caption, QWidget* widget)
    : label(make_label(caption)), widget(widget) {
    // With a buddy, an ampersand in the caption marks a shortcut that moves the focus to the
    // widget.
    label->setBuddy(widget);
    // A widget that is no Editor gives null here and stays without a companion.
    if (const auto* editor = dynamic_cast<Editor*>(widget))
        companion = editor->companion();
}

Group::Group(const QString& title) : grid_(new QGridLayout(this)) {
    grid_->setHorizontalSpacing(gap);
    grid_->setVerticalSpacing(row_gap);
    // Spare width goes to the fields, so the label column stays as wide as its longest label.
    grid_->setColumnStretch(1, 1);
    grid_->setContentsMargins(title.isEmpty() ? QMargins() : QMargins(10, 7, 10, 9));
    if (title.isEmpty())
        return;
    setObjectName("card");
    QLabel* heading = make_label(title);
    heading->setObjectName("card_title");
    // The heading takes row 0 across both columns, so the fields of a titled card begin at row 1.
    grid_->addWidget(heading, rows_++, 0, 1, 2);
}

// Needs at least one item. Returns the group, so that rows can be chained.
Group* Group::row(const std::vector<Placed>& items) {
    const bool grows = std::ranges::any_of(items, grows_down, &Placed::widget);
    if (QLabel* label = items.front().label) {
        // Beside a tall field the label sits at the top, moved down a little, instead of in the
        // middle of the height.
        label->setContentsMargins(0, grows ? row_gap : 0, 0, 0);
        grid_->addWidget(label, rows_, 0, grows ? Qt::AlignTop : Qt::Alignment());
    }
    auto* line = new QHBoxLayout;
    grid_->addLayout(line, rows_, 1);
    fill_line(*line, items, false);
    keep_rows_at_top(grows);
    return this;
}

Group* Group::wide(const Placed& item) {
    if (item.label) {
        // The label takes a grid row of its own, so an item with a label moves rows_ on by two.
        grid_->addWidget(item.label, rows_, 0, 1, 2);
        keep_rows_at_top(false);
    }
    grid_->addWidget(item.widget, rows_, 0, 1, 2);
    keep_rows_at_top(grows_down(item.widget));
    return this;
}

/// Ends a row. Spare height goes to the rows that can use it, or else under the last.
void Group::keep_rows_at_top(bool grows) {
    // The row below the last one holds the spare height until some row can grow. After two plain
    // rows, row 2 has stretch 1; if a growing row then lands there it keeps the 1, and row 3 gets
    // 0. Since grows_ is never cleared, later plain rows do not bring the empty stretch back.
    grows_ |= grows;
    grid_->setRowStretch(rows_++, grows);
    grid_->setRowStretch(rows_, !grows_);
}

QWidget* side_by_side(const std::vector<QWidget*>& widgets, const std::vector<int>& shares) {
    auto* layout = bare_layout<QHBoxLayout>();
    // Missing shares count as 1: two widgets with shares {2} divide the width two to one.
    for (std::size_t place = 0; place < widgets.size(); ++place)
        layout->addWidget(widgets[place], place < shares.size() ? shares[place] : 1);
    return layout->parentWidget();
}

QWidget* stacked(const std::vector<QWidget*>& widgets) {
    auto* layout = bare_layout<QVBoxLayout>();
    // The stretch is 0 or 1. If any widget can grow, all that can share the height equally;
    // otherwise only the last one gets it.
    const bool any_grows = std::ranges::any_of(widgets, grows_down);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, any_grows ? grows_down(widget) : widget == widgets.back());
    return layout->parentWidget();
}

QWidget* strip(const std::vector<Placed>& items) {
    auto* layout = bare_layout<QHBoxLayout>();
    fill_line(*layout, items, true);
    return layout->parentWidget();
}

QWidget* scrolling(QWidget* content) {
    struct Area : QScrollArea {
        // QScrollArea limits its own hint to a modest size, which would bring scroll bars even
        // where the screen has room. Asking the content needs setWidget to have run.
        QSize sizeHint() const override { return widget()->sizeHint(); }
    };
    auto* area = new Area;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QTableWidgetItem* grid_cell(const QString& text, bool is_number, bool editable) {
    auto* item = new QTableWidgetItem(text);
    // Replaces Qt's default flags, under which a cell could be edited.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                   (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    if (is_number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QLabel* make_label(const QString& caption) {
    auto* label = new QLabel(translated(caption));
    label->setObjectName("caption");
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* make_button(const QString& caption, const QString& icon) {
    struct Button : QPushButton {
        using QPushButton::QPushButton;
        // A plain QPushButton answers Space but leaves Enter to the dialog. Other keys go on to
        // the base class, so Space still works.
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                click();
            else
                QPushButton::keyPressEvent(event);
        }
    };
    auto* button = new Button(line_icon(icon), translated(caption));
    // In a dialog Qt makes buttons auto-default, and Enter in a field could then press one of
    // them.
    button->setAutoDefault(false);
    if (caption.isEmpty() && !icon.isEmpty()) {
        button->setProperty("compact", true);
        // A button with only an icon is left out of the Tab order, and a click on it leaves the
        // focus in the field being edited.
        button->setFocusPolicy(Qt::NoFocus);
    }
    return button;
}

StateLabel::StateLabel(const QString& text, Tone tone) {
    QFont bold = font();
    bold.setBold(true);
    // Set before the text, so that the label's size is worked out for bold letters.
    setFont(bold);
    setTextFormat(Qt::PlainText);
    // The side margins add 9 + 11 = 20 pixels, and paint_state needs 18 around the text, so the
    // label's natural width shows it without shortening.
    setContentsMargins(state_padding, 3, state_padding + 2, 3);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    set_state(text, tone);
}

void StateLabel::set_state(const QString& text, Tone tone) {
    tone_ = tone;
    setText(translated(text));
    // Needed when only the tone changes, because setting the same text again does not repaint.
    update();
}

void StateLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_state(painter, rect(), text(), tone_);
}

void paint_state(QPainter& painter, const QRect& area, const QString& text, Tone tone) {
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown = metrics.elidedText(text, Qt::ElideRight, area.width() - state_padding);
    QRectF pill = area;
    // The pill is as wide as its text and stays at the left: 60 pixels of text in an area of 200
    // give 60 + 18 = 78. It is never wider than the area.
    pill.setWidth(std::min(area.width(), metrics.horizontalAdvance(shown) + 2 * state_padding));
    // A list draws other things with the same painter, so its pen, brush and hints are put back
    // afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_of(tone).background);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(colours_of(tone).text);
    painter.drawText(pill, Qt::AlignCenter, shown);
    painter.restore();
}

}  // namespace ravik
