#pragma once

#include "platform/report/band_filler.h"

namespace ravik {

/// Takes off the top of `band` what fits into `room`, and leaves the rest, moved up. A line of
/// text, a picture and a code stay whole; frames and upright lines are divided. The height of
/// `band` is as before when not even its first line fits.
FilledBand break_band(FilledBand& band, double room);

}  // namespace ravik
