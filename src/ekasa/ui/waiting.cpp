#include "ekasa/ui/waiting.h"

#include "hlavna/layout.h"

#include <QHBoxLayout>
#include <QProgressBar>

namespace ravik {

Waiting::Waiting() : text_(make_label({})), bar_(new QProgressBar) {
    bar_->setRange(0, 0);  // No end is known: it only runs.
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(12);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(text_);
    line->addWidget(bar_, 1);
    hide();
}

void Waiting::changed() {
    text_->setText(state().text);
    setVisible(state().running);
}

}  // namespace ravik
