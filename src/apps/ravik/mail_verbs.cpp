/*
 * Downloads a file, shows the text a mail template gives, maintains the Database Mail profile and
 * sends mail. The mail verbs each build their own Rvkmail, fill its public fields and then call
 * one method, which reads those fields; so the fields must be complete before the call. Templates
 * are expanded in one shared helper, used both for showing and for sending. Failures are thrown
 * with the message that the channel object left behind.
 */
#include "apps/ravik/verb.h"
#include "autkom/channels/ftp_internet.h"
#include "autkom/channels/rvkmail.h"
#include "frame/data_workspace.h"
#include "platform/core/text.h"
#include "schema/channels.h"
#include "schema/zakazka.h"

#include <QFileInfo>

namespace ravik {
namespace {

bool download(const Call& call) {
    const Context& context = call.oapp.context();
    Ftp_internet ftp(context.settings, context.dialogs, context.progress);
    // Made absolute against the process's current folder, so the line printed on success names the
    // file in full.
    ftp.lctarget = QFileInfo(call.arguments["FILE"]).absoluteFilePath();
    if (!ftp.http_getfile(call.arguments["URL"]))
        throw Error("Súbor sa nestiahol: " + ftp.cErrorMsg);
    print_line(ftp.lctarget);
    return true;
}

/// Fills `mail` from a template, with the placeholders of the order `number`, if any.
void fill_from_template(const Call& call, Rvkmail& mail, const QString& key,
                        const QString& number) {
    // Holds the order's cursor apart from the caller's workspace. The scope that `data` points to
    // may belong to that cursor, so createtext has to run before this goes out of scope.
    const DataWorkspace own(call.oapp);
    const Context& context = own.context();
    // Without an order number the placeholders are looked up in the workspace's own scope; with
    // one, in the scope of the found order's row.
    const Scope* data = &context.workspace.scope();
    if (!number.isEmpty()) {
        Cursor& order = context.workspace.open(zakazka::table, {.alias = "mymail"});
        if (!order.find(zakazka::zakazka == number))
            throw NotFound("Zákazka " + number + " neexistuje.");
        data = &order.scope();
    }
    mail.cidmailident = key;
    // Emptied first, because an empty message after createtext is the sign of a missing template.
    // A text left here from --text would otherwise pass for the template's.
    mail.cmessage.clear();
    mail.createtext(call.oapp.program_database(), context.database(), *data);
    if (mail.cmessage.isEmpty())
        throw NotFound("Šablóna " + key + " neexistuje alebo nemá text.");
}

bool text(const Call& call) {
    const Context& context = call.oapp.context();
    Rvkmail mail(context.settings, context.dialogs, call.oapp.current_folder());
    fill_from_template(call, mail, call.arguments["TEMPLATE"], call.arguments["--order"]);
    print_line(mail.cmessage);
    return true;
}

bool dbmail_profile(const Call& call) {
    const Context& context = call.oapp.context();
    Rvkmail mail(context.settings, context.dialogs, call.oapp.current_folder());
    // The server and the sender come from the settings in force, so they have to be put in before
    // the profile is created.
    mail.csmtphost = context.settings[e_smsmai];
    mail.csender = context.settings[e_macc];
    if (!mail.createdbmailprofile(context.database()))
        throw Error(mail.cerrormsg);
    return true;
}

bool send(const Call& call) {
    const Context& context = call.oapp.context();
    Rvkmail mail(context.settings, context.dialogs, call.oapp.current_folder());
    mail.crecipient = call.arguments["TO"];
    mail.csubject = call.arguments["SUBJECT"];
    mail.cmessage = call.arguments["--text"];
    // A template replaces the text of --text, since fill_from_template clears the message before
    // filling it. --order has an effect only inside this branch.
    if (call.arguments.has("--template"))
        fill_from_template(call, mail, call.arguments["--template"], call.arguments["--order"]);
    // Comes after the template step, as only then is the message final. With lhtml set the same
    // text is also the HTML body; otherwise the HTML body is empty.
    mail.chtmlstr = mail.lhtml ? mail.cmessage : QString();
    if (call.arguments.has("--attach"))
        mail.cattachment = QFileInfo(call.arguments["--attach"]).absoluteFilePath();
    // The two channels report differently: senddbmail gives a truth value, while send gives a
    // number of which only 1 counts as sent. The comparison binds to send() alone.
    const bool sent =
        call.arguments.has("--dbmail") ? mail.senddbmail(context.database()) : mail.send() == 1;
    if (!sent)
        throw Error("Mail sa neodoslal: " + mail.cerrormsg);
    return true;
}

}  // namespace

Verbs mail_verbs() {
    return {
        {"download", "URL FILE",
         "Fetch one file by HTTP GET; FILE is replaced only by a whole answer with a 2xx status.",
         download},
        {"mail text", "[--company FOLDER] TEMPLATE [--order NUMBER]",
         "Print the mail that a template gives, its placeholders filled from an order.", text},
        {"mail dbmail-profile", "--company FOLDER",
         "Set up the Database Mail profile of the company's SQL Server, or remove it when it is "
         "there.",
         dbmail_profile},
        {"mail send",
         "[--company FOLDER] TO SUBJECT [--text TEXT] [--template TEMPLATE] [--order NUMBER] "
         "[--attach FILE] [--dbmail]",
         "Send a mail by the channel of the settings (e_emcl), or through the server's Database "
         "Mail.",
         send},
    };
}

}  // namespace ravik
