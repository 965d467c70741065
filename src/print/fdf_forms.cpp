/*
 * Reads rows of the open `fdf_vzory` table into plain `FdfForm` records and sets up an `ExportFdf`
 * writer from one of them, or from a bare template name. The folder functions only work out paths
 * and create nothing on disk. The two sample fillers put small tables with fixed names into the
 * context's workspace, where a table that is already open is left alone.
 */
#include "print/fdf_forms.h"

#include "schema/tax_forms.h"

#include <QDir>

namespace ravik {

// Moves the workspace's own cursor, which a completed walk leaves at the end of the table.
std::vector<FdfForm> fdf_forms(Workspace& workspace, const QString& category) {
    std::vector<FdfForm> forms;
    try {
        Cursor* table = workspace.find(fdf_vzory::table);
        if (table)
            table->first();
        for (; table && !table->at_end(); table->next()) {
            const auto text = [&](const Column<QString>& column) {
                return table->value(column).as<QString>().trimmed();
            };
            if (text(fdf_vzory::kategoria) != category)
                continue;
            // Filled by position, so the order must follow the declaration of `FdfForm`: twelve
            // strings in a row would swap without a compiler error.
            forms.push_back(
                {text(fdf_vzory::nazov), text(fdf_vzory::kategoria), text(fdf_vzory::formular),
                 text(fdf_vzory::vzor), text(fdf_vzory::prgstru), text(fdf_vzory::czozstran),
                 text(fdf_vzory::calias), text(fdf_vzory::transtable), text(fdf_vzory::creports),
                 text(fdf_vzory::xmlprg), text(fdf_vzory::edane), text(fdf_vzory::edanej),
                 table->value(fdf_vzory::strany).as<Decimal>().to_int(),
                 table->value(fdf_vzory::npocalias).as<Decimal>().to_int(),
                 table->value(fdf_vzory::lciupper).as<bool>()});
        }
    } catch (const Error&) {
        // An error halfway drops the rows already gathered, so the caller gets the whole list or
        // none.
        forms.clear();
    }
    return forms;
}

bool is_report_batch(const QString& vzor) {
    return vzor.contains("_PRINT");
}

void take_pdf_form(ExportFdf& writer, const QString& vzor, const QString& template_folder,
                   const FdfForm* row) {
    // `lfdfvzortable` has to be set before this call, as it decides whether `vzor` stays a name or
    // becomes a path. The PDF's name is derived from the result: "vzor-c.fdf" gives
    // "vzor-print.pdf".
    writer.fdf_vzor = writer.lfdfvzortable ? vzor : QDir(template_folder).filePath(vzor);
    writer.fdf_print = printable_pdf_of(writer.fdf_vzor);
    writer.lupper = false;
    // Without a row the writer keeps the translation table, alias and `cspvytv` it already had;
    // only `lupper` has been reset.
    if (!row)
        return;
    writer.transtable = row->transtable;
    if (!row->calias.isEmpty()) {
        writer.calias = row->calias;
        writer.npoctables = row->npocalias;
        writer.cspvytv = "A";
    } else {
        writer.cspvytv = "O";
    }
    if (row->lciupper)
        writer.lupper = true;
}

QString fdf_export_folder(FdfFormat format, bool report_batch, const QString& company_folder) {
    // `report_batch` matters for the PDF format alone.
    if (format == FdfFormat::Pdf)
        return report_batch ? QDir(company_folder).filePath("DU_TLACIVA") : fdf_temporary_folder();
    return QDir(company_folder).filePath("DU_XML");
}

QString fdf_temporary_folder() {
    return QDir(QDir::tempPath()).filePath("RAVIK_PDF");
}

void fill_fdf_sample(const Context& context) {
    using namespace types;
    if (context.workspace.is_open("vzor"))
        return;
    Cursor& rows = context.workspace.create(Table{"vzor",
                                                  {{"meno", text(40)},
                                                   {"datum", text(10)},
                                                   {"r1", number(12, 2)},
                                                   {"r10z", text(1)},
                                                   {"r10", number(12, 2)},
                                                   {"platca", text(1)}},
                                                  {}});
    // `r10z` is given no value here. The literals must stay parseable, because the parsed results
    // are dereferenced unchecked.
    rows.append({{"meno", QString("Servis Žilina s.r.o.")},
                 {"datum", QString("31.12.2026")},
                 {"r1", *Decimal::parse(u"1250.50")},
                 {"r10", *Decimal::parse(u"-300")},
                 {"platca", QString("X")}});
}

void fill_fdf_list_sample(const Context& context) {
    using namespace types;
    if (context.workspace.is_open("zoznam"))
        return;
    Cursor& rows = context.workspace.create(
        Table{"zoznam", {{"firma", text(40)}, {"nazov", text(40)}, {"suma", number(12, 2)}}, {}});
    for (const auto& [nazov, suma] : {std::pair{"Výmena displeja", u"85.00"},
                                      {"Čistenie ventilátora", u"12.50"},
                                      {"Diagnostika", u"15.00"}})
        rows.append({{"firma", QString("Servis Žilina s.r.o.")},
                     {"nazov", QString(nazov)},
                     {"suma", *Decimal::parse(suma)}});
}

}  // namespace ravik
