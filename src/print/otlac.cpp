/*
 * Carries a report from preparation to output: `tlac` to a printer device or a PDF, `tlpreview` to
 * a preview, `tlexport` to a file or a mail. Each of them starts with `print_before`, which
 * resolves the layout, and finishes with `print_after`, also when an `Error` was caught in
 * between. Except in text mode, the pages come from `render_report`, which reads the layout and
 * the selected rows. `lciok` links the steps: output is made only while it is true, and a caught
 * error clears it. The devices for a run without people throw `Error`, which those same handlers
 * turn into a message.
 */
#include "print/otlac.h"

#include "autkom/channels/rvkmail.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "print/report_rows.h"
#include "schema/environment.h"

#include <QStandardPaths>
#include <QUuid>

namespace ravik {

namespace {

/// Reports whose stored printer setup a print must leave alone.
constexpr const char* keep_setup[] = {"D_FABATCH", "D_POSTSPR", "H_QRMIEST", "E_QRCODE",
                                      "H_QRKARTA"};

constexpr auto unavailable = " nie je na tomto počítači dostupná.";

}  // namespace

// The default for devices without a page-setup dialog; `NoDevices` does not override it and so
// throws here too.
std::optional<QString> PrintDevices::page_setup(const QString&) {
    throw Error("Nastavenie stránky nie je na tomto počítači dostupné.");
}

// Throwing differs from returning false, which `tlac` takes as the user giving up and passes over
// without a message.
bool NoDevices::print(const ReportDocument&, const Printer&) {
    throw Error(QString("Tlač na tlačiareň") + unavailable);
}
void NoDevices::preview(const Context&, const ReportDocument&, const QString&) {
    throw Error(QString("Náhľad zostavy") + unavailable);
}
void NoDevices::print_raw(const std::vector<QByteArray>&, const QString&) {
    throw Error(QString("Tlač v textovom režime") + unavailable);
}
void NoDevices::browse(const Context&, const QString&, const QString&, const QString&) {
    throw Error(QString("Prehľad údajov") + unavailable);
}
void NoDevices::design(const Context&, const QString&, const QString&) {
    throw Error(QString("Návrhár zostáv") + unavailable);
}
void NoDevices::export_rows(const Context&, const QString&) {
    throw Error(QString("Export údajov") + unavailable);
}

// An empty language also differs from "SK", so it loads the texts and sets `cregion` as well. For
// "SK" `cregion` stays empty.
Otlac::Otlac(const Context& context, PrintDevices& devices) : context_(context), devices_(devices) {
    if (const QString language = context_[e_jazyk].trimmed(); language.toUpper() != "SK") {
        // The report texts that `ln` gives the layouts; without them the texts stay Slovak.
        rvlangini(context_.oapp, language, true);
        cregion = context_[e_region].trimmed();
    }
    // Both settings must match: region SK with currency EUR gives MYREPORTS, while SK with another
    // currency gives USERREPO.
    cadrmodirepo = context_[e_region].trimmed().toUpper() == "SK" &&
                           context_[e_mena].trimmed().toUpper() == "EUR"
                       ? "MYREPORTS"
                       : "USERREPO";
}

Otlac::~Otlac() {
    // Empty parts are skipped, so a list such as "a,,b," closes just a and b, and an empty list
    // closes nothing.
    for (const QString& alias : ccursorzavri.split(',', Qt::SkipEmptyParts))
        context_.workspace.close(alias.trimmed());
}

void Otlac::set_ncopies(int copies) {
    // The flag is set on a change and not cleared here: going from 1 to 3 and back to 1 leaves it
    // true.
    if (copies != ncopies_)
        lzmcopies = true;
    ncopies_ = copies;
}

void Otlac::chybaprint(int error_number) {
    if (error_number != 1957)
        lciprompt = true;
}

// Chart mode returns at once with `lciok` true and resolves no file. `lcitlac` is set first
// because the preparation depends on it.
void Otlac::print_before(const std::optional<QString>& lcmreport) {
    lcitlac = true;
    if (lgraf) {
        lciok = true;
        return;
    }
    if (ldirect) {
        // Without a name the present `creport` is kept; an empty string that is passed does
        // replace it.
        creport = lcmreport.value_or(creport).trimmed();
        overreport(true);
    } else {
        aktivujreport(lcmreport);
    }
    if (lciok) {
        const QString region = context_[e_region].trimmed().toUpper();
        // 5 March 2024 comes out as 2024.03.05 for HU, 05/03/2024 for FR and 05.03.2024 elsewhere.
        // `print_after` puts the default back, so this must be set anew before each rendering.
        date_format = region == "HU" ? "yyyy.MM.dd" : region == "FR" ? "dd/MM/yyyy" : "dd.MM.yyyy";
    }
}

void Otlac::print_after() {
    remove_temporary_copy();
    // In direct mode the host prepared the data, so its cursor stays open.
    if (!ldirect && !ctlalias.isEmpty())
        context_.workspace.close(ctlalias);
    // The old selection returns only if its alias is still open; when its record can no longer be
    // reached, the first row is taken.
    if (Cursor* remembered = context_.workspace.find(cpovalias)) {
        cselected = cpovalias;
        if (!remembered->go_to(npovzaznam))
            remembered->first();
    }
    date_format = "dd.MM.yyyy";
}

ReportDocument Otlac::render_report() {
    const Notice notice(context_.dialogs, "Generovanie zostavy...");
    const ReportLayout layout = layout_of(cskreport);
    // A print cursor that is named but no longer open counts as none, and the selected rows are
    // used.
    const QString alias =
        !ctlalias.isEmpty() && context_.workspace.is_open(ctlalias) ? ctlalias : cselected;
    Cursor* rows = context_.workspace.find(alias);
    if (!rows)
        throw Error("Zostava " + creport + " nemá z čoho tlačiť: alias " + alias +
                    " nie je otvorený.");
    const qint64 kept = rows->record();
    // The guard puts the row position back even when rendering throws. It has to follow the null
    // check, since it uses `rows`.
    const auto back = qScopeGuard([&] { rows->go_to(kept); });
    CursorRows data(*rows, for_condition(), host.texts, rvar);
    RenderOptions options;
    options.date_format = date_format;
    if (const auto pictures = context_.oapp.find_on_path("OBRAZKY"))
        options.picture_folder = *pictures;
    return render(layout, data, options);
}

void Otlac::tlac(const std::optional<QString>& mreport) {
    try {
        print_before(mreport);
        // When the setting exists, it overrides whatever `chybaprint` or the host left in
        // `lciprompt`.
        if (context_.settings.has(e_protaz))
            lciprompt = context_[e_protaz];
        const QString default_printer = context_[e_prdefa];
        if (!lciprompt)
            cwinprintername = default_printer.trimmed();
        // A remote desktop's client drive has no place here: the XPS route writes PDF files into
        // the user's own folder.
        cxpsdir = QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
                      .filePath("xpsprint");
        // The match is case-sensitive. On this route the default printer is taken and the printer
        // dialog is turned off, whatever the setting says.
        lprinttoxps = default_printer.contains("XPS");
        if (lprinttoxps) {
            cwinprintername = default_printer.trimmed();
            try {
                make_folder(cxpsdir);
            } catch (const FileError&) {
                // Ignored: the writing of the file says what is wrong.
            }
            // Eight characters of a fresh UUID give each print its own file name.
            cxpsfile = QDir(cxpsdir).filePath(
                QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + ".pdf");
            lciprompt = false;
        }
        // A part of the name is enough, in any case: "d_fabatch2" matches D_FABATCH. Without a
        // name the earlier value of `lzakazuprfrx` stays.
        if (mreport) {
            const QString upper = mreport->toUpper();
            lzakazuprfrx = std::ranges::any_of(
                keep_setup, [&](const char* name) { return upper.contains(name); });
        }
        if (lciok) {
            const bool is_label = cskreport.contains("LBX", Qt::CaseInsensitive);
            if (ltlacdos) {
                tlacasciidos();
            } else {
                // Through the listener and from the store the print runs on its own copy; a
                // classic print stores the printer in the report itself.
                if (lrpbh9 || ltlactmpreport)
                    upravfrxtmp();
                else if (!lzakazuprfrx)
                    upravfrx();
                // Labels go to the device even on the XPS route, because only reports are written
                // as PDF here.
                if (lprinttoxps && !is_label) {
                    write_pdf(render_report(), cxpsfile, cpopisrepo);
                } else {
                    // Labels through the listener go to the printer without its dialog.
                    const bool prompt = lciprompt && !(lrpbh9 && is_label);
                    // With no prompt, the name "Office" and 0 copies, this gives "Office", no
                    // dialog, 1 copy. An empty name forces the dialog, except for labels through
                    // the listener.
                    const PrintDevices::Printer printer{
                        prompt ? QString() : cwinprintername,
                        prompt || (cwinprintername.isEmpty() && !(lrpbh9 && is_label)),
                        std::max(1, ncopies_)};
                    if (!devices_.print(render_report(), printer))
                        lciok = false;  // The user gave up in the printer dialog.
                }
            }
        }
    } catch (const Error& error) {
        context_.dialogs.stop(error.text(), "Tlač zostavy");
        lciok = false;
    }
    // Stands outside the `try`, so the temporary copy and cursor are cleared up after a failure
    // too.
    print_after();
}

void Otlac::tlpreview(const std::optional<QString>& mreport) {
    try {
        print_before(mreport);
        if (lciok) {
            // The listener translates through the copy; a classic preview turns the labels of
            // the report itself into translated fields.
            if (lrpbh9 || ltlactmpreport)
                upravfrxtmp();
            // The labels must be translated before `render_report` reads the layout file. A
            // variant already in the language has `lpreklad` false and is left as it is.
            if (!lrpbh9 && context_[e_jazyk].trimmed().toUpper() != "SK" && lpreklad)
                frxln();
            devices_.preview(context_, render_report(),
                             "Náhľad [" + cpopisrepo.trimmed().toLower() + "]");
        }
    } catch (const Error& error) {
        context_.dialogs.stop(error.text(), "Náhľad zostavy");
        lciok = false;
    }
    print_after();
}

void Otlac::tlexport(const std::optional<QString>& mreport, const QString& csubor,
                     const QString& cmail) {
    try {
        print_before(mreport);
        if (lciok) {
            if (cformexport.trimmed().toLower() != "e_repoexp")
                throw Error("Formulár " + cformexport + " nie je dostupný.");
            const ReportDocument document = render_report();
            if (cmail.trimmed().isEmpty()) {
                // A missing file name is an error only without a mail address; with one, the file
                // is optional.
                if (csubor.trimmed().isEmpty())
                    throw Error("Nie je zadaný súbor pre export zostavy.");
                write_pdf(document, csubor, cpopisrepo);
            } else {
                // The folder is declared before the mail object and so outlives the sending, which
                // needs the attachment.
                const TemporaryFolder folder;
                const QString name =
                    (cpopisrepo.trimmed().isEmpty() ? creport : cpopisrepo.trimmed()) + ".pdf";
                // A slash in the description would be read as a subfolder: "Súvaha 1/2" becomes
                // "Súvaha 1-2.pdf".
                const QString pdf = path_inside(folder.path(), QString(name).replace('/', '-'));
                write_pdf(document, pdf, cpopisrepo);
                // Copied before sending, so the requested file is there even if the mail then
                // fails.
                if (!csubor.trimmed().isEmpty())
                    copy_file(pdf, csubor);
                Rvkmail mail(context_.settings, context_.dialogs);
                mail.crecipient = cmail.trimmed();
                mail.csubject = (cpredmet.trimmed().isEmpty() ? cpopisrepo : cpredmet).trimmed();
                mail.cmessage = cpopisrepo.trimmed() + " je v prílohe.";
                mail.cattachment = pdf;
                mail.ldirect = true;
                mail.lchilkat = true;
                // Any result but 1 is raised as an `Error`, so a failed mail ends in the same
                // message and false `lciok` as a failed rendering.
                if (mail.send() != 1)
                    throw Error("E-mail na " + cmail.trimmed() +
                                " sa nepodarilo odoslať: " + mail.cerrormsg);
            }
        }
    } catch (const Error& error) {
        context_.dialogs.stop(error.text(), "Export zostavy");
        lciok = false;
    }
    print_after();
}

}  // namespace ravik
