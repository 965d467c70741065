#pragma once

#include "platform/core/settings.h"

#include <QWidget>

class QFrame;

namespace ravik {

/// One colour mark of a grid. It edits the variables `loznzaznam` (on) and `coznfarba` (colour)
/// that end in its digit, and takes its caption from `_coznt`. They must outlive it.
class Grdfarozn : public QWidget {
public:
    Grdfarozn(Settings& variables, int mark, QWidget* parent = nullptr);

    /// The colour as a number: red + 256 * green + 65536 * blue.
    int coznfarba1() const { return variable("coznfarba").as<int>(); }
    void set_coznfarba1(int colour);

private:
    Value variable(const QString& name) const {
        return variables_.find(name + digit_).value_or(Value());
    }
    void choose_colour();

    Settings& variables_;
    QString digit_;
    QFrame* shcolor_;  ///< The swatch of the colour.
};

}  // namespace ravik
