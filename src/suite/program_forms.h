#pragma once

// Every form and order dialog of the desktop program, by the names that rules and data open them
// by.

#include "forms/order_dialogs.h"
#include "frame/form_registry.h"
#include "print/printing.h"

namespace ravik {

/// Each subsystem adds its own forms; a name that nobody adds tells the user so when it is opened.
/// Both lists, and the program's one `printing`, must outlive every window.
void register_program_forms(FormRegistry& registry, OrderDialogs& dialogs, Printing& printing);

}  // namespace ravik
