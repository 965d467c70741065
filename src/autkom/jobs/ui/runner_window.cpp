#include "autkom/jobs/ui/runner_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>

namespace ravik {

RunnerWindow::RunnerWindow()
    : lblpopis_(new QLabel("Komunikácia")), lbltepl_(new QLabel("Komunikácia")),
      oletep_(new QProgressBar) {
    setWindowTitle("RAVIK - automatická komunikácia");
    setWindowIcon(QIcon(":/icons/mail.svg"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowMinimizeButtonHint);
    auto* picture = new QLabel;
    picture->setPixmap(QIcon(":/icons/mail.svg").pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    QFont bold = lblpopis_->font();
    bold.setBold(true);
    lblpopis_->setFont(bold);
    lblpopis_->setWordWrap(true);
    lbltepl_->setWordWrap(true);
    oletep_->setRange(0, 100);
    oletep_->setValue(0);
    oletep_->setTextVisible(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1);
    layout->addWidget(lblpopis_, 0, 1);
    layout->addWidget(lbltepl_, 1, 1);
    layout->addWidget(oletep_, 2, 1);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(420);
}

void RunnerWindow::describe_job(const QString& text) {
    lblpopis_->setText(text);
    QCoreApplication::processEvents();
}

void RunnerWindow::changed() {
    const State& now = state();
    if (!now.text.isEmpty())
        lbltepl_->setText(now.text);
    const int total = static_cast<int>(std::min<qint64>(now.total, INT_MAX));
    if (total > 0 && oletep_->maximum() != total)
        oletep_->setMaximum(total);
    // A count beyond the total leaves the bar where it is.
    if (now.position <= oletep_->maximum())
        oletep_->setValue(static_cast<int>(now.position));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RunnerWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace ravik
