#pragma once

// The drivers of the family, one file each, and their plugging in for the register's device
// types. A new device adds its header here, its maker and its list of operations.

#include "skl_fm/fmvaros2000.h"
#include "skl_fm/fmvaros3000.h"
#include "skl_fm/ft4000.h"

namespace ravik {

/// The drivers of the family by their device types: "FM2000", "FM3000" and "VAR4000".
std::unique_ptr<FiskZariadenie> make_fmvaros2000(FiskInputs inputs, KeyReader keys = {});
std::unique_ptr<FiskZariadenie> make_fmvaros3000(FiskInputs inputs, KeyReader keys = {});
std::unique_ptr<FiskZariadenie> make_ft4000(FiskInputs inputs, KeyReader keys = {});
/// Serves the three device types from now on; the drivers made read the user's keys from `keys`.
void plug_in_fiscal_modules(KeyReader keys = {});

struct RegisterOperation;
/// What the register's window offers for each of these devices.
std::vector<RegisterOperation> fmvaros2000_operations();
std::vector<RegisterOperation> fmvaros3000_operations();
std::vector<RegisterOperation> ft4000_operations();

}  // namespace ravik
