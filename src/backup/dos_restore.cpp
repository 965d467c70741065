/*
 * Drives a restore, a conversion or a terminal import of DOS data, and starts the export to such a
 * terminal. `kontroladisku` reads the marker and asks the user, `rozpakdos` leaves `cadrzaloha`
 * pointing at the tables to read, and then `obnovadat` or `convert_dos_company` does the work. The
 * steps share the engine's fields, so their order matters: `rozpakdos` refuses until
 * `lpovolobnovu` is set. The free functions at the end set the fields for one task each and run an
 * engine that lives only for that call.
 */
#include "backup/dos_restore.h"

#include "backup/marker.h"

#include "frame/app_facts.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "install/dos_conversion.h"
#include "platform/os/dos_variables.h"
#include "platform/os/files.h"
#include "schema/dos_edition.h"

#include <QFileInfo>

namespace ravik {
namespace {

constexpr auto restore_title = "Obnova dát";

// A value of another type counts as missing: a `datpak` stored as text gives nothing, which
// `kontroladisku` then takes as not packed.
template <class T>
std::optional<T> typed(const Settings& values, const char* name, Value::Type type) {
    const auto value = values.find(name);
    return value && value->is(type) ? std::optional(value->as<T>()) : std::nullopt;
}

}  // namespace

std::optional<DosMarker> DosMarker::read(const QString& path) {
    if (!file_exists(path))
        return std::nullopt;
    const QByteArray bytes = read_file(path);
    // What this edition sends a terminal bears its own marker, and comes back with it.
    if (bytes.trimmed().startsWith('{')) {
        // `datpno` is set here because `kontroladisku` refuses a packed backup whose marker lacks
        // it.
        const auto own = Marker::read(path);
        return DosMarker{.datpak = own->datpak,
                         .datpno = true,
                         .datcdi = own->datcdi,
                         .datnex = own->datnex,
                         .datzal = date_text(own->datzal),
                         .datcas = own->datcas};
    }
    const Settings values = read_dos_variables(bytes, path);
    // The day may be stored as a date or as text, and a missing one becomes empty text, so unlike
    // the flags it never ends up as nothing.
    const auto datzal = values.find("datzal").value_or(Value());
    return DosMarker{
        .datpak = typed<bool>(values, "datpak", Value::Type::Logical),
        .datpno = typed<bool>(values, "datpno", Value::Type::Logical),
        .datcdi = typed<QString>(values, "datcdi", Value::Type::Text),
        .datnex = typed<bool>(values, "datnex", Value::Type::Logical),
        .datzal = datzal.is(Value::Type::Date) ? date_text(datzal.as<QDate>()) : datzal.text(),
        .datcas = values.find("datcas").value_or(Value()).text().trimmed(),
    };
}

// The folder from the settings is only the starting value; `kontroladisku` or a caller may replace
// it.
DosRestore::DosRestore(const Context& context) : Zalohy(context), zdroj(context[e_doszdroj]) {}

// Without a dialog the proposed folder counts as the user's choice, so a host that does not
// override this never cancels.
std::optional<QString> DosRestore::choose_folder(const QString& /*title*/, const QString& start) {
    return start;
}

bool DosRestore::kontroladisku() {
    // Withdrawn first, so that no early return leaves the permission of an earlier run standing
    // for `rozpakdos`.
    lpovolobnovu = false;
    if (lciprevoddat) {
        const auto chosen = choose_folder("Vyberte adresár z dátami", context_[e_doszdroj]);
        if (!chosen)
            return false;
        zdroj = *chosen;
    }
    cidalsia = false;
    std::optional<DosMarker> marker;
    try {
        // A diskette drive is the folder that stands for it.
        marker = DosMarker::read(resolve_path(diskette_path(zdroj), "DATZAL.MEM"));
    } catch (const Error& error) {
        rvmessagebox(context_, error.text(), Icon::Stop, restore_title);
        return false;
    }
    if (!marker) {
        rvmessagebox(context_, "Adresár " + zdroj + "\rsa na zvolenom disku nenachádza.",
                     Icon::Stop, restore_title);
        return false;
    }
    lcipak = marker->datpak.value_or(false);
    // What counts is whether the marker has `datpno` at all, not its value; an unpacked backup
    // passes without it.
    if (!marker->datpno && lcipak) {
        rvmessagebox(context_,
                     "Údaje boli skomprimované staršou verziou programu,\r"
                     "ktoré táto verzia programu už nepodporuje",
                     Icon::Stop, restore_title);
        return false;
    }
    // A marker without a diskette number leaves the engine's own number as it was.
    vldisketa = marker->datcdi.value_or(vldisketa);
    cidalsia = marker->datnex.value_or(false);

    QString when = " dňa " + marker->datzal;
    if (!marker->datcas.isEmpty())
        when += " o " + marker->datcas;
    const QString question =
        "Dáta boli na diskovú jednotku uložené\n" + when + "\r\r" +
        (limport ? "Skutočne ich chcete importovať ?" : "Skutočne ich chcete obnoviť zo zálohy ?");
    // No is the preset answer, and anything but Yes refuses. `limport` changes only the wording.
    lpovolobnovu =
        rvmessagebox(context_, {question, limport ? "Import údajov" : restore_title, Icon::Question,
                                Buttons::YesNo, Answer::No}) == Answer::Yes;
    return lpovolobnovu;
}

bool DosRestore::rozpakdos() {
    if (!lpovolobnovu)
        return false;
    try {
        if (is_diskette(zdroj)) {
            // `prevoddiskiet` runs with the drive as `cadrzaloha`; afterwards the field turns to
            // the folder that holds the copied files.
            cadrzaloha = zdroj;
            ldos = true;  // The diskettes bear the DOS edition's markers.
            media->prevoddiskiet(*this);
            cadrzaloha = cadrrozpak;
        } else {
            vymazodzal();
            // A plain folder is read where it lies, without a copy.
            cadrzaloha = zdroj;
        }
    } catch (const Told&) {
        // Caught ahead of `Error`, this ends the restore with no further message or log entry.
        lpovolobnovu = false;
        return false;
    } catch (const Error& error) {
        lpovolobnovu = false;
        log_error(context_.oapp, error.text());
        rvmessagebox(context_, error.text(), Icon::Stop, restore_title);
        return false;
    }
    return true;
}

bool DosRestore::obnova() {
    if (!kontroladisku() || !rozpakdos())
        return false;
    // Set only once both checks have passed, and before `obnovadat`, which runs on the engine's
    // fields.
    ldos = lciobnovados = true;
    return obnovadat();
}

bool DosRestore::prevod_firmy() {
    if (!kontroladisku() || !rozpakdos())
        return false;
    // Each table that the company took gets its line, as in a restore.
    const auto loaded = [this](const QString& table, qsizetype taken, qsizetype converted) {
        // The name and the counts must be in place before `zmenikonu`, because a host such as
        // `LineHost` puts its line together there.
        context_.progress.describe(table);
        zmentext(QString("%1 z %2").arg(taken).arg(converted));
        zmenikonu(taken == converted ? "ok" : "vykr");
    };
    return convert_dos_company(context_, {.source = cadrzaloha, .on_loaded = loaded});
}

namespace {

/// The engine as `ravik` runs it: each table's line goes to `line`, as its name, its counts and
/// its icon.
class LineHost : public DosRestore {
public:
    LineHost(const Context& context, const QString& folder,
             const std::function<void(const QString&)>& line)
        : DosRestore(context), line_(line) {
        zdroj = folder;
        // Otherwise `kontroladisku` would overwrite `zdroj` with the folder from the settings,
        // which the inherited `choose_folder` returns.
        lciprevoddat = false;
    }
    // Only kept until `zmenikonu` sends the whole line: with the progress text SPOHYBY, 8 rows
    // taken of 10 give "SPOHYBY: 8 z 10 vykr".
    void zmentext(const QString& text) override { text_ = text; }
    void zmenikonu(const QString& icon) override {
        line_(context_.progress.state().text + ": " + text_ + " " + icon);
    }

private:
    // A reference to the caller's function, so the host must not outlive the call that made it.
    const std::function<void(const QString&)>& line_;
    QString text_;
};

// Tells the user about a refusal itself; the callers then return false without building an engine.
bool may_restore(const Context& context) {
    if (context.oapp.cpristup >= administrator_level)
        return true;
    rvmessagebox(context, "Údaje smie obnoviť len správca.", Icon::Stop, restore_title);
    return false;
}

}  // namespace

bool restore_dos_data(const Context& context, const QString& folder,
                      const std::function<void(const QString&)>& line) {
    return may_restore(context) && LineHost(context, folder, line).obnova();
}

bool convert_dos_firm(const Context& context, const QString& folder,
                      const std::function<void(const QString&)>& line) {
    return may_restore(context) && LineHost(context, folder, line).prevod_firmy();
}

bool export_for_dos_terminal(const Context& context, const QString& folder) {
    Zalohy engine(context);
    engine.cadrzaloha = folder;
    engine.ctypapl = "S";
    // Makes `zalohadat` pass each table it writes through `dos_copy`, which gives it the DOS names
    // and column kinds.
    engine.ldos = true;
    return engine.zalohadat();
}

bool import_from_dos_terminal(const Context& context, const QString& folder) {
    class Engine : public DosRestore {
    public:
        using DosRestore::DosRestore;
        /// The received tables are adapted in a copy of their own.
        bool take_from(const QString& folder) {
            try {
                // Checked before `vymazodzal`, so a folder without tables leaves the working
                // folder as it was.
                if (list_files(folder, "*.dbf").isEmpty())
                    throw FileError(QString("V adresári %1 nie je žiadna tabuľka.").arg(folder));
                vymazodzal();
                for (const QString& file : list_files(folder, "*.*"))
                    copy_file(file, resolve_path(cadrrozpak, QFileInfo(file).fileName()));
            } catch (const Error& error) {
                rvmessagebox(context_, error.text(), Icon::Stop, restore_title);
                return false;
            }
            // From here on the conversion works on the copies, which keeps the sender's folder
            // unchanged.
            cadrzaloha = cadrrozpak;
            return obnovadat();
        }
    } engine(context);
    engine.zdroj = folder;
    engine.lciprevoddat = false;
    engine.ctypapl = "S";
    // Must precede `kontroladisku`, whose question depends on `limport`.
    engine.ldos = engine.limport = engine.lvymena = engine.lciselnik = true;
    return engine.kontroladisku() && engine.take_from(folder);
}

}  // namespace ravik
