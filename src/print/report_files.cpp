/*
 * Settles which layout file a report prints from, and changes such files for printing, language
 * and position. The lookup finds the catalogue's row or falls back to the form's own report;
 * overreport then searches the folders, the store and the built-in layouts, and leaves the path in
 * cskreport and the outcome in lciok. The methods for printer setup, offsets and label texts work
 * on the file that cskreport names, so that search has to come first. A layout from the store is
 * printed from a temporary copy, which remove_temporary_copy deletes.
 */
#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "platform/report/layout.h"
#include "print/otlac.h"

#include "schema/environment.h"
#include <QUuid>

namespace ravik {

namespace {

constexpr auto pd_ok = "pd_ok";  ///< The header's mark of a printer setup that is in order.

// Qt's resource paths begin with ":/". Such files can be read but not written, so the methods that
// change a layout pass them over or refuse them.
bool is_shipped(const QString& path) {
    return path.startsWith(":/");
}

/// A layout built into the program is read as Qt keeps it; any other as a file.
QByteArray bytes_of(const QString& path) {
    if (!is_shipped(path))
        return read_file(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Súbor " + path + " sa nedá čítať.");
    return file.readAll();
}

/// A layout file that this object may change: a file of a folder, not one built into the program.
std::optional<ReportLayout> writable_layout(const QString& path) {
    if (path.isEmpty() || is_shipped(path) || !file_exists(path))
        return std::nullopt;
    return load_layout(path);
}

/// A layout whose printer setup may be stored: nothing for a file that this user may not change.
std::optional<ReportLayout> layout_for_setup(const QString& path) {
    return QFileInfo(path).isWritable() ? writable_layout(path) : std::nullopt;
}

/// Makes `setup` the report's printer setup, in place of the raw setups of the engine that made it.
void store_setup(ReportLayout& layout, const QString& setup) {
    layout.header.expr = setup;
    layout.header.tag.clear();
    layout.header.tag2.clear();
    if (layout.header.user.trimmed().isEmpty())
        layout.header.user = pd_ok;  // A stored offset stays: the marker would lose it.
}

/// The last of the first 50 lines of a printer setup that names the orientation.
std::optional<QString> orientation_line(const QString& setup) {
    std::optional<QString> found;
    const QStringList lines = setup.split('\n');
    for (const QString& line : lines.mid(0, 50))
        if (line.contains("ORIENTATION", Qt::CaseInsensitive))
            found = line.toUpper();
    return found;
}

// A file that is not there counts as done, so callers may pass a companion without checking that
// it exists.
void to_trash(const QString& path) {
    if (!file_exists(path))
        return;
    QFile file(path);
    if (!file.moveToTrash())
        throw FileError("Súbor " + path + " sa nedá presunúť do koša.");
}

}  // namespace

QString Otlac::user_folder() const {
    return resolve_path(context_.oapp.program_folder(), cadrmodirepo);
}

// A file on the search path goes before the built-in layout of the same name, so a report can be
// replaced without a new program.
std::optional<QString> Otlac::plain_file(const QString& name) const {
    if (const auto found = context_.oapp.find_on_path(name))
        return found;
    const QString shipped = shipped_reports + name.toUpper();
    return QFile::exists(shipped) ? std::optional(shipped) : std::nullopt;
}

// The extension comes from cextrepo, so that must suit the report before this is called; lookup
// sets it from the catalogue's row.
std::optional<QString> Otlac::stored_file(const QString& report) const {
    const QString store = resolve_path(context_.oapp.program_folder(), crepoapp);
    return find_path(store, (report + "." + cextrepo).toUpper());
}

void Otlac::take_from_store(const QString& path) {
    // A copy of its own for each print, so that the store may change meanwhile.
    const QString name = QDir::temp().filePath(
        "rvk" + QUuid::createUuid().toString(QUuid::Id128).left(12) + "." + cextrepo);
    copy_file(path, name);
    // The companion differs in the last letter: a copy ending in ".FRX" gets ".FRT", and ".LBX"
    // gets ".LBT". This counts on an extension of three letters.
    ctmprepofrt = name.left(name.size() - 3) + cextrepo.left(2) + "T";
    // Without a companion in the store an empty one is written, so the copy is a pair of files
    // either way.
    if (file_exists(companion_of(path)))
        copy_file(companion_of(path), ctmprepofrt);
    else
        write_file(ctmprepofrt, {});
    // Both name the same file: cskreport is what prints, while a filled ctmpreport says that there
    // is a copy to adapt and later to remove.
    cskreport = ctmpreport = name;
}

void Otlac::remove_temporary_copy() {
    if (ctmpreport.isEmpty())
        return;
    remove_file(ctmpreport);
    remove_file(ctmprepofrt);
    // Empty names mean that there is no copy, which makes a second call harmless.
    ctmpreport.clear();
    ctmprepofrt.clear();
}

void Otlac::show_missing(const QString& name) {
    // Shown as it stands: the name of a file needs no translation.
    if (context_[e_jazyk].trimmed().toUpper() == "EN")
        context_.dialogs.show(
            {"Report file '" + name + "' doesn't exist !", "Print report", Icon::Warning});
    else
        context_.dialogs.show(
            {"Neexistuje výstupná zostava '" + name + "'", "Upozornenie", Icon::Warning});
}

// Report names are joined to folders to make file names, so one that fails the check is reported
// and lciok turned off. An empty name passes.
bool Otlac::is_report_name(const QString& name) {
    if (name.isEmpty() || is_safe_name(name))
        return true;
    context_.dialogs.show(
        {"Názov zostavy „" + name + "“ nesmie obsahovať cestu.", "Tlač zostavy", Icon::Warning});
    lciok = false;
    return false;
}

void Otlac::lookup() {
    if (!is_report_name(host.creport.trimmed()))
        return;
    Cursor* rows = catalogue();
    if (!rows) {
        lciok = false;
        lvytvorprostredie = false;
        return;
    }
    const QString column = variant_column();
    const QString wanted = creport.trimmed().toUpper();
    // The row's name need only begin with the wanted one: "V_PRIJ" matches a row "V_PRIJZAK". An
    // empty wanted name matches whatever row the catalogue stands on.
    const auto matches = [&] {
        return !rows->at_end() &&
               rows->value(column).as<QString>().trimmed().toUpper().startsWith(wanted);
    };
    // The current row is tried first, so a caller that has placed the catalogue on a row keeps it
    // even if an earlier row matches too. Otherwise the first match from the top is taken.
    if (!matches()) {
        rows->first();
        while (!rows->at_end() && !matches())
            rows->next();
    }
    // No row matches, so the form's own report is printed straight from its file, without the
    // catalogue's settings. The store is asked first, if the print uses it, then the search path
    // and the built-in layouts.
    if (rows->at_end()) {
        cselected = calias;
        const QString filter = combined_filter();
        forclause = filter.isEmpty() ? QString() : "FOR " + filter;
        creport = host.creport.trimmed().toUpper();
        const QString file = creport + ".FRX";
        if (ltlactmpreport && stored_file(creport)) {
            take_from_store(*stored_file(creport));
            lciok = true;
        } else if (const auto found = plain_file(file)) {
            cskreport = *found;
            lciok = true;
        } else {
            show_missing(file);
            lciok = false;
        }
        lvytvorprostredie = false;
        return;
    }
    // Set before overreport runs, which builds its file names and its lookups in the store from
    // this extension.
    cextrepo = rows->value("reporttype").as<QString>().trimmed() == "L" ? "LBX" : "FRX";
    creporttype = rows->value("reporttype").as<QString>().trimmed();
    // A catalogue may lack this column; lrpbh9 then keeps the value it had.
    if (rows->structure().find_field("rpbh9"))
        lrpbh9 = rows->value("rpbh9").as<bool>();
    cpopisrepo = rows->value("text").as<QString>().trimmed();
    overreport(true);
}

// With false it starts at the catalogue: lookup finds the row and calls back with true, which does
// the search for the file. Calling with true directly relies on creport and cextrepo being set.
void Otlac::overreport(bool lenkomplet) {
    if (!lenkomplet) {
        lookup();
        return;
    }
    if (!is_report_name(creport.trimmed()))
        return;
    // Stays false on the way out unless a file is found. lpreklad starts as true, meaning that the
    // labels still need translating.
    lciok = false;
    lpreklad = true;
    std::optional<QString> taken;
    bool from_store = false;
    // With creport "V_LIST" and cregion "HU" the file sought is "V_LIST_HU.FRX". The hardware
    // profile's folder goes before the user's, then come the store, the search path and the
    // built-in layouts. Without such a file the search below goes on with the plain name.
    if (!cregion.isEmpty() && cregion.toUpper() != "SK") {
        creport_cj = creport + "_" + cregion.toLower();
        const bool is_label = column("reporttype").as<QString>().trimmed() == "L";
        const QString file = (creport_cj + (is_label ? ".LBX" : ".FRX")).toUpper();
        overmodif(file);
        if (lexisthwrepo)
            taken = find_path(context_.oapp.cdirhwprofil, file);
        else if (lexistmodifrepo)
            taken = find_path(user_folder(), file);
        if (!taken && ltlactmpreport && stored_file(creport_cj)) {
            taken = stored_file(creport_cj);
            creport = creport_cj;
            from_store = true;
        }
        if (!taken)
            taken = plain_file(file);
        // A layout made for the language carries its own texts, so upravfrxtmp must not translate
        // them again.
        if (taken)
            lpreklad = false;
    }
    const QString file = (creport + "." + cextrepo).toUpper();
    if (!taken) {
        overmodif(file);
        if (lexistmodifrepo)
            taken = find_path(user_folder(), file);
        if (!taken && ltlactmpreport && (taken = stored_file(creport)))
            from_store = true;
        if (!taken)
            taken = plain_file(file);
    }
    if (!taken) {
        show_missing(file);
        return;
    }
    // Only a layout from the store is copied. Another is used where it lies, so a later change
    // through cskreport changes that file itself.
    if (from_store)
        take_from_store(*taken);
    else
        cskreport = *taken;
    lciok = true;
    lvytvorprostredie = true;
}

// Sets both flags afresh for one file name, which is why overreport calls it again when it turns
// from the language variant to the plain report. Names are compared whole and without regard to
// case.
void Otlac::overmodif(const QString& ktoryreport) {
    const QString mask = ktoryreport.contains("LBX", Qt::CaseInsensitive) ? "*.LBX" : "*.FRX";
    const auto holds = [&](const QString& folder) {
        for (const QString& path : list_files(folder, mask))
            if (QFileInfo(path).fileName().toUpper() == ktoryreport.toUpper())
                return true;
        return false;
    };
    lexisthwrepo = !context_.oapp.cdirhwprofil.isEmpty() && holds(context_.oapp.cdirhwprofil);
    lexistmodifrepo = holds(user_folder());
}

void Otlac::upravfrx() {
    // A report that this user may not change prints with the setup it has.
    auto layout = layout_for_setup(cskreport);
    if (!layout)
        return;
    // The report keeps its own orientation and takes the rest from the printer. Without one of
    // its own it takes the printer's, which names none here.
    const std::optional<QString> kept = orientation_line(layout->header.expr);
    // With the printer "Laser", a setup of "DEVICE=Old", "ORIENTATION=1" and "COPIES=2" becomes
    // "DEVICE=Laser" and "ORIENTATION=1"; the other lines are dropped.
    QStringList setup;
    if (!cwinprintername.isEmpty())
        setup << "DEVICE=" + cwinprintername;
    if (kept)
        setup << *kept;
    store_setup(*layout, setup.join('\n'));
    try {
        save_layout(*layout, cskreport);
    } catch (const FileError&) {
        // Another user holds it: the print goes on with the setup it has.
    }
}

// Translates only in the temporary copy, so the layout in the store keeps its texts. The printer
// setup comes last and reaches the same file, because cskreport names the copy too.
void Otlac::upravfrxtmp() {
    if (ctmpreport.isEmpty() || !file_exists(ctmpreport))
        return;
    if (context_[e_jazyk].trimmed().toUpper() != "SK" && lpreklad) {
        ReportLayout layout = load_layout(ctmpreport);
        // The quotes count in the length: an empty label is two characters long and is skipped.
        // For "Meno" the quotes are taken off, the bare word is translated, and new quotes are put
        // round the result.
        for (ReportObject* object : layout.objects())
            if (object->objtype == ObjectType::Label && object->expr.trimmed().size() > 2) {
                const QString text = QString(object->expr).remove('"').trimmed();
                object->expr = '"' + lncap(context_.oapp, text).trimmed() + '"';
            }
        save_layout(layout, ctmpreport);
    }
    upravfrx();
}

void Otlac::printerzapdefa() {
    upravfrx();
}

// Here the setup comes from the device's page setup, which starts from the stored one. When it
// gives nothing back, the file stays as it is.
void Otlac::printerzapvyb() {
    auto layout = layout_for_setup(cskreport);
    if (!layout)
        return;
    const std::optional<QString> chosen = devices_.page_setup(layout->header.expr);
    if (!chosen)
        return;
    store_setup(*layout, *chosen);
    save_layout(*layout, cskreport);
}

// With lenorig the plain file itself is edited. Otherwise the work is done on a copy in the user's
// folder, which becomes the user's version only after the designer returns; cimodif starts that
// copy from the user's present version, if there is one.
void Otlac::modirepo(bool cimodif, bool lenorig) {
    aktivujreport(std::nullopt);
    const bool is_label = creporttype == "L";
    const QString file = (creport + (is_label ? ".LBX" : ".FRX")).toUpper();
    const QString folder = user_folder();
    const QString user_copy = resolve_path(folder, file);
    const QString user_companion = companion_of(user_copy);
    std::optional<QString> working;
    if (!lenorig) {
        try {
            make_folder(folder);
        } catch (const FileError&) {
            // Shows as the missing working copy below.
        }
        // An unused name, so that the working copy never takes the place of another user copy.
        QString name = creport + "X";
        // For "V_LIST" it tries V_LISTX, then V_LISTX1, V_LISTX2 and so on. A label's working copy
        // bears FRX too, so these two extensions are the ones to check.
        for (int n = 1; file_exists(resolve_path(folder, name + ".FRX")) ||
                        file_exists(resolve_path(folder, name + ".FRT"));
             ++n)
            name = creport + "X" + QString::number(n);
        const QString copy = resolve_path(folder, (name + ".FRX").toUpper());
        const std::optional<QString> from =
            cimodif && file_exists(user_copy) ? std::optional(user_copy) : plain_file(file);
        if (from && folder_exists(folder)) {
            try {
                // Written from bytes and not copied as a file, because the source may be a layout
                // built into the program.
                write_file(copy, bytes_of(*from));
                working = copy;
                if (const QString companion = companion_of(*from); QFile::exists(companion))
                    write_file(companion_of(copy), bytes_of(companion));
            } catch (const FileError&) {
                // Shows as the missing working copy below.
            }
        }
    } else if (const auto plain = plain_file(file); plain && !is_shipped(*plain)) {
        // A built-in layout cannot be edited in place, so it ends in the message below.
        working = plain;
    }
    if (!working) {
        if (context_[e_jazyk].trimmed().toUpper() == "EN")
            rvmessagebox(context_, {"Report file '" + file + "' doesn't exist !", "Print report",
                                    Icon::Warning});
        else
            rvmessagebox(context_, {"Neexistuje výstupná zostava '" + file + "'", "Upozornenie",
                                    Icon::Warning});
    } else {
        devices_.design(context_, *working, ctlalias);
        if (!lenorig) {
            // An existing user version is replaced only after a question. If the answer is no, the
            // working copy is removed below and the changes go with it.
            const bool stores =
                !file_exists(user_copy) ||
                context_.dialogs.ask("Súbor s upravenou výstupnou zostavou existuje. Prepísať ho ?",
                                     "Upozornenie", Answer::No);
            if (stores) {
                // The old pair leaves first, so that the names are free for the move and the
                // replaced version can still be got back from the trash.
                to_trash(user_copy);
                to_trash(user_companion);
                move_file(*working, user_copy);
                if (file_exists(companion_of(*working)))
                    move_file(companion_of(*working), user_companion);
            }
            remove_file(*working);
            remove_file(companion_of(*working));
        }
    }
    // Closed whether or not a layout was found, and only after the designer, which is given this
    // alias.
    if (!ctlalias.isEmpty())
        context_.workspace.close(ctlalias);
}

// Going back needs no restoring: once the user's version is gone, overreport no longer finds it in
// that folder and searches on. The question defaults to no.
void Otlac::modizrus() {
    aktivujreport(std::nullopt, true);
    const bool is_label = creporttype == "L";
    const QString user_copy =
        resolve_path(user_folder(), (creport + (is_label ? ".LBX" : ".FRX")).toUpper());
    const QString question =
        QStringList{"Nastavením na originál bude upravená zostava nenávratne zrušená !",
                    "V prípade, že chcete upravené zostavy zachovať, doporučujeme zazálohovať",
                    "adresár " + QDir::toNativeSeparators(user_folder()) + ".", "",
                    "Skutočne zrušiť upravenú zostavu ?"}
            .join('\r');
    if (context_.dialogs.show({question, "Zrušenie upravenej zostavy", Icon::Warning,
                               Buttons::YesNo, Answer::No}) != Answer::Yes)
        return;
    to_trash(user_copy);
    to_trash(companion_of(user_copy));
}

// Turns fixed labels into fields that call LN when the report runs: "Meno" in quotes becomes
// LN("Meno"). Labels that already start so are skipped, hence a second run does not wrap them
// twice.
void Otlac::frxln() {
    auto layout = writable_layout(cskreport);
    if (!layout)
        return;
    bool changed = false;
    for (ReportObject* object : layout->objects()) {
        const QString text = object->expr.trimmed();
        if (object->objtype != ObjectType::Label || text.size() <= 1 ||
            text.startsWith("ln(", Qt::CaseInsensitive))
            continue;
        // Line breaks are taken out because the text becomes part of an expression.
        object->expr = "LN(" + QString(text).remove('\r').remove('\n') + ")";
        object->objtype = ObjectType::Field;
        object->width += 300;
        changed = true;
    }
    if (changed)
        save_layout(*layout, cskreport);
}

void Otlac::frxunln() {
    auto layout = writable_layout(cskreport);
    if (!layout)
        return;
    for (ReportObject* object : layout->objects()) {
        const QString text = object->expr.trimmed();
        if (object->objtype != ObjectType::Field || !text.startsWith("ln(", Qt::CaseInsensitive))
            continue;
        // Drops "LN(" in front and the bracket at the end: LN("Meno") has 10 characters, and the 6
        // from the fourth on are the quoted text.
        object->expr = text.mid(3, text.size() - 4);
        // Only a quoted text goes back to being a label and gives up the 300 that frxln added. A
        // field that wrapped another expression stays a field of the same width.
        if (text.mid(3).startsWith('"')) {
            object->objtype = ObjectType::Label;
            object->width -= 300;
        }
    }
    save_layout(*layout, cskreport);
}

// Reads the offsets that the other position methods start from. The header's user holds the
// position before any shift: with "120" there and hpos at 150, norigoffset is 120 and nposunoffset
// 30. When it is empty or just the setup's mark, nothing was shifted and hpos itself is the
// starting position.
void Otlac::hposzistiorig() {
    const ReportLayout layout = load_layout(cskreport);
    const QString user = layout.header.user.trimmed();
    if (user.isEmpty() || user == pd_ok) {
        nposunoffset = 0;
        norigoffset = layout.header.hpos;
    } else {
        norigoffset = user.toInt();
        nposunoffset = layout.header.hpos - norigoffset;
    }
    if (lpovposunvert)
        nposunvert = layout.header.supexpr.trimmed().toInt();
}

// Needs norigoffset as hposzistiorig read it.
void Otlac::hposuprav() {
    auto layout = writable_layout(cskreport);
    if (!layout)
        throw FileError("Zostava " + cskreport + " sa nedá zmeniť.");
    const QString user = layout->header.user.trimmed();
    // The starting position is recorded with the first shift only, so later ones do not add up:
    // from 100, a shift of 20 gives 120, and a later shift of 35 gives 135, not 155.
    if (user.isEmpty() || user == pd_ok)
        layout->header.user = QString::number(norigoffset);
    layout->header.hpos = norigoffset + nposunoffset;
    save_layout(*layout, cskreport);
}

void Otlac::hposreset() {
    auto layout = writable_layout(cskreport);
    if (!layout)
        throw FileError("Zostava " + cskreport + " sa nedá zmeniť.");
    // An empty user marks the report as not shifted, so the next reading takes hpos as the
    // starting position again.
    layout->header.user.clear();
    layout->header.hpos = norigoffset;
    save_layout(*layout, cskreport);
}

void Otlac::vposuprav() {
    auto layout = writable_layout(cskreport);
    if (!layout)
        throw FileError("Zostava " + cskreport + " sa nedá zmeniť.");
    // The fields already stand moved by the stored amount, so only the difference is applied: with
    // 5 stored and 12 wanted they move by 7. An empty supexpr counts as 0.
    layout->shift_fields(nposunvert - layout->header.supexpr.trimmed().toInt());
    // Padded to 8 characters, which the readers trim before they convert it.
    layout->header.supexpr = QString("%1").arg(nposunvert, 8);
    save_layout(*layout, cskreport);
}

}  // namespace ravik
