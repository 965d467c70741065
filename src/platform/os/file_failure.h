#pragma once

#include "platform/core/error.h"

#include <cerrno>

namespace ravik {

/// The error of a system call. `action` has "%1" for the path: "Súbor %1 sa nedá čítať".
FileError file_failure(const char* action, const QString& path, int code = errno);

}  // namespace ravik
