#pragma once

// A filled report: what stands where on each page, in the layout's units and for no one device.
// The printer, the preview and the PDF all paint the same document.

#include <QColor>
#include <QFont>
#include <QImage>
#include <variant>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace ravik {

struct Typeface {
    QString family = "Liberation Sans";
    double points = 9;
    bool bold = false;
    bool italic = false;

    /// A font whose pixels are the layout's units.
    QFont font() const;
};

/// One thing on a page.
struct Mark {
    /// One line, which is known to fit.
    struct Text {
        QString text;
        Typeface typeface;
        Qt::Alignment across;
    };
    /// A box, or a line when it has no width or no height.
    struct Shape {
        int pen = 0;
        int radius = 0;
        QColor fill;
    };
    /// Within a square of side 1, which is stretched over the mark.
    using Bars = std::vector<QRectF>;

    QRectF area;
    QColor color;
    std::variant<Text, Shape, Bars, QImage> content;
};

using ReportPage = std::vector<Mark>;

struct ReportDocument {
    QSize page_size;
    std::vector<ReportPage> pages;  ///< None for a report without rows.
};

/// Paints the page with the index `page` so that the paper covers `target`.
void paint_page(const ReportDocument& document, int page, QPainter& painter, const QRectF& target);
/// On white paper, for a preview.
QImage page_image(const ReportDocument& document, int page, double dots_per_inch);

// These throw `ReportError` for a document without pages or a device that fails.

/// Gives a printer the document's paper, and prints the pages of its range `copies` times over.
void print_document(const ReportDocument& document, QPagedPaintDevice& device, int copies = 1);
QByteArray pdf_of(const ReportDocument& document, const QString& title);
/// Writes the whole file or nothing. Throws `FileError` too.
void write_pdf(const ReportDocument& document, const QString& path, const QString& title = {});

}  // namespace ravik
