#pragma once

// The tax forms: their templates, and the escapes of the texts written into them.

#include "schema/service_types.h"

namespace ravik {

/// The tax-form templates, one row per form.
namespace fdf_vzory {
using namespace types;
inline constexpr auto table = "fdf_vzory";
/// The form's name in the dialog's list.
inline constexpr Column<QString> nazov{"nazov", text(70), "Názov"};
/// The category whose dialog lists it; also the code of its page-editing forms.
inline constexpr Column<QString> kategoria{"kategoria", text(6), "Kategória"};
/// The code of the page-editing forms, when it differs from the category.
inline constexpr Column<QString> formular{"formular", text(10), "Formulár"};
/// The template's name and key; "_PRINT" marks a form composed from page reports, "_xml" an
/// XML-only form.
inline constexpr Column<QString> vzor{"vzor", text(100), "Vzor"};
/// The program that builds the data tables.
inline constexpr Column<QString> prgstru{"prgstru", text(15), "Program údajov"};
/// Pages of the form.
inline constexpr Column<int> strany{"strany", number(2), "Strany"};
/// The pages offered for editing, by commas; empty: all.
inline constexpr Column<QString> czozstran{"czozstran", text(20), "Strany na úpravu"};
/// Field names derived from the data object are upper-cased.
inline constexpr Column<bool> lciupper{"lciupper", logical, "Veľké mená"};
/// The base alias of the data tables; empty: the data come from the data object.
inline constexpr Column<QString> calias{"calias", text(12), "Alias"};
/// Number of data tables.
inline constexpr Column<int> npocalias{"npocalias", number(2), "Počet tabuliek"};
/// The translation table of field names.
inline constexpr Column<QString> transtable{"transtable", text(20), "Prevodová tabuľka"};
/// The report group of the dialog's print button.
inline constexpr Column<QString> creports{"creports", text(3), "Zostavy"};
/// The function that gives the form's XML text.
inline constexpr Column<QString> xmlprg{"xmlprg", text(14), "Program XML"};
/// The query key under which the eDane client receives the XML file.
inline constexpr Column<QString> edane{"edane", text(14), "eDane"};
/// The first word of the web-start client's open argument.
inline constexpr Column<QString> edanej{"edanej", text(14), "eDane Java"};
/// The FDF template, bytes as the form's publisher made them.
inline constexpr Column<QByteArray> fdffile{"fdffile", blob, "Predloha FDF"};
/// The printable PDF form.
inline constexpr Column<QByteArray> pdffile{"pdffile", blob, "Tlačivo PDF"};
/// Its English version; empty when there is none.
inline constexpr Column<QByteArray> pdffile_en{"pdffile_en", blob, "Tlačivo PDF (EN)"};
/// Its German version; empty when there is none.
inline constexpr Column<QByteArray> pdffile_de{"pdffile_de", blob, "Tlačivo PDF (DE)"};
/// The template of one page entry.
inline constexpr Column<QByteArray> fdfkidpage{"fdfkidpage", blob, "Predloha strany"};
/// The template of one record entry of a page entry.
inline constexpr Column<QByteArray> fdfsubkid{"fdfsubkid", blob, "Predloha záznamu"};
/// Record entries per page entry, 1 to 9; 0 one page entry per record; -1 one unfilled page.
inline constexpr Column<int> nsubkids{"nsubkids", number(2), "Záznamov na stranu"};
}  // namespace fdf_vzory

/// The characters that a text written into a form is escaped by: a backslash and the code.
namespace fdf_code {
using namespace types;
inline constexpr auto table = "fdf_code";
/// The character.
inline constexpr Column<QString> znak{"znak", text(1), "Znak"};
/// Its code, three octal digits of the form's encoding, or the character itself.
inline constexpr Column<QString> kod{"kod", text(3), "Kód"};
}  // namespace fdf_code

}  // namespace ravik
