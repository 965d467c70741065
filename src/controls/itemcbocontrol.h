#pragma once

#include "controls/rules/views.h"

#include <QComboBox>

namespace ravik {

/// The combo of a table's views. Its value is the chosen view's code.
class Itemcbocontrol : public QComboBox, public ViewQuery {
public:
    explicit Itemcbocontrol(const Context& context, QWidget* parent = nullptr);

    bool nidentation =
        true;  ///< In the open list, the views stand indented under that of all rows.
    std::function<void()> zmenahodnoty;  ///< The value has changed.

    /// False when the catalogue offers nothing.
    bool naplnobsah();
    /// The chosen view's code.
    const QString& vhodnota() const { return vhodnota_; }
    void set_vhodnota(const QString& code);
    /// Null when the value names no view that is offered.
    const View* chosen() const;

private:
    class Indenter;

    void show_value();

    Context context_;
    std::vector<View> views_;
    QString vhodnota_;
};

}  // namespace ravik
