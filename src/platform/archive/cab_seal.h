#pragma once

// The CAB format has checksums for data, but none for the names and sizes of files, so a damaged
// list would unpack without a word. Our volumes keep one in the header's area for applications,
// which other readers skip.

#include "platform/os/files.h"

namespace ravik {

/// The area with its sizes, as it follows the fixed part of the header.
QByteArray blank_cab_seal();
/// Fills in the seal of `front`, which is all of a volume before its data.
void seal_cab(QByteArray& front);
/// False for another program's volume, which has no seal.
bool has_broken_cab_seal(const InputFile& volume);

}  // namespace ravik
