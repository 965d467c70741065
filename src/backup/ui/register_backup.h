#pragma once

#include "frame/form_registry.h"

namespace ravik {

/// Adds "zalohy", the backup form of the open company. It takes no arguments, and answers true
/// when it restored the company's data, so that the caller reloads what it shows.
/// Adds "prevoddos" too, the conversion of the DOS edition's data, which answers likewise.
/// Adds "frm_uzav" too, the closing of the service's period, which answers whether it closed one.
void register_backup(FormRegistry& forms);

}  // namespace ravik
