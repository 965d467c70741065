#pragma once

#include "frame/context.h"

namespace ravik {

class Cursor;

/// Shows a copy of the rows of `source` that meet `condition`, which nobody can change there, in
/// a window of its own. The window stays open after the form that opened it has closed, and is
/// released when the user closes it.
void show_overview(const Context& context, Cursor& source, const QString& condition,
                   const QString& caption);

}  // namespace ravik
