/*
 * Registers a form that runs over volumes kept for the program's life and answers whether a
 * restore succeeded.
 */
#include "backup/ui/backup_forms.h"

#include "backup/ui/backup_form.h"

namespace ravik {

void register_backup(FormRegistry& registry) {
    registry.add("zaloha", [](const Context& context, const Values&) {
        static const SystemVolumes volumes;
        BackupForm form(context, volumes);
        form.run();
        return Value(form.has_restored());
    });
}

}  // namespace ravik
