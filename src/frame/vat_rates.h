#pragma once

#include "frame/context.h"

namespace ravik {

/// Sets `dph1` and `dph2` to the rates valid on a day, by default today. False, and they stay,
/// when the company has no rates for that day.
bool e_dphset(const Context& context, QDate day = {});

}  // namespace ravik
