#pragma once

#include "frame/context.h"

class QWidget;

namespace ravik {

/// Gives a window the place and size that this user left it in; false when none is remembered.
bool restorewindpos(const Context& context, const QString& key, QWidget& window);
/// Remembers the window's place and size for this user, under `key`.
void savewindpos(const Context& context, const QString& key, const QWidget& window);

}  // namespace ravik
