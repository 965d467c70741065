/*
 * Prepares a run of the backup engine and handles the marker that describes a finished backup.
 * `Init` sets the working folders, `vytvorzoznamdbf` picks the tables by the options, and
 * `attempt` turns exceptions into a message and false. `zapisoznzal` writes the marker at `cpadr`,
 * and `kontrolazalohy` reads it back before a restore, so `cpadr` must be set before either is
 * called.
 */
#include "backup/zalohy.h"

#include "backup/folders.h"
#include "backup/marker.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "schema/backups.h"
#include "schema/table_lists.h"

namespace ravik {

Zalohy::Zalohy(const Context& context) : context_(context) {
    Init();
}

void Zalohy::Init() {
    cadrdata = context_.oapp.current_folder();
    cadrzdroj = working_folder("TEMP/ZAZAL");
    // `lexport` is read here; setting it after `Init` does not by itself move `cadrzapak`.
    cadrzapak = working_folder(lexport ? "TEMP/EXPPAK" : "TEMP/ZAPAK");
    cadrrozpak = working_folder("TEMP/ODZAL");
    cadrftpin = working_folder("TEMP/FTPIN");
    cadrsave = working_folder("LOG/IMPORT");
    cadrconvdos = working_folder("TEMP/CONVDOS");
    cpasszip = context_[e_zipheslo];
    cdiskety = vldisketa = "1";
    sql_driver = context_.oapp.server_login(context_.oapp, {}).driver;
    // A "zrusnull" setting of type text turns the option on, whatever the text says. Nothing here
    // turns it off again, so a host's own true survives.
    lzrusnull |= context_.settings.find("zrusnull").value_or(Value()).is(Value::Type::Text);
}

QString Zalohy::working_folder(const char* name) const {
    return resolve_path(cadrdata, name);
}

bool Zalohy::is_diskette(const QString& folder) {
    return folder.startsWith("A:", Qt::CaseInsensitive) ||
           folder.startsWith("B:", Qt::CaseInsensitive);
}

// `Told` yields false without a log entry or message. Another `Error` is logged and shown under a
// title chosen by `lzaloha`, and exceptions of other kinds pass through to the caller.
bool Zalohy::attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Told&) {
        return false;
    } catch (const Error& error) {
        log_error(context_.oapp, error.text());
        rvmessagebox(context_, error.text(), Icon::Stop,
                     lzaloha ? "Zálohovanie údajov" : "Obnova údajov zo zálohy");
        return false;
    }
}

void Zalohy::vytvorzoznamdbf() {
    // An empty letter means no choice by module: "E" gives one, "P" is listed as "V", and other
    // values stand as they are.
    const QString letter = ctypapl == "E" ? QString() : ctypapl == "P" ? "V" : ctypapl;
    const QString other_books = context_[druc] == "J" ? "P" : "J";
    const auto is_listed = [&](const Cursor& row) {
        const QString classes = row.get(datazal::trieda);
        if (!letter.isEmpty()) {
            // With a letter, a backup takes each table of that class, and an export just those
            // flagged for it. A restore leaves out the `ciselnik` tables unless `lciselnik` is
            // set.
            return classes.contains(letter) && (lzaloha ? !lexport || row.get(datazal::export_)
                                                        : lciselnik || !row.get(datazal::ciselnik));
        }
        if (!lzaloha && lciselnik)
            return row.get(datazal::ciselnik);
        // Classes "KV" fail here without `luzivatelia`, yet pass above in a backup with the letter
        // "V", where K is not looked at.
        return (luzivatelia || !classes.contains('K')) &&
               !(context_.oapp.lsql && classes.startsWith('M'));
    };
    // The row's condition `podm` is ignored only without a letter, with `luzivatelia` on, and when
    // the run is not a restore with `lciselnik`.
    const bool heeds_conditions = !letter.isEmpty() || !luzivatelia || (!lzaloha && lciselnik);

    datalist.clear();
    const DataWorkspace own(context_);
    for (const Cursor& row : opendbf_copy(own, datazal::table)) {
        // A row is dropped when `druct` names the other kind of books; a blank `druct` suits both.
        if (row.get(datazal::druct) == other_books || !is_listed(row) ||
            (row.get(datazal::lpicture) && !lobrazky))
            continue;
        if (heeds_conditions && !Expression(row.get(datazal::podm)).holds(row.scope()))
            continue;
        datalist.push_back({.alias = row.get(datazal::alias),
                            .aktual = row.get(datazal::aktual),
                            .ciselnik = row.get(datazal::ciselnik),
                            .neobnov = row.get(datazal::neobnov),
                            .primkey = row.get(datazal::primkey) == "PRIMKEY",
                            .kluc = row.get(datazal::kluc),
                            .nkluc = row.get(datazal::nkluc),
                            .nadralias = row.get(datazal::nadralias)});
    }
}

bool Zalohy::kontrolazalohy(bool before_restore) {
    const auto marker = Marker::read(cpadr);
    if (marker && before_restore) {
        // The marker overrides the host's options, and they stay changed even when the restore is
        // refused below. Without a marker the host's values remain.
        lbackup = marker->datbac;
        lcipak = marker->datpak;
        lzip = marker->datzip;
    }
    const QStringList missing =
        marker && before_restore ? marker->missing_beside(cpadr) : QStringList();
    if (!missing.isEmpty()) {
        rvmessagebox(context_,
                     "Záloha vo zvolenom adresári nie je celá, chýba v nej " +
                         missing.mid(0, 5).join(", ") + (missing.size() > 5 ? " a ďalšie" : "") +
                         ".\rObnova údajov sa neuskutočnila.",
                     Icon::Stop, "Kontrola zálohy");
        return false;
    }
    const auto question = question_about(marker, !before_restore ? Purpose::Backup
                                                 : limport       ? Purpose::Import
                                                                 : Purpose::Restore);
    // No question means go on; otherwise any answer but Yes refuses.
    return !question || context_.dialogs.show(*question) == Answer::Yes;
}

void Zalohy::settle_backup_folder() {
    // A blank path and drives A: and B: are left alone.
    if (!cadrzaloha.trimmed().isEmpty() && !is_diskette(cadrzaloha))
        settle_new_set(cadrzaloha, !lzaloha);
}

void Zalohy::zapisoznzal(const QString& diskette, bool more_follow) {
    // Taken once, so that date and time belong to the same moment even around midnight.
    const DateTime now = context_.clock.now();
    // The files beside `cpadr` are listed at this moment, so they must be in place before the
    // call. `datcry` needs both ZIP and a password that is not blank: a password with `lzip` off
    // gives false.
    const Marker marker{.datzal = now.date(),
                        .datcas = now.time().toString("hh:mm:ss"),
                        .datuse = context_.oapp.cusername,
                        .datpak = lcipak,
                        .datzip = lzip,
                        .datcry = lzip && !cpasszip.trimmed().isEmpty(),
                        .datbac = lbackup,
                        .is_export = lexport,
                        .datcdi = diskette,
                        .datnex = more_follow,
                        .files = Marker::files_beside(cpadr)};
    marker.write(cpadr);
}

}  // namespace ravik
