/*
 * Paints the marks of a filled report on a screen image, a printer or a PDF. Everything goes
 * through `paint_page`, which scales the painter so that one unit of the layout is one unit of
 * drawing, and then picks the `paint` overload by the content of each mark. `print_document` adds
 * paper, page ranges and copies, and the PDF functions run it on a writer in memory.
 */
#include "platform/report/document.h"

#include "platform/os/files.h"
#include "platform/report/layout.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace ravik {
namespace {

// 2540 units to the inch, and so about 35.28 to the point.
constexpr double units_per_inch = 25.4 * units_per_mm;
constexpr double units_per_point = units_per_inch / 72;

void paint(QPainter& painter, const Mark& mark, const Mark::Text& line) {
    const QFont font = line.typeface.font();
    const QFontMetricsF metrics(font);
    const double spare = mark.area.width() - metrics.horizontalAdvance(line.text);
    const double indent = line.across == Qt::AlignRight     ? spare
                          : line.across == Qt::AlignHCenter ? spare / 2
                                                            : 0;
    painter.setFont(font);
    painter.setPen(mark.color);
    // `drawText` takes the start of the baseline, so the ascent is added to bring the top of the
    // line to the top of the mark.
    painter.drawText(mark.area.topLeft() + QPointF(indent, metrics.ascent()), line.text);
}

void paint(QPainter& painter, const Mark& mark, const Mark::Shape& shape) {
    // Qt draws a pen of width 0 as a hairline, so a shape without a pen needs `NoPen`.
    painter.setPen(shape.pen > 0
                       ? QPen(mark.color, shape.pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                       : QPen(Qt::NoPen));
    // An empty `QBrush` paints nothing. It has to be set, or the fill of the shape before would
    // stay in use.
    painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush());
    if (mark.area.isEmpty())
        painter.drawLine(mark.area.topLeft(), mark.area.bottomRight());
    else
        painter.drawRoundedRect(mark.area, shape.radius, shape.radius);
}

void paint(QPainter& painter, const Mark& mark, const Mark::Bars& bars) {
    // One path, so that no hairline shows between neighbouring modules.
    QPainterPath path;
    // Overlapping bars stay dark. Under the default odd-even rule the overlap would be a hole.
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& bar : bars)
        path.addRect(bar);
    const QRectF& area = mark.area;
    // Scales the unit square and then moves it: 0.5 across an area that starts at 1000 and is 400
    // wide falls on 1200.
    const QTransform onto_area(area.width(), 0, 0, area.height(), area.x(), area.y());
    painter.fillPath(onto_area.map(path), mark.color);
}

void paint(QPainter& painter, const Mark& mark, const QImage& image) {
    painter.drawImage(mark.area, image);
}

// Qt wants the paper upright and its turning apart. A page of 29700 by 21000 becomes 210 by 297
// mm, landscape.
QPageLayout page_layout(QSize size) {
    const bool landscape = size.width() > size.height();
    const QSizeF upright = QSizeF(landscape ? size.transposed() : size) / units_per_mm;
    QPageLayout layout(QPageSize(upright, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    // Puts the origin at the corner of the paper and not of the printable area, as `paint_page`
    // expects.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

}  // namespace

QFont Typeface::font() const {
    QFont font(family);
    // Set in pixels, because a point size would be scaled again by the resolution of the device.
    // 10 points give 353 units.
    font.setPixelSize(qRound(points * units_per_point));
    font.setBold(bold);
    font.setItalic(italic);
    // Hinting fits glyphs to the pixels of one device, which could make widths differ between
    // devices.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paint_page(const ReportDocument& document, int page, QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    painter.translate(target.topLeft());
    painter.scale(target.width() / document.page_size.width(),
                  target.height() / document.page_size.height());
    // `page` counts from 0, and `at` throws when there is no such page.
    for (const Mark& mark : document.pages.at(page))
        std::visit([&](const auto& content) { paint(painter, mark, content); }, mark.content);
    painter.restore();
}

// The pixels follow from the resolution: 21000 by 29700 units at 254 dots per inch make 2100 by
// 2970.
QImage page_image(const ReportDocument& document, int page, double dots_per_inch) {
    QImage image(document.page_size * (dots_per_inch / units_per_inch), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_page(document, page, painter, image.rect());
    painter.end();
    return image;
}

void print_document(const ReportDocument& document, QPagedPaintDevice& device, int copies) {
    if (document.pages.empty())
        throw ReportError("Zostava je prázdna !");
    // A printer that lacks this paper keeps its own, and the page is still printed at full size.
    device.setPageLayout(page_layout(document.page_size));
    const ReportError failure("Tlač sa nepodarila: tlačiareň dokument neprijala.");
    QPainter painter;
    if (!painter.begin(&device))
        throw failure;

    // Measured from the document's size and not from the paper that the device has. At 600 dots
    // per inch, 21000 units are about 4961 dots.
    const QRectF paper(0, 0, document.page_size.width() * device.logicalDpiX() / units_per_inch,
                       document.page_size.height() * device.logicalDpiY() / units_per_inch);
    const QPageRanges wanted = device.pageRanges();
    // Counts the pages put out, not their index. `begin` has already opened the first sheet, so
    // with a range that starts at page 3, `newPage` before that page would leave a blank one.
    int printed = 0;
    // Copies come out as whole sets, 1 2 3 1 2 3, and a count below 1 still prints one.
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        for (int page = 0; page < std::ssize(document.pages); ++page) {
            // An empty range means all pages. Ranges count from 1.
            if (!wanted.isEmpty() && !wanted.contains(page + 1))
                continue;
            if (printed++ > 0 && !device.newPage())
                throw failure;
            paint_page(document, page, painter, paper);
        }
    }
    // The device finishes its job here, so a failure can still show after the last page.
    if (!painter.end())
        throw failure;
}

QByteArray pdf_of(const ReportDocument& document, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator("RAVIK");
    print_document(document, writer);
    // The bytes are complete only now, since `print_document` has ended the painter.
    return buffer.data();
}

void write_pdf(const ReportDocument& document, const QString& path, const QString& title) {
    // The PDF is made in full before the file is touched, so a failure in printing leaves an
    // existing file as it was.
    write_file(path, pdf_of(document, title));
}

}  // namespace ravik
