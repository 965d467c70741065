/*
 * Fills the registry of forms and the set of order dialogs by calling the subsystems' own
 * registrations one after another. Printing goes to the print and order forms alone, and the order
 * forms also get the dialogs.
 */
#include "suite/program_forms.h"

#include "backup/ui/register_backup.h"
#include "ekasa/ui/register_ekasa.h"
#include "forms/ui/order_forms.h"
#include "frame/ui/about_window.h"
#include "print/ui/print_forms.h"
#include "servis/ui/repair_dialogs.h"
#include "suite/suite_forms.h"

namespace ravik {

void register_program_forms(FormRegistry& registry, OrderDialogs& dialogs, Printing& printing) {
    register_suite(registry);
    register_backup(registry);
    register_print_forms(registry, printing);
    register_repair_dialogs(dialogs);
    register_repair_forms(registry);
    register_ekasa_dialogs(dialogs);
    register_ekasa_forms(registry);
    register_order_forms(registry, dialogs, &printing);
    register_about(registry);
}

}  // namespace ravik
