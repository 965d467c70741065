#include "autkom/jobs/row_jobs.h"
#include "autkom/jobs/sms_notices.h"
#include "platform/os/files.h"
#include "platform/serial/system_port.h"
#include "schema/catalogue.h"
#include "schema/channels.h"

namespace ravik {

bool RowJobs::sendgsm(const QString& code) {
    runner.view.describe_job("Odoslanie SMS na GSM bránu...");
    context.dialogs.notice("...");
    const auto port = make_system_port(context.settings[e_comporty]);
    Sms smszak(context.settings, *port, context.clock, context.dialogs);
    if (find_path(folder(), v_gsm_file))
        smszak.take_v_gsm(
            context.oapp.read_settings(*catalogue().find_settings_file(v_gsm_file), folder()));
    else
        context.dialogs.stop("Nenašiel sa konfiguračný súbor pre odosielanie SMS", "Export SMS");
    context.oapp.nacitini("ravikini", false, IniPlace::Machine);
    smszak.take_settings(context.settings);
    if (smszak.ctypgsm.trimmed().isEmpty())
        return idle = true;

    SmsNotices notices(context, smszak);
    notices.cpredloha = "Vaz. zakaznik, Vase zariadenie je opravene a mozete si ho vyzdvihnut.";
    bool found = false;
    bool sent = false;
    if (code == "ZAK") {
        sent = notices.senddavka(found);
        idle = !found;
        if (found)
            runner.end_program();
    } else {
        sent = notices.sendbatch(found);
        idle = !found;
        if (found && runner.start_name().startsWith("VIRUVAV"))
            runner.end_program();
    }
    return sent;
}

}  // namespace ravik
