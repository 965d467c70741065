/*
 * Takes a folder's form templates into memory, tests them, and writes them to the template table
 * in one transaction. Each FDF file with a PDF of the same name becomes a Form, and fault_of goes
 * through the Forms before the database is asked for, so a bad template throws while the table is
 * still untouched. The table's key column is measured next. Then the rows are found or added by
 * name through a workspace cursor, whose commit comes before that of the transaction around it.
 */
#include "print/fdf_templates.h"

#include "frame/startapp.h"
#include "platform/core/error.h"
#include "platform/os/files.h"
#include "platform/store/transaction.h"
#include "platform/store/workspace.h"
#include "print/fdf_syntax.h"
#include "schema/tax_forms.h"

#include <QDir>

namespace ravik {

namespace {

struct Form {
    QString name;
    QByteArray fdf, pdf, page, record;
};

/// Why the writer would refuse to fill the form, with the file that it would refuse; empty when
/// it would fill it.
QString fault_of(const Form& form) {
    // Cuts the four characters of ".fdf", so "A.fdf" leads to "A.page". Each message begins with
    // the file's name, because the caller puts the folder's path in front of it.
    const QString base = form.name.chopped(4);
    if (!form.fdf.trimmed().startsWith("%FDF"))
        return form.name + " nie je súbor FDF";
    if (!form.fdf.contains("/T"))
        return form.name + " nemá žiadne polia";
    if (const QString fault = fdf_fault(form.fdf, false); !fault.isEmpty())
        return form.name + " je poškodená (" + fault + ")";
    for (const auto& [entries, extension] :
         {std::pair{&form.page, ".page"}, std::pair{&form.record, ".record"}})
        if (const QString fault = fdf_fault(*entries, true); !fault.isEmpty())
            return base + extension + " je poškodená (" + fault + ")";
    return {};
}

}  // namespace

int load_fdf_vzory(const Context& context, const QString& folder, const QString& category) {
    const QDir files(folder);
    const QString kategoria =
        (category.trimmed().isEmpty() ? files.dirName() : category).trimmed().toUpper();
    if (kategoria.size() > fdf_vzory::kategoria.type().width)
        throw Error(QString("Kategória „%1“ je dlhšia ako %2 znakov; inú dá --category.")
                        .arg(kategoria)
                        .arg(fdf_vzory::kategoria.type().width));
    std::vector<Form> forms;
    for (const QString& name : files.entryList({"*.fdf"}, QDir::Files, QDir::Name)) {
        const QString base = name.chopped(4);
        // A companion that is not there reads as empty bytes, the same as an empty file, so a form
        // with an empty PDF is passed over below like one with none.
        const auto beside = [&](const char* extension) {
            const QString path = files.filePath(base + extension);
            return file_exists(path) ? read_file(path) : QByteArray();
        };
        Form form{name, read_file(files.filePath(name)), beside(".pdf"), beside(".page"),
                  beside(".record")};
        if (!form.pdf.isEmpty())
            forms.push_back(std::move(form));
    }
    if (forms.empty())
        throw Error("V adresári " + folder + " nie je žiadna predloha FDF s tlačivom PDF.");
    // A template that could not be filled is refused now, not when a form is to be filled.
    for (const Form& form : forms)
        if (const QString fault = fault_of(form); !fault.isEmpty())
            throw Error("Predloha " + QDir(folder).filePath(fault) +
                        "; nenačítala sa žiadna predloha adresára.");

    Database& database = context.oapp.database_of(Home::Program);
    // A table of an earlier version would cut the names, and two long ones would then be one.
    const Table installed =
        database.has_table(fdf_vzory::table) ? database.structure(fdf_vzory::table) : Table{};
    // Without the table the structure is empty and the key field is not found, so the load stops
    // here with the same message as for a key column that is too narrow.
    const Field* name = installed.find_field(fdf_vzory::vzor.name());
    if (!name || name->type.width < fdf_vzory::vzor.type().width)
        throw Error("Tabuľka predlôh je zo staršej verzie; najprv ju upraví príkaz „ravik "
                    "installation upgrade“. Nenačítala sa žiadna predloha.");
    Transaction loading(database);
    Workspace workspace(database, context.oapp.scope());
    Cursor& rows = workspace.open(fdf_vzory::table);
    for (const Form& form : forms) {
        // nazov is written for a new row alone, so a title changed since then stays when the
        // folder is loaded again.
        if (!rows.find(compare("vzor", Comparison::Equal, form.name)))
            rows.append({{fdf_vzory::vzor, form.name}, {fdf_vzory::nazov, form.name}});
        rows.set({{fdf_vzory::kategoria, kategoria},
                  {fdf_vzory::fdffile, form.fdf},
                  {fdf_vzory::pdffile, form.pdf},
                  {fdf_vzory::fdfkidpage, form.page},
                  {fdf_vzory::fdfsubkid, form.record}});
    }
    rows.commit();
    loading.commit();
    return int(forms.size());
}

}  // namespace ravik
