/*
 * Draws a bar chart from a TAB-separated data text and runs the container's life from loading to
 * saving on close. `start` loads a saved format, builds the data, takes defaults only when nothing
 * was saved, and then applies the format. Painting does not touch the source rows: `paintEvent`
 * parses `text_` anew on each repaint, chooses a scale, and draws grid, bars, labels and legend in
 * an area it has first narrowed to make room for them. `text_` therefore has to be rebuilt
 * whenever the source or the footer changes.
 */
#include "controls/graf.h"
#include "frame/error_handling.h"
#include "platform/core/error.h"

#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace ravik {

Graf::Graf(QString profile_folder, QString czdrojdaba, QWidget* parent)
    : QWidget(parent), folder_(std::move(profile_folder)), czdrojdaba_(std::move(czdrojdaba)) {
    setMinimumSize(320, 220);
}

// Only this constructor fills `context_`. The one it delegates to leaves it empty, and a chart
// made that way has no working cursor, runs no definition and gets its data through
// `vytvorgraf(source)`.
Graf::Graf(const Context& context, QString profile_folder, QString czdrojdaba,
           GrafDefinition definition_, QWidget* parent)
    : Graf(std::move(profile_folder), std::move(czdrojdaba), parent) {
    definition = std::move(definition_);
    context_.emplace(context);
}

Graf::~Graf() {
    if (lulozitgraf && !czdrojdaba_.trimmed().isEmpty()) {
        // With a context, `zapisparam` saves what the rows of the working cursor hold and not
        // `format`, so the present format has to reach its row first.
        keep_format();
        // A layout that cannot be kept is only lost, and logged where a program runs: the chart
        // closes all the same.
        if (context_) {
            quietly(context_->oapp, [this] { zapisparam(); });
        } else {
            // A destructor is noexcept, so an `Error` leaving it would terminate the program.
            try {
                zapisparam();
            } catch (const Error&) {
            }
        }
    }
    // Closing waits until the save is over, because the save still reads the working cursor. A
    // chart whose data never came has no source cursor open, hence the test.
    if (context_)
        for (const QString& alias : {QString("graf"), czdrojdaba_.trimmed()})
            if (!alias.isEmpty() && context_->workspace.is_open(alias))
                context_->workspace.close(alias);
}

bool Graf::start() {
    nacitajgraf();
    if (!vytvorgraf())
        return false;
    if (!cijeuzvytvor)
        nastavdefault();
    // Has to follow the defaults: they may have changed the footer, which is part of the data
    // text, and the working row still holds the format from before them.
    nastavgraf();
    return true;
}

bool Graf::vytvorgraf(const GrafSource& source) {
    if (czdrojdaba_.trimmed().isEmpty())
        return false;
    // The source is kept so that `nastavgraf` can rebuild the text for a new footer without
    // another query.
    source_ = source;
    text_ = graf_data_text(source_, format.cpatagraf);
    update();
    return true;
}

void Graf::nastavdefault(const GrafFormat& defaults) {
    if (!cijeuzvytvor)
        format = defaults;
}

void Graf::nastavgraf() {
    keep_format();
    text_ = graf_data_text(source_, format.cpatagraf);
    update();
}

namespace {

/// The chart's data text read back: the series, and a row of values for each label.
struct ChartData {
    QStringList series, labels;
    QList<QList<double>> values;
    double highest = 0, lowest = 0;
};

// Needs at least the heading line, since `takeFirst` may not be called on an empty list. `highest`
// and `lowest` start at 0, so the range they span includes the zero axis even when all values lie
// on one side of it.
ChartData read_chart(QStringList lines) {
    ChartData data;
    data.series = lines.takeFirst().split('\t').mid(1);
    for (const QString& line : lines) {
        const QStringList cells = line.split('\t');
        data.labels << cells.value(0).trimmed();
        QList<double> row;
        // Each data line ends with a TAB, so its split has one empty cell too many. With one
        // series, "Jan", "12" and "" give the single value 12, because the series count stops the
        // loop. Text that is not a number counts as 0.
        for (qsizetype i = 1; i < cells.size() && i <= data.series.size(); ++i) {
            row << cells[i].trimmed().toDouble();
            data.highest = std::max(data.highest, row.last());
            data.lowest = std::min(data.lowest, row.last());
        }
        data.values << row;
    }
    return data;
}

/// The scale: four steps of a round size, with room above the highest bar; negative values get
/// steps of their own below zero.
struct Scale {
    double step;
    int below, above;  ///< The steps below zero and above it.

    /// Where a value stands in the area.
    double y_of(const QRect& area, double value) const {
        // Zero stands `below` steps up from the bottom edge. With one step below and three above,
        // that is a quarter of the height. `above` is at least 1, so the divisor is never zero.
        return area.bottom() - area.height() * (value / step + below) / (above + below);
    }
};

// Takes a quarter of the range plus 10 % and rounds it up to 1, 2, 2.5, 5 or 10 times a power of
// ten. For 0 to 87 the raw step is 23.925, the step 25 and the top 100. The raw step is at least
// 1, which also keeps the logarithm defined when all values are 0.
Scale scale_of(double highest, double lowest) {
    const double raw_step = std::max(1.0, (highest - lowest) * 1.1 / 4);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw_step)));
    double step = magnitude;
    for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (nice * magnitude >= raw_step) {
            step = nice * magnitude;
            break;
        }
    // The tiny subtraction keeps a rounding error just above a whole number from adding a step.
    // For 60 and -20 the step is 25, with one step below zero and three above.
    const int below = int(std::ceil(-lowest * 1.1 / step - 1e-9));
    const int above = below == 0 ? 4 : std::max(1, int(std::ceil(highest * 1.1 / step - 1e-9)));
    return {step, below, above};
}

/// The grid, its values and the axes.
void draw_grid(QPainter& painter, const QRect& area, const Scale& scale,
               const QFontMetrics& metrics) {
    const auto y_of = [&](double value) { return scale.y_of(area, value); };
    const double step = scale.step;
    painter.setPen(QColor(215, 220, 228));
    // Level 0 is left out here because the black axis is drawn there at the end.
    for (int level = -scale.below; level <= scale.above; ++level)
        if (level != 0)
            painter.drawLine(QPointF(area.left(), y_of(step * level)),
                             QPointF(area.right(), y_of(step * level)));
    painter.setPen(Qt::black);
    for (int level = -scale.below; level <= scale.above; ++level) {
        const int y = int(y_of(step * level));
        painter.drawText(QRect(0, y - metrics.height() / 2, area.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(step * level));
    }
    const double zero = y_of(0);
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));
}

/// A bar with, where the chart has depth, its side and its lid running off at the rotation.
void draw_bar(QPainter& painter, const QRectF& box, const QColor& colour, const QPointF& back) {
    painter.setPen(colour.darker(160));
    if (!back.isNull()) {
        // The depth runs off at the chart's rotation.
        const QPolygonF side{box.topRight(), box.topRight() + back, box.bottomRight() + back,
                             box.bottomRight()};
        const QPolygonF lid{box.topLeft(), box.topLeft() + back, box.topRight() + back,
                            box.topRight()};
        // Side and lid come before the front, which then covers the edges they share.
        painter.setBrush(colour.darker(140));
        painter.drawPolygon(side);
        painter.setBrush(colour.lighter(125));
        painter.drawPolygon(lid);
    }
    painter.setBrush(colour);
    painter.drawRect(box);
}

void draw_legend(QPainter& painter, const QStringList& series, const QList<QColor>& colours,
                 QPoint corner, int legend_width) {
    const QFontMetrics metrics(painter.font());
    for (int s = 0; s < series.size(); ++s) {
        const QRect swatch(corner.x(), corner.y() + (metrics.height() + 6) * s, 12, 12);
        painter.setPen(Qt::black);
        // The colours start over when there are more series than colours, in the same way as for
        // the bars.
        painter.setBrush(colours[s % colours.size()]);
        painter.drawRect(swatch);
        painter.drawText(
            QRect(swatch.right() + 6, swatch.top() - 2, legend_width - 24, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, series[s]);
    }
}

}  // namespace

void Graf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    QStringList lines = text_.split("\r\n", Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    const ChartData data = read_chart(lines);
    const QStringList& series = data.series;
    const QStringList& labels = data.labels;
    const QList<QList<double>>& values = data.values;
    const auto [step, below, above] = scale_of(data.highest, data.lowest);
    const double top = step * above;

    const QFontMetrics metrics(font());
    const int scale_width = std::max(metrics.horizontalAdvance(QLocale().toString(top)),
                                     metrics.horizontalAdvance(QLocale().toString(-step * below)));
    QRect area = rect().adjusted(scale_width + 14, 12, -12, -metrics.height() - 12);
    if (format.ltitlegrafu && !format.ctitlegraf.isEmpty()) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(0, 4, width(), metrics.height() + 8), Qt::AlignCenter,
                         format.ctitlegraf);
        painter.setFont(font());
        area.setTop(area.top() + metrics.height() + 8);
    }
    int legend_width = 0;
    for (const QString& name : series)
        legend_width = std::max(legend_width, metrics.horizontalAdvance(name) + 30);
    if (format.llegenda)
        area.setRight(area.right() - legend_width);
    // Types from 4100 up, taken without their sign, get depth. The default type -4100 with
    // elevation 15 gives 7 pixels; a small or negative elevation still gives 4.
    const int depth = std::abs(format.type) >= 4100 ? std::max(4, format.elevation / 2) : 0;
    const double angle = qDegreesToRadians(double(std::clamp(format.rotation, 0, 90)));
    const QPointF back(depth * std::cos(angle), -depth * std::sin(angle));
    // `back.y()` is zero or negative, so this moves the top down, and the next line moves the
    // right edge in. The depth of the tallest and the last bar gets its room this way.
    area.setTop(area.top() - int(back.y()));
    area.setRight(area.right() - int(back.x()));

    const Scale scale{step, below, above};
    draw_grid(painter, area, scale, metrics);
    const auto y_of = [&](double value) { return scale.y_of(area, value); };

    const QList<QColor> colours{QColor(70, 110, 180), QColor(200, 90, 60), QColor(90, 160, 90),
                                QColor(210, 170, 50)};
    // At least one group, so that a chart without rows does not divide by zero.
    const int groups = std::max<qsizetype>(1, labels.size());
    const double slot = double(area.width()) / groups;
    for (int g = 0; g < labels.size(); ++g) {
        const int bars = std::max<qsizetype>(1, values[g].size());
        // The bars share 70 % of the slot, with 15 % free on either side. In a slot of 100 pixels
        // two series get 35 each, starting at 15 and 50 and drawn 33 wide.
        const double bar = slot * 0.7 / bars;
        for (int s = 0; s < values[g].size(); ++s) {
            const double value = values[g][s];
            // One end of the box is always the zero line, so its height is never negative: a
            // positive bar rises from zero, a negative one hangs from it.
            const double upper = y_of(std::max(value, 0.0)), lower = y_of(std::min(value, 0.0));
            const QRectF box(area.left() + g * slot + slot * 0.15 + s * bar, upper, bar - 2,
                             lower - upper);
            const QColor colour = colours[s % colours.size()];
            draw_bar(painter, box, colour, back);
            painter.setPen(Qt::black);
            // The value above its bar, or below it when it is negative.
            const QRectF place =
                value < 0
                    ? QRectF(box.left() - 10, box.bottom() + 2, box.width() + 20, metrics.height())
                    : QRectF(box.left() - 10, box.top() + back.y() - metrics.height() - 2,
                             box.width() + 20 + back.x(), metrics.height());
            painter.drawText(place, (value < 0 ? Qt::AlignTop : Qt::AlignBottom) | Qt::AlignHCenter,
                             QLocale().toString(value));
        }
        painter.drawText(QRectF(area.left() + g * slot, area.bottom() + 4, slot, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(labels[g], Qt::ElideRight, int(slot) - 4));
    }
    if (format.llegenda)
        draw_legend(painter, series, colours, QPoint(width() - legend_width, area.top()),
                    legend_width);
}

}  // namespace ravik
