/*
 * Answers what `RAVIK_VERSION` holds, as a `QString`.
 */
#include "platform/core/version.h"

namespace ravik {

QString version() {
    return RAVIK_VERSION;
}

}  // namespace ravik
