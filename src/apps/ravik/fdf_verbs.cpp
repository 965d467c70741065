#include "apps/ravik/verb.h"
#include "frame/form_registry.h"
#include "platform/os/files.h"
#include "print/export_fdf.h"
#include "print/fdf_templates.h"
#include "print/ui/print_forms.h"
#include "schema/tax_forms.h"

#include <QDir>
#include <QFileInfo>

namespace ravik {
namespace {

/// The form's data program builds its data, and the writer fills the template from it.
bool fdf(const Call& call) {
    const Context& context = call.oapp.context();
    const QString form = call.arguments["FORM"].trimmed();
    const QString file = call.arguments["FILE"];
    Cursor& rows =
        context.workspace.open(context.oapp.database_of(Home::Program), fdf_vzory::table);
    if (!rows.find(compare("vzor", Comparison::Equal, form)))
        throw Error("Výkaz " + form + " nie je medzi predlohami.");
    const auto text = [&](const Column<QString>& column) {
        return rows.value(column).as<QString>().trimmed();
    };
    FormRegistry registry;
    register_print_forms(registry);
    ExportFdf writer(context);
    writer.registry = &registry;
    writer.lfdfvzortable = true;
    writer.lspustiacrobat = false;
    writer.fdf_vzor = form;
    writer.transtable = text(fdf_vzory::transtable);
    writer.lupper = rows.value(fdf_vzory::lciupper).as<bool>();
    const QString program = text(fdf_vzory::prgstru);
    if (!text(fdf_vzory::calias).isEmpty()) {
        writer.calias = text(fdf_vzory::calias);
        writer.npoctables = rows.value(fdf_vzory::npocalias).as<Decimal>().to_int();
        writer.cspvytv = "A";
    }
    // A form without data tables takes its data from a form of the accounting or payroll module;
    // one that has no data program either, as a form loaded by the user, is written as its
    // template stands, to be filled in the PDF reader.
    if (writer.cspvytv != "A" && !program.isEmpty())
        throw Error(without_data_object(form));
    if (writer.cspvytv != "A")
        writer.ofdf.emplace();
    if (!program.isEmpty())
        registry.open(program, context, {true});
    if (writer.cspvytv == "A" && !context.workspace.is_open(writer.calias))
        throw Error("Výkaz " + form + " nemá pripravené údaje: chýba jeho program údajov.");
    writer.fdf_subor = file;
    writer.fdf_print = QFileInfo(file).dir().filePath(printable_pdf_of(form));
    if (call.arguments.has("--files")) {
        // The template is a file of the program's template folder, and names its printable PDF
        // lying there.
        writer.lfdfvzortable = false;
        writer.fdf_vzor = QDir(call.oapp.program_folder()).filePath("DRSR_VZORY/" + form);
        writer.fdf_print = printable_pdf_of(writer.fdf_vzor);
    }
    return writer.fdf_vytvor();
}

/// The official templates, which the user has, into the template table.
bool load(const Call& call) {
    const QString folder = call.arguments["FOLDER"];
    const int loaded = load_fdf_vzory(call.oapp.context(), folder, call.arguments["--category"]);
    print_line(QString("Načítané predlohy: %1").arg(loaded));
    return true;
}

}  // namespace

Verbs fdf_verbs() {
    return {
        {"fdf load", "FOLDER [--category CATEGORY]",
         "Load the tax-form templates of FOLDER, each NAME.fdf with its printable NAME.pdf (and "
         "NAME.page, NAME.record of a form with pages), into the templates of the installation, "
         "in the category of the folder's name or CATEGORY, whose export dialog lists them; "
         "loading a folder again replaces its templates.",
         load},
        {"fdf", "[--company FOLDER] [--files] FORM FILE",
         "Fill the tax form FORM from its data program into the FDF file FILE, with its printable "
         "PDF beside it (a loaded form, which has none, as its template stands); with --files "
         "from the template file FORM of the program's DRSR_VZORY, naming the PDF there.",
         fdf},
    };
}

}  // namespace ravik
