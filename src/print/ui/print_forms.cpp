/*
 * Puts windows around printing: printer, preview and file dialogs in `WindowDevices`, pickers in
 * `WindowPrinting`, and registry names under which other code opens them. `register_print_forms`
 * stores functions that hold the registry or the printing object by reference, so both have to
 * outlive the registered entries. Those functions read their arguments by position and answer with
 * a `Value`. The QR label entry answers false when the user cancels the count, and the tax form
 * entry when its dialog has nothing to offer.
 */
#include "print/ui/print_forms.h"

#include "print/ui/frm_fdf.h"

#include "frame/form_registry.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "platform/os/process.h"
#include "print/dataexcel.h"
#include "print/fdf_templates.h"
#include "print/qr_labels.h"
#include "print/ui/designer.h"
#include "print/ui/overview.h"
#include "print/ui/preview.h"
#include "print/ui/report_picker.h"
#include "schema/reports.h"
#include "schema/tax_forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QStandardPaths>

namespace ravik {

namespace {

/// The paper sizes that a stored setup names by the printer drivers' numbers.
const std::pair<int, QPageSize::PageSizeId> paper_numbers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3},
    {9, QPageSize::A4},     {11, QPageSize::A5},   {13, QPageSize::B5},
};

// Names are compared without regard to case, and the last matching line wins because the loop does
// not stop. The value is all that follows the first "=", so "DEVICE=a=b" gives "a=b"; a missing
// name gives an empty string.
QString value_in(const QStringList& lines, const QString& name) {
    QString found;
    for (const QString& line : lines)
        if (line.section('=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            found = line.section('=', 1).trimmed();
    return found;
}

QString chosen_file(QWidget* parent, const QString& caption, const QString& suggested,
                    const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

}  // namespace

// False means that the user cancelled the dialog and nothing was printed.
bool WindowDevices::print(const ReportDocument& document, const Printer& chosen) {
    QPrinter printer(QPrinter::HighResolution);
    if (!chosen.name.isEmpty())
        printer.setPrinterName(chosen.name);
    // A printer that is not there leads to the dialog, as an empty name does.
    if (chosen.prompt || chosen.name.isEmpty() || !printer.isValid() ||
        printer.printerName() != chosen.name) {
        // The dialog writes its choice into `printer`, which is then used as it stands.
        QPrintDialog dialog(&printer, parent_);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // A count of 0 or less still prints one copy.
    print_document(document, printer, std::max(1, chosen.copies));
    return true;
}

bool WindowDevices::has_printer(const QString& name) const {
    return !QPrinterInfo::printerInfo(name).isNull();
}

void WindowDevices::preview(const Context& context, const ReportDocument& document,
                            const QString& caption) {
    Preview window(context, document, caption, parent_);
    window.run();
}

void WindowDevices::print_raw(const std::vector<QByteArray>& pieces, const QString& printer) {
    const QString spooler = QStandardPaths::findExecutable("lp");
    if (spooler.isEmpty())
        throw Error("Tlač v textovom režime nie je na tomto počítači dostupná: chýba program lp.");
    // "raw" tells `lp` to pass the bytes on unconverted. Without "-d" it uses its default
    // destination.
    QStringList arguments{"-o", "raw"};
    if (!printer.trimmed().isEmpty())
        arguments << "-d" << printer.trimmed();
    // The pieces are joined so that they go to the spooler as one job, and no other job can print
    // between them.
    QByteArray input;
    for (const QByteArray& piece : pieces)
        input += piece;
    const ProgramResult printed =
        run_program({spooler, arguments}, std::chrono::seconds{30}, input);
    // The text that `lp` wrote to its error output becomes part of the message.
    if (printed.exit_code != 0)
        throw Error("Tlačiareň odmietla tlač v textovom režime: " +
                    QString::fromLocal8Bit(printed.errors).trimmed());
}

// Returns at once. The overview works on its own copy of the rows, so the table may be closed
// while the window is still open.
void WindowDevices::browse(const Context& context, const QString& alias, const QString& condition,
                           const QString& caption) {
    show_overview(context, context.workspace[alias], condition, caption);
}

void WindowDevices::design(const Context& context, const QString& path, const QString& alias) {
    ReportDesigner designer(context, path, alias, parent_);
    designer.run();
}

// An empty file name is a cancelled dialog and exports nothing; a suffix for which `format_of`
// gives no format ends in an `Error`.
void WindowDevices::export_rows(const Context& context, const QString& alias) {
    const QString file = chosen_file(
        parent_, "Export údajov", alias + ".xlsx",
        "Tabuľka XLSX (*.xlsx);;Excel 5.0 (*.xls);;XML (*.xml);;DBF (*.dbf);;CSV (*.csv)");
    if (file.isEmpty())
        return;
    const QString format = format_of(file);
    if (format.isEmpty())
        throw Error("Prípona súboru " + file + " nepatrí žiadnemu formátu exportu.");
    Dataexcel excel(context);
    excel.ctablealias = alias;
    excel.cmenosub = file;
    // "XLSX" is passed on as the type "XLS", and only `lopenexcel` tells it from a plain "XLS";
    // other formats keep their own name.
    excel.ctypexportu = format == "XLSX" ? "XLS" : format;
    excel.lopenexcel = format == "XLSX";
    excel.export_data();
}

// Reads a setup of NAME=value lines into the printer dialog and writes the choice back in the same
// form. No value means that the user cancelled, which a caller has to tell apart from an empty
// setup.
std::optional<QString> WindowDevices::page_setup(const QString& setup) {
    QStringList lines = setup.split('\n', Qt::SkipEmptyParts);
    QPrinter printer(QPrinter::HighResolution);
    if (const QString device = value_in(lines, "DEVICE"); !device.isEmpty())
        printer.setPrinterName(device);
    // A missing or unreadable number becomes 0, which is not in `paper_numbers`, so the printer's
    // own size stays; 9 sets A4.
    const int paper = value_in(lines, "PAPERSIZE").toInt();
    for (const auto& [number, size] : paper_numbers)
        if (number == paper)
            printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(value_in(lines, "ORIENTATION") == "1" ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, parent_);
    dialog.setWindowTitle("Nastavenie stránky");
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The old lines of these three names have to go: the rest is put after the new lines and
    // `value_in` takes the last match, so a leftover would win over the new choice.
    lines.removeIf([](const QString& line) {
        const QString name = line.section('=', 0, 0).trimmed().toUpper();
        return name == "DEVICE" || name == "PAPERSIZE" || name == "ORIENTATION";
    });
    QStringList chosen;
    if (!printer.printerName().isEmpty())
        chosen << "DEVICE=" + printer.printerName();
    // A size outside the table gets no line, so the next reading leaves the size to the printer.
    for (const auto& [number, size] : paper_numbers)
        if (printer.pageLayout().pageSize().id() == size)
            chosen << "PAPERSIZE=" + QString::number(number);
    // Upright is what a setup without the line means.
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        chosen << "ORIENTATION=1";
    // When "PAPERSIZE=9", "ORIENTATION=1" and "COPIES=2" come in and A5 upright is chosen,
    // "PAPERSIZE=11" and "COPIES=2" go out, after the line of the device.
    return (chosen + lines).join('\n');
}

// The base is constructed before `devices_`, so its constructor may keep the devices but not call
// them yet. The two functions below hold `parent`, which has to live as long as they can be
// called.
WindowPrinting::WindowPrinting(QWidget* parent) : Printing(devices_), devices_(parent) {
    choose = [parent](const Context& context, const QString& crepodaba,
                      const QString& kinds) -> std::optional<ReportChoice> {
        ReportPicker picker(context, crepodaba, kinds, parent);
        return picker.run() ? picker.choice() : std::nullopt;
    };
    choose_file = [parent](const QString& suggested) {
        return chosen_file(parent, "Uložiť zostavu do PDF", suggested, "PDF (*.pdf)");
    };
}

void register_print_forms(FormRegistry& registry, Printing& printing) {
    printing.programs = &registry;
    // The QR labels of a logistics shop: a run of new codes, and the sheet of scanner commands.
    registry.add("v_qrstitky", [&printing](const Context& context, const Values&) -> Value {
        bool chosen = false;
        const int count =
            QInputDialog::getInt(QApplication::activeWindow(), translated("QR štítky"),
                                 translated("Počet nových štítkov:"), 10, 1, 1000, 1, &chosen);
        // Cancelling returns before `issue_qr_codes` is reached, so no codes are issued for labels
        // that nobody wanted.
        if (!chosen)
            return false;
        return print_qr_labels(context, printing.devices(), issue_qr_codes(context, count));
    });
    registry.add("v_qrprikazy", [&printing](const Context& context, const Values&) -> Value {
        return print_command_sheet(context, printing.devices());
    });
    registry.add("frm_fdf", [&registry](const Context& context, const Values& arguments) -> Value {
        Frm_fdf dialog(context, registry, argument_text(arguments, 0), argument_text(arguments, 1));
        // The constructor cannot refuse by a result, so `lukonc` has to be checked before `run`.
        if (dialog.lukonc)
            return false;
        dialog.run();
        return dialog.retval;
    });
    // The data program of the sample form: its data table of one return.
    registry.add(fdf_sample_data, [](const Context& context, const Values&) -> Value {
        fill_fdf_sample(context);
        return true;
    });
    registry.add(fdf_list_sample_data, [](const Context& context, const Values&) -> Value {
        fill_fdf_list_sample(context);
        return true;
    });
    // The shared template package: the templates that the installation and `fdf_nacitaj` put
    // into the program's template table.
    registry.add("dpimages", [](const Context& context, const Values&) -> Value {
        // An open table is left in place; `Frm_fdf::open_templates` therefore closes it before it
        // runs this package.
        if (!context.workspace.is_open(fdf_vzory::table))
            context.workspace.open(context.oapp.database_of(Home::Program), fdf_vzory::table);
        return true;
    });
    registry.add("fdf_nacitaj", [](const Context& context, const Values& arguments) -> Value {
        return load_fdf_vzory(context, argument_text(arguments, 0), argument_text(arguments, 1));
    });
    // The arguments are the report catalogue, the reports and the alias of the data, the order in
    // which `Frm_fdf::do_tlac` gives them. The request takes the first two the other way round,
    // and the filter set on the rows goes with them.
    registry.add("e_reposa", [&printing](const Context& context, const Values& arguments) -> Value {
        const QString alias = arguments.size() > 2 ? arguments[2].as<QString>() : QString();
        Cursor& rows = context.workspace[alias];
        printing.e_reposa(context, rows,
                          {arguments.size() > 1 ? arguments[1].as<QString>() : QString(),
                           arguments.empty() ? QString() : arguments[0].as<QString>(),
                           rows.filter(),
                           {}});
        return {};
    });
    registry.add("e_repodesign",
                 [&printing](const Context& context, const Values& arguments) -> Value {
                     Otlac otlac(context, printing.devices());
                     otlac.host.crepodaba =
                         arguments.empty() ? QString("servrepo") : arguments[0].as<QString>();
                     Cursor* catalogue = otlac.catalogue();
                     // A missing catalogue, a missing report name and an unknown report all end in
                     // the same `Error`. The name is trimmed and put in upper case first, so "
                     // rep1 " looks for "REP1".
                     if (!catalogue || arguments.size() < 2 ||
                         !catalogue->find(servrepo::report1 ==
                                          arguments[1].as<QString>().trimmed().toUpper()))
                         throw Error("Zostava nie je v katalógu.");
                     // A third argument of "O" calls `modirepo(false, true)`; another value, or
                     // none, calls `modirepo(true, false)`.
                     const bool plain = arguments.size() > 2 && arguments[2].as<QString>() == "O";
                     otlac.modirepo(!plain, plain);
                     return {};
                 });
    registry.add("e_expexcel",
                 [&printing](const Context& context, const Values& arguments) -> Value {
                     printing.devices().export_rows(
                         context, arguments.empty() ? QString() : arguments[0].as<QString>());
                     return {};
                 });
}

}  // namespace ravik
