#pragma once

// The forms of the template table that the tax-form export offers: what each row asks of the
// writer, where each format is written, and the data programs of the sample forms.

#include "print/export_fdf.h"

#include <vector>

namespace ravik {

/// A form's row of the template table `fdf_vzory`, its texts trimmed.
struct FdfForm {
    QString nazov, kategoria, formular, vzor, prgstru, czozstran, calias, transtable, creports,
        xmlprg, edane, edanej;
    int strany = 0, npocalias = 0;
    bool lciupper = false;
};

/// The forms of the category in the open template table, in its order; none when it is not open
/// or cannot be read.
std::vector<FdfForm> fdf_forms(Workspace& workspace, const QString& category);

/// A form whose template name says "_PRINT" is composed from its page reports into one PDF, and
/// not written into the PDF form.
bool is_report_batch(const QString& vzor);

/// Readies the writer for the PDF export of the form `vzor`: its template, by name from the
/// template table or as a file of `template_folder`, the printable PDF beside it, and from the
/// form's row, where there is one, its translation table, its data tables ("A") or else its data
/// object ("O"), and whether its values go in capitals.
void take_pdf_form(ExportFdf& writer, const QString& vzor, const QString& template_folder,
                   const FdfForm* row);

enum class FdfFormat { Pdf, Xml, Edane };
/// Where an export is written: a PDF form into the temporary folder, from which the PDF reader
/// opens it, and a composed one into the company's `DU_TLACIVA`; XML, for eDane too, into its
/// `DU_XML`.
QString fdf_export_folder(FdfFormat format, bool report_batch, const QString& company_folder);
/// The temporary folder of the filled PDF forms.
QString fdf_temporary_folder();

/// The data program of the sample form "vzor-c.fdf": run with true, it builds the data table
/// `vzor` of one return.
inline constexpr auto fdf_sample_data = "fdf_vzor_data";
void fill_fdf_sample(const Context& context);
/// The data program of the sample form with pages "zoznam-c.fdf": it builds the data table
/// `zoznam` of a few records, which fill two pages.
inline constexpr auto fdf_list_sample_data = "fdf_zoznam_data";
void fill_fdf_list_sample(const Context& context);

}  // namespace ravik
