#pragma once

// `v_kasadet`: the register's own data, kept beside the orders that were taken for it.

#include "frame/context.h"

class QWidget;

namespace ravik {

/// Edits the row of `part_kasy` whose DKP this is: its seal, fiscal memory, premises and dates,
/// among them the day it was deregistered. False when there is no such row, after a message, or
/// when the user cancels.
bool kasadet(const Context& context, const QString& dkp, QWidget* parent = nullptr);

}  // namespace ravik
