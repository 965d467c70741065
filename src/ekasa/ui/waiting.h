#pragma once

#include "platform/core/progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace ravik {

/// A line in a window that shows what the register is waiting for, with a running bar. It is
/// hidden while nothing waits.
class Waiting : public QWidget, public Progress {
public:
    Waiting();

private:
    void changed() override;

    QLabel* text_;
    QProgressBar* bar_;
};

}  // namespace ravik
