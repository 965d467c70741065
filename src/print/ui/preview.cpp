/*
 * Draws report pages as images in a scrolled column, one label to a page. `Preview` gives
 * `PreviewPages` to a scroll area and then calls `show_document`, which replaces whatever the
 * column holds; `show_failure` does the same with a message, also for a document without pages.
 */
#include "print/ui/preview.h"

#include <QScrollArea>

namespace ravik {

PreviewPages::PreviewPages(double dots_per_inch, QWidget* parent)
    : QWidget(parent), dots_per_inch_(dots_per_inch), column_(new QVBoxLayout(this)) {
    column_->setSpacing(16);
    column_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setStyleSheet("background: #d1d5db;");
}

void PreviewPages::show_document(const ReportDocument& document) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        // `takeAt` hands over the layout item but does not delete its widget, so both are deleted
        // here.
        delete item->widget();
        delete item;
    }
    pages_ = int(document.pages.size());
    for (int page = 0; page < pages_; ++page) {
        auto* sheet = new QLabel;
        sheet->setPixmap(QPixmap::fromImage(page_image(document, page, dots_per_inch_)));
        sheet->setStyleSheet("border: 1px solid #9ca3af;");
        column_->addWidget(sheet);
    }
    if (pages_ == 0)
        show_failure("Zostava nemá žiadne strany.");
}

void PreviewPages::show_failure(const QString& text) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet("background: #fef2f2; color: #991b1b; padding: 12px;");
    column_->addWidget(label);
    pages_ = 0;
}

// At 72 dots an inch a page appears at three quarters of its real size: A4 is about 595 pixels
// across instead of 794.
Preview::Preview(const Context& context, const ReportDocument& document, const QString& caption,
                 QWidget* parent)
    : Frm_dialog(context, caption, parent), pages_(new PreviewPages(72)) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(pages_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(860, 640);
    add(scroll, 1);
    pages_->show_document(document);
    add_ok("Zavrieť");
    remember_position(context, "e_previw");
}

}  // namespace ravik
