/*
 * Breaks and shortens text to a given width in two ways: by the metrics of real fonts, or by
 * counting characters on a grid of equal cells. The shared lines function splits text into
 * paragraphs and leaves the wrapping of each non-empty one to the typesetter in use. For the grid,
 * text_of then draws the marks of a finished page as plain characters.
 */
#include "platform/report/typesetter.h"

#include "platform/core/text.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace ravik {

QStringList Typesetter::lines(QString text, const Typeface& typeface, double width) const {
    // The pair goes first, or a Windows line end would count as two breaks.
    text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\t', u' ');
    QStringList result;
    // An empty paragraph still gives one line, so blank lines keep their height.
    for (const QString& paragraph : text.split(u'\n'))
        result << (paragraph.isEmpty() ? QStringList{""} : wrap(paragraph, typeface, width));
    return result;
}

double FontTypesetter::line_height(const Typeface& typeface) const {
    return QFontMetricsF(typeface.font()).lineSpacing();
}

QStringList FontTypesetter::wrap(const QString& paragraph, const Typeface& typeface,
                                 double width) const {
    QTextOption option;
    // A word wider than the line is divided instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(paragraph, typeface.font());
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList result;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the text is taken, as it decides how much of the paragraph
        // the line holds.
        line.setLineWidth(width);
        result << rtrim(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return result;
}

QString FontTypesetter::cut(const QString& text, const Typeface& typeface, double width) const {
    // The mark is added first because elidedText leaves a text that fits unchanged, and the cut
    // must show in that case too.
    return QFontMetricsF(typeface.font()).elidedText(text + "…", Qt::ElideRight, width);
}

GridTypesetter::GridTypesetter(QSize page_size, QSize grid)
    : grid_(grid),
      cell_(1.0 * page_size.width() / grid.width(), 1.0 * page_size.height() / grid.height()) {}

int GridTypesetter::columns_in(double width) const {
    // At least one, or the loop in wrap would take nothing off and never end.
    return std::max(1, static_cast<int>(width / cell_.width()));
}

QStringList GridTypesetter::wrap(const QString& paragraph, const Typeface&, double width) const {
    const int columns = columns_in(width);
    QStringList result;
    QStringView rest = paragraph;
    while (rest.size() > columns) {
        // The search starts one place past the line, so a blank just after a full line counts: in
        // 5 columns "hello world" gives "hello" and "world". Without a usable blank the word is
        // cut, "abcdefgh" into "abcde" and "fgh"; a blank at 0 is passed over, as it would give an
        // empty line.
        const qsizetype blank = rest.lastIndexOf(u' ', columns);
        result << rest.first(blank > 0 ? blank : columns).toString();
        rest = rest.sliced(blank > 0 ? blank + 1 : columns);
    }
    return result << rest.toString();
}

QString GridTypesetter::cut(const QString& text, const Typeface&, double width) const {
    // The mark takes the last column: "abcdefgh" in 5 columns becomes "abcd>".
    return text.left(columns_in(width) - 1) + '>';
}

QString GridTypesetter::text_of(const ReportPage& page) const {
    QStringList rows(grid_.height(), QString(grid_.width(), u' '));
    const auto write = [&](int column, int row, const QString& text) {
        for (const QChar c : text) {
            // Characters that fall outside the page are dropped.
            if (QRect({}, grid_).contains(column, row))
                rows[row][column] = c;
            ++column;
        }
    };
    for (const Mark& mark : page) {
        const int left = qRound(mark.area.left() / cell_.width());
        const int top = qRound(mark.area.top() / cell_.height());
        const int columns = columns_in(mark.area.width());
        // The lower edge belongs to the next row: an area from 2 to 5 cells covers rows 2 to 4. A
        // flat line still gets one row.
        const int bottom = std::max(top, qRound(mark.area.bottom() / cell_.height()) - 1);
        if (const auto* line = std::get_if<Mark::Text>(&mark.content)) {
            const int spare = columns - line->text.size();
            // A text of 4 in 10 columns is moved 6 to the right, or 3 when centred.
            const int indent = line->across == Qt::AlignRight     ? spare
                               : line->across == Qt::AlignHCenter ? spare / 2
                                                                  : 0;
            write(left + indent, top, line->text);
        } else if (const auto* shape = std::get_if<Mark::Shape>(&mark.content);
                   shape && shape->pen > 0) {
            for (int row = top; row <= bottom; ++row) {
                write(left, row, "|");
                write(left + columns - 1, row, "|");
                // Dashes replace the bars on the first and last row; an upright line without width
                // keeps its bars there.
                if (mark.area.width() > 0 && (row == top || row == bottom))
                    write(left, row, QString(columns, u'-'));
            }
        }
    }
    QString text;
    for (const QString& row : rows)
        text += rtrim(row) + '\n';
    // Blank rows at the foot are dropped, leaving one line end; an empty page becomes just that.
    while (text.endsWith("\n\n"))
        text.chop(1);
    return text;
}

}  // namespace ravik
