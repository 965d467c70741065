#pragma once

#include "platform/expr/expression.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"

namespace ravik {

/// What the options of a layout's line mean, with its styles applied.
struct LineOptions {
    Typeface typeface;
    QColor color = Qt::black;
    QColor fill;  ///< None when invalid.
    int pen = 20;
    int radius = 0;
    Qt::Alignment across = Qt::AlignLeft;
    Qt::Alignment down = Qt::AlignTop;
    bool grow = false;
    bool shrink = false;
    std::optional<int> decimals;
    QString format;
    QString symbology = "code128";
    Expression when;
    bool new_page = false;  ///< Of a band.
    QString per;            ///< Of a total: the group at whose start it is zero again.
};

// These throw `BadValue`, or `ExpressionError` for a condition.

/// The style "base" comes first, then the line's own options from left to right.
LineOptions options_of(const ReportLayout& layout, const LayoutLine& line);
/// Millimetres, in the layout's units.
int parse_length(const QString& text);
int parse_count(const QString& text, int least, int most);

BadValue unknown_option(const QString& option);

}  // namespace ravik
