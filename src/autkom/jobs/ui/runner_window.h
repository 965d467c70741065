#pragma once

#include "autkom/jobs/e_autkom.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace ravik {

/// The runner's small window: the current job, what it is doing and how far it has come. It
/// starts minimised, and a person cannot close it while the run goes on.
class RunnerWindow : public QWidget, public RunnerView, public Progress {
public:
    RunnerWindow();

    void describe_job(const QString& text) override;
    void outcome(const JobOutcome&) override {}

    QLabel* lblpopis() const { return lblpopis_; }    ///< The current job.
    QLabel* lbltepl() const { return lbltepl_; }      ///< What it is doing.
    QProgressBar* oletep() const { return oletep_; }  ///< How far it has come.

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void changed() override;

    QLabel* lblpopis_;
    QLabel* lbltepl_;
    QProgressBar* oletep_;
};

}  // namespace ravik
