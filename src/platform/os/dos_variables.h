#pragma once

// Files of saved variables as the DOS edition wrote them, which are binary: for each variable a
// head of 32 bytes (its name in 11 bytes ended by a zero byte, its type letter, whose highest bit
// may be set, 4 bytes of no meaning, the width and the decimals, and 14 more bytes of no meaning)
// and then its value: a text of width + 256 × decimals bytes ended by a zero byte, in code page
// 895; a number or a date as 8 bytes of a little-endian double, the date as its Julian day; a
// logical as one byte. A byte 0x1A, or the file's end, ends the list.

#include "platform/core/settings.h"

namespace ravik {

/// Throws `Damaged` for bytes that break that layout.
Settings read_dos_variables(QByteArrayView bytes, const QString& path);

}  // namespace ravik
