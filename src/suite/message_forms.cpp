/*
 * Runs the dialogs for messages between logged-in users and for a text message to a telephone.
 * show_message() presents a received message and can lead on to show_live_logins(), which sends a
 * message, or an order to end work, to one login or to the others at once. send_sms() sends a
 * single text through the port given in the settings. The fields are bound to local variables,
 * which the buttons' handlers read when something is to be sent.
 */
#include "autkom/channels/sms.h"
#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"
#include "hlavna/look.h"
#include "install/login_check.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "schema/frame_tables.h"
#include "suite/suite_forms.h"
#include "suite/suite_windows.h"

namespace ravik {
namespace {

constexpr auto messages_title = "Správy";
constexpr auto sms_title = "Poslať SMS";

Choices kinds_for(const Context& context) {
    // Everyone is offered the plain message; the two kinds that end other people's work are added
    // from the administrator's level up.
    Choices kinds{{"Správa", static_cast<int>(MessageStatus::Show)}};
    if (context.oapp.cpristup >= administrator_level) {
        kinds.push_back({"Ukončiť prácu o chvíľu", static_cast<int>(MessageStatus::CloseSoon)});
        kinds.push_back({"Ukončiť prácu hneď", static_cast<int>(MessageStatus::CloseNow)});
    }
    return kinds;
}

/// Only an administrator may make others end their work.
MessageStatus allowed(const Context& context, int kind) {
    // The choices already hide these kinds from other users, yet the level is tested again at
    // sending, whatever number the field holds.
    const auto status = static_cast<MessageStatus>(kind);
    if (status != MessageStatus::Show && context.oapp.cpristup < administrator_level)
        throw Error("Ukončiť prácu iných môže iba správca.");
    return status;
}

}  // namespace

void show_message(const Context& context, const QString& text, const QString& sender,
                  const QString& /*receiver*/) {
    Frm_dialog form(context, translated("Správa od %1").arg(sender));
    form.setObjectName("e_message");
    // The field is bound to a variable, so the constant text is copied into one that lasts until
    // run() returns.
    QString received = text;
    form.add(
        (new Group)->wide(form.fields().variable("text", received, new Edtbox(6),
                                                 {.label = "Správa", .editable = Editable::Never})),
        1);
    // A message does not say from which login it came, so the answer goes to whoever is chosen.
    form.add_button("Odpovedať", [&] {
        form.accept();
        show_live_logins(context);
    });
    form.add_ok("Zavrieť");
    form.resize(460, 280);
    form.run();
}

void show_live_logins(const Context& caller) {
    if (caller.settings[e_nosprava])
        throw Error("Posielanie správ je vypnuté v nastaveniach prostredia.");
    const DataWorkspace own(caller);
    const Context& context = own;
    // A snapshot in this dialog's own workspace: whoever logs in later is not listed until the
    // dialog is opened again.
    Cursor& logins = context.workspace.create(catalogue().find_table(userlog::table)->structure);
    for (const Record& login : context.oapp.live_logins())
        logins.append(login);
    logins.first();

    Frm_dialog form(context, "Prihlásení používatelia");
    form.setObjectName("e_aktlog");
    auto* grid = new Grdgrid(context, &form);
    grid->vytvorpolia(&logins, grid_columns("username,machine,firma,datcas"));
    QString text;
    int kind = static_cast<int>(MessageStatus::Show);
    Binder& f = form.fields();
    form.add(grid, 1);
    form.add((new Group("Správa"))
                 ->row({f.variable("kind", kind, new Cbocombobox(kinds_for(context)),
                                   {.label = "Druh"})})
                 ->wide(f.variable("text", text, new Edtbox(3, e_usermsg::csprava.type().width),
                                   {.label = "Text"})));
    const auto send = [&](bool to_all) {
        // The form must finish its fields before text and kind are read; if it cannot, nothing is
        // sent.
        if (!form.fields().finish())
            return false;
        // An order to end work may go out without any text, a plain message may not.
        if (text.trimmed().isEmpty() && allowed(context, kind) == MessageStatus::Show) {
            rvmessagebox(context, "Napíšte text správy.", Icon::Warning, messages_title);
            form.fields().focus("text");
            return false;
        }
        const MessageStatus status = allowed(context, kind);
        if (!to_all && !grid->stand_on_current())
            throw Error("Vyberte príjemcu.");
        if (!to_all) {
            context.oapp.sendmessage(status, logins.get(userlog::idlogin), text.trimmed());
            return true;
        }
        // The sender's own login is left out, so an administrator who sends CloseNow to all does
        // not end their own work. The test is by idlogin, so another login of the same user still
        // gets the message.
        for (Cursor& row : logins)
            if (row.get(userlog::idlogin) != context.oapp.idlogin)
                context.oapp.sendmessage(status, row.get(userlog::idlogin), text.trimmed());
        return true;
    };
    form.add_ok("Poslať", [&] { return send(false); });
    form.add_button("Poslať všetkým", [&] {
        if (send(true))
            form.accept();
    });
    form.add_cancel("Zavrieť");
    form.resize(620, 460);
    form.run();
}

void send_sms(const Context& context) {
    QString number, text;
    Frm_dialog form(context, sms_title);
    form.setObjectName(forms::e_sms);
    Binder& f = form.fields();
    form.add((new Group)
                 ->row({f.variable("telefon", number, new Txttextbox(20),
                                   {.label = "Telefónne číslo", .editable = Editable::Always})})
                 ->wide(f.variable("text", text, new Edtbox(4, 160),
                                   {.label = "Text", .editable = Editable::Always})),
             1);
    form.add_ok("Odoslať", [&] {
        // A number counts as missing when e_zruszn() leaves nothing of it. If both fields are
        // missing, the focus goes to the number.
        if (e_zruszn(number).isEmpty() || text.trimmed().isEmpty()) {
            rvmessagebox(context, "Napíšte telefónne číslo a text správy.", Icon::Warning,
                         sms_title);
            form.fields().focus(e_zruszn(number).isEmpty() ? "telefon" : "text");
            return false;
        }
        // The port is made after both fields have been checked. It is declared before sms, which
        // works through it, and so is destroyed after it.
        const auto port = make_system_port(context.settings[e_comporty]);
        Sms sms(context.settings, *port, context.clock, context.dialogs);
        sms.take_settings(context.settings);
        sms.c_telefon = number;
        sms.c_message = text.trimmed();
        // Any result but Sent becomes an error, with the reason added when sms.failure holds one,
        // so the notice below appears after a successful sending alone.
        if (sms.sendtogsm() != SmsResult::Sent)
            throw Error(sms.failure.isEmpty()
                            ? QString("SMS na číslo %1 sa neodoslala.").arg(number.trimmed())
                            : QString("SMS na číslo %1 sa neodoslala: %2")
                                  .arg(number.trimmed(), sms.failure));
        context.dialogs.notice(translated("SMS bola odoslaná."));
        return true;
    });
    form.add_cancel("Zavrieť");
    form.resize(420, 240);
    form.run();
}

}  // namespace ravik
