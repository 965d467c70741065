/*
 * Archives a module's data, lets the module close its period and then ends the program. The
 * button's handler checks the period, tests that a local company is free of other users and asks
 * for confirmation before it calls `vypocet`. `akcia` makes the archive and calls `uzavapl` only
 * when that succeeded, and `akcia_after` shuts down after a success. `ServiceClosing` supplies the
 * period as `cmesrok` and records it in the settings.
 */
#include "backup/ui/frm_uzav.h"

#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "frame/tmrapl.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/os/files.h"
#include "platform/store/locks.h"
#include "schema/serviini.h"

#include <QPushButton>

namespace ravik {

Frm_uzav::Frm_uzav(const Context& context, QWidget* parent)
    : Frm_vypocet(context, "Uzávierka", parent),
      O_instal(context.oapp, context.dialogs, context.progress) {
    ccaptionmess = "Uzávierka bola uskutočnená...";
    noznamkoniec = EndNotice::Message;
    lukoncipoakcii = true;
    set_explanation({"Pred spustením uzávierky doporučujeme",
                     "vytvoriť záložné kópie uzatváraných údajov.",
                     "V prípade neúspechu uzávierky (napr.  výpadok prúdu)",
                     "obnovte údaje zo zálohy a vykonajte ju opäť."});
    cmdvypocet->setText(translated("Uzavrieť"));
}

void Frm_uzav::cmdvypocet_click() {
    if (!before_uzav())
        return;
    const Context& own = context();
    if (!own.oapp.lsql) {
        try {
            // The workspace gives up its own use of the table first, so that the test finds other
            // users and not this one. `alone` lasts until the end of the try block: it tests for
            // exclusive use at the start and does not hold it for the run. A server company skips
            // the test.
            own.workspace.close(cdabakont);
            const ExclusiveUse alone(own.database(), cdabakont);
        } catch (const InUse&) {
            rvmessagebox(
                own, "Uzávierka sa nemôže uskutočniť, pretože s údajmi pracujú iní používatelia !",
                Icon::Stop, "Kontrola výhradného prístupu");
            retval = false;
            return;
        }
    }
    const Message confirm{"POZOR !\r\n\r\nIdete uskutočniť operáciu, ktorá je nevratná !!!\r\n"
                          "Ste si skutočne istí, že chcete uzávierku vykonať ?",
                          "Spustenie uzávierky", Icon::Warning, Buttons::YesNo, Answer::No};
    if (rvmessagebox(own, confirm) != Answer::Yes)
        return;
    vypocet();
}

bool Frm_uzav::akcia() {
    const Context& own = context();
    caktpath = own.oapp.caktadr;
    cmenoadr = resolve_path(caktpath, "ARCHIV");
    O_instal.cktoreapl = capl;
    bool archived = false;
    if (own.oapp.lsql) {
        cdatabase = own.oapp.sqldatabaza.trimmed();
        // Here and in the local branch, `capl` must not be empty, as its first letter goes into
        // the archive's name, and `cmesrok` must already be set by `before_uzav`.
        cdatabarc = archive_database(cdatabase, capl.at(0), cmesrok);
        archived = O_instal.instalsql_archive(cdatabarc);
    } else {
        // The common ARCHIV folder has to exist before the period's own folder is made in it;
        // `cmenoadr` then changes from the one to the other.
        make_folder(cmenoadr);
        cmenoadr = archive_folder(caktpath, capl.at(0), cmesrok);
        archived = O_instal.instaluj_archive(cmenoadr);
    }
    // Without an archive the run stops before `uzavapl`, so the module has closed nothing yet.
    if (!archived) {
        if (!O_instal.text_chyby.isEmpty())
            log_error(own.oapp, O_instal.text_chyby);
        rvmessagebox(own, "Chyba pri vytváraní archívu, uzávierka bude prerušená...", Icon::Stop,
                     "Uzávierka");
        return false;
    }
    return uzavapl();
}

void Frm_uzav::akcia_after() {
    if (!retval)
        return;
    rvmessagebox(context(),
                 ccaptionmess +
                     "\r\nZ dôvodu bezpečného uloženia údajov bude aplikácia bude ukončená...",
                 Icon::Information, ccaptionmess);
    // The user has just read the result, so the end notice that the constructor asked for is
    // turned off.
    noznamkoniec = EndNotice::None;
    rvshutdown(context().oapp);
}

// Proposes the current month by the context's clock. Both fields stay editable, so `before_uzav`
// checks what was typed.
ServiceClosing::ServiceClosing(const Context& context, QWidget* parent)
    : Frm_uzav(context, parent) {
    capl = "V";
    const QDate today = context.clock.now().date();
    month = today.month();
    year = today.year();
    Binder& f = fields();
    auto* group = new Group("Uzatvárané obdobie");
    group->row({f.variable("txtmesiac", month, new Txtcislo(types::number(2)),
                           {.label = "Mesiac", .editable = Editable::Always}),
                f.variable("txtrok", year, new Txtcislo(types::number(4)),
                           {.label = "Rok", .editable = Editable::Always})});
    add(group);
}

bool ServiceClosing::before_uzav() {
    if (month < 1 || month > 12 || year < 2000 || year > 2099) {
        dialogs().stop("Zadajte mesiac od 1 do 12 a rok od 2000 do 2099.", "Uzávierka");
        return false;
    }
    // Two digits of the year and two of the month, padded with zeros: March 2026 gives "2603". The
    // range check above keeps this unambiguous, since 1926 would give the same text.
    cmesrok = QString("%1%2").arg(year % 100, 2, 10, QChar('0')).arg(month, 2, 10, QChar('0'));
    return true;
}

bool ServiceClosing::uzavapl() {
    Startapp& oapp = context().oapp;
    const SettingsDeclaration& file = *catalogue().find_settings_file(serviini);
    // The file is read, changed in one setting and written back, so its other settings survive.
    // The running program's settings get the same value, so that both agree.
    Settings kept = oapp.read_settings(file);
    kept.set(v_uzavobd, cmesrok);
    oapp.write_settings(file, kept);
    oapp.settings.set(v_uzavobd, cmesrok);
    return true;
}

}  // namespace ravik
