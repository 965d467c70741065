/*
 * Lets the user pick and order texts by moving items between two lists. Buttons, double clicks and
 * drags from the other list all end in move_items, which takes the item objects out of one list
 * and appends them to the other. Each list needs a pointer to its partner, which the Moverlists
 * constructor sets once both exist.
 */
#include "controls/moverlists.h"

#include "hlavna/layout.h"
#include "hlavna/look.h"

#include <QBoxLayout>
#include <QDropEvent>
#include <QListWidget>
#include <QPushButton>

namespace ravik {
namespace {

void move_items(QListWidget& from, QListWidget& to, bool all) {
    // The items are gathered first, because taking one out shifts the rows below it. For the same
    // reason each row is looked up anew when its item is taken; takeItem then gives up the item,
    // and addItem makes the other list its owner.
    QList<QListWidgetItem*> moving;
    for (int row = 0; row < from.count(); ++row)
        if (all || from.item(row)->isSelected())
            moving << from.item(row);
    for (QListWidgetItem* item : moving)
        to.addItem(from.takeItem(from.row(item)));
}

class MoverList : public QListWidget {
public:
    MoverList(const QStringList& texts, bool reorders) : reorders_(reorders) {
        addItems(texts);
        setSelectionMode(ExtendedSelection);
        setDragDropMode(DragDrop);
        // With the move action, a drag within the list carries an item to its new place and leaves
        // no copy behind.
        setDefaultDropAction(Qt::MoveAction);
        connect(this, &QListWidget::doubleClicked, this,
                [this] { move_items(*this, *other, false); });
    }

    QListWidget* other = nullptr;

private:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Question)
            selectAll();
        else
            QListWidget::keyPressEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        // Without reorders_, a drop of the list on itself falls through to ignore(), and its order
        // stays.
        if (event->source() == this && reorders_)
            return QListWidget::dropEvent(event);
        // The dragged data is not read: what moves is the partner's selection, and it goes to the
        // end and not to the place of the drop.
        if (event->source() == other)
            move_items(*other, *this, false);
        event->ignore();  // Or the list that they came from would remove them once more.
    }

    bool reorders_;
};

}  // namespace

Moverlists::Moverlists(const QStringList& offered, const QStringList& chosen, QWidget* parent)
    : QWidget(parent), lstSource(new MoverList(offered, false)),
      lstSelected(new MoverList(chosen, true)) {
    static_cast<MoverList*>(lstSource)->other = lstSelected;
    static_cast<MoverList*>(lstSelected)->other = lstSource;
    struct Move {
        const char* caption;
        const char* tip;
        QListWidget* from;
        QListWidget* to;
        bool all;
    };
    const Move moves[] = {
        {">", "Pridá vybranú položku", lstSource, lstSelected, false},
        {">>", "Pridá všetky položky", lstSource, lstSelected, true},
        {"<", "Odoberie vybranú položku", lstSelected, lstSource, false},
        {"<<", "Odoberie všetky položky", lstSelected, lstSource, true},
    };
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (const Move& move : moves) {
        QPushButton* button = make_button(move.caption);
        button->setToolTip(translated(move.tip));
        // The entry is captured by value, since the array is gone when the constructor ends.
        connect(button, &QPushButton::clicked, this,
                [move] { move_items(*move.from, *move.to, move.all); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(lstSource);
    layout->addLayout(buttons);
    layout->addWidget(lstSelected);
}

QStringList Moverlists::selected() const {
    QStringList texts;
    for (int row = 0; row < lstSelected->count(); ++row)
        texts << lstSelected->item(row)->text();
    return texts;
}

}  // namespace ravik
