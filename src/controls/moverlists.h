#pragma once

#include <QWidget>

class QListWidget;

namespace ravik {

/// Two lists, between which items move by button, double click or dragging. The chosen ones can
/// also be dragged into another order.
class Moverlists : public QWidget {
public:
    explicit Moverlists(const QStringList& offered, const QStringList& chosen = {},
                        QWidget* parent = nullptr);

    QStringList selected() const;  ///< The texts of `lstSelected`.

    QListWidget* const lstSource;
    QListWidget* const lstSelected;
};

}  // namespace ravik
