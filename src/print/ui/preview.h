#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/report/document.h"

class QScrollArea;
class QSpinBox;

namespace ravik {

/// The pages of a report on the screen, one under another.
class PreviewPages : public QWidget {
public:
    /// At 96 dots an inch a page shows at its real size.
    explicit PreviewPages(double dots_per_inch = 96, QWidget* parent = nullptr);

    void show_document(const ReportDocument& document);
    void show_failure(const QString& text);
    int page_count() const { return pages_; }

private:
    double dots_per_inch_;
    QVBoxLayout* column_;
    int pages_ = 0;
};

/// The preview of a report, which prints nothing.
class Preview : public Frm_dialog {
public:
    Preview(const Context& context, const ReportDocument& document, const QString& caption,
            QWidget* parent = nullptr);

    PreviewPages* pages() const { return pages_; }

private:
    PreviewPages* pages_;
};

}  // namespace ravik
