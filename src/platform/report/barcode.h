#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace ravik {

/// Throws `BadValue` unless `name` is code128, code39, ean, i2of5 or qr.
void check_symbology(const QString& name);

/// The dark parts of the code for `text`, within a square of side 1 that the code fills. The quiet
/// zone around it is the layout's to leave. Throws `BadValue` for a text the code cannot hold.
std::vector<QRectF> bars_of(const QString& symbology, const QString& text);

}  // namespace ravik
