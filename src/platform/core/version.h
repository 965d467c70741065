#pragma once

#include <QString>

namespace ravik {

/// The version of this build, such as "1.2.0".
QString version();

}  // namespace ravik
