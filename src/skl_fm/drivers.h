#pragma once

// The three drivers of the family, one file each.

#include "skl_fm/fmvaros2000.h"
#include "skl_fm/fmvaros3000.h"
#include "skl_fm/ft4000.h"
