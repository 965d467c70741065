#pragma once

#include "platform/core/value.h"

namespace ravik {

/// `value` as TRANSFORM() shows it. A picture is a mask, optionally after "@", codes and a blank.
///
/// In the mask of a number, 9 and # are digits, "." is the point, and other characters (such as the
/// blank in "999 999.99") show only between digits or after the last; a number that does not fit
/// gives asterisks. In the mask of a text, ! makes a capital, 9 # A N X take a character as it is,
/// and other characters replace one. "Y" shows a logical as A or N.
///
/// Codes: ! capitals, B to the left, L leading zeros, R the mask's other characters are inserted
/// into a text, T trimmed, Z blank when empty.
QString pictured(const Value& value, const QString& picture);

}  // namespace ravik
