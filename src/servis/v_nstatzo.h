#pragma once

#include <QString>

namespace ravik {

/// How far a warranty repair has come, as the one digit that `zakazka::nstzak` holds:
///
///     0 not here yet   1 received             2 in work    3 waiting for material
///     4 sent away      5 waiting for an answer   7 finished   8 notified   9 handed over
int v_nstatzo(const QString& state, const QString& status);

}  // namespace ravik
