/*
 * Fills a combo box with the views offered for a table and keeps the chosen view's code as its
 * value. An entry's position is also its index in views_, and the delegate, the activated handler
 * and show_value rely on that. The user's choice and the host's call both go through set_vhodnota,
 * which reports only a real change.
 */
#include "controls/itemcbocontrol.h"

#include "controls/source_control.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"

#include <QStyledItemDelegate>

namespace ravik {

class Itemcbocontrol::Indenter : public QStyledItemDelegate {
public:
    explicit Indenter(Itemcbocontrol& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem moved = option;
        // Entries whose code starts with ecomitem::all keep the left edge, and the others move 14
        // pixels to the right.
        if (combo_.nidentation && !combo_.views_.at(index.row()).code.startsWith(ecomitem::all))
            moved.rect.adjust(14, 0, 0, 0);
        QStyledItemDelegate::paint(painter, moved, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(14, 8);
    }

private:
    Itemcbocontrol& combo_;
};

Itemcbocontrol::Itemcbocontrol(const Context& context, QWidget* parent)
    : QComboBox(parent), context_(context) {
    setItemDelegate(new Indenter(*this));
    setMaxVisibleItems(20);
    // Qt emits activated for the user's choice only, so setCurrentIndex in show_value does not
    // lead back here.
    connect(this, &QComboBox::activated, this, [this](int place) {
        attempt(context_.dialogs, [&] { set_vhodnota(views_.at(place).code); });
    });
}

bool Itemcbocontrol::naplnobsah() {
    clear();
    views_ = offered_views(context_, *this, translated);
    for (const View& offered : views_)
        addItem(picture_named(offered.image), offered.caption);
    show_value();
    return !views_.empty();
}

const View* Itemcbocontrol::chosen() const {
    // Searched from the end, so of two views with the same code the later one is found. The
    // pointer leads into views_ and lasts until the next fill.
    const auto found = std::ranges::find(views_.rbegin(), views_.rend(), vhodnota_, &View::code);
    return found == views_.rend() ? nullptr : &*found;
}

void Itemcbocontrol::show_value() {
    // A code that is not offered shows the first entry, while vhodnota_ keeps the code.
    setCurrentIndex(chosen() ? static_cast<int>(chosen() - views_.data()) : 0);
}

void Itemcbocontrol::set_vhodnota(const QString& code) {
    if (std::exchange(vhodnota_, code.trimmed()) == code.trimmed())
        return;
    show_value();
    if (zmenahodnoty)
        zmenahodnoty();
}

}  // namespace ravik
