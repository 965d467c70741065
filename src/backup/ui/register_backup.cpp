/*
 * Ties each form's name to a function that builds the form, runs it and returns its result as a
 * `Value`, read after `run` has ended.
 */
#include "backup/ui/register_backup.h"

#include "backup/ui/backup_form.h"
#include "backup/ui/dos_form.h"
#include "backup/ui/frm_uzav.h"

namespace ravik {

void register_backup(FormRegistry& forms) {
    forms.add("zalohy", [](const Context& context, const Values&) {
        // Declared before the form and so destroyed after it; `Driven` keeps a reference to its
        // volumes.
        const SystemVolumes volumes;
        BackupForm form(context, volumes);
        form.run();
        return Value(form.has_restored());
    });
    forms.add("prevoddos", [](const Context& context, const Values&) {
        DosForm form(context);
        form.run();
        return Value(form.has_converted());
    });
    forms.add("frm_uzav", [](const Context& context, const Values&) {
        ServiceClosing form(context);
        form.run();
        return Value(form.retval);
    });
}

}  // namespace ravik
