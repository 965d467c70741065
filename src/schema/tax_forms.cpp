#include "schema/tax_forms.h"

#include "schema/catalogue.h"

#include <QFile>

namespace ravik {

namespace fdf_vzory {
/// A file of the sample forms that come with the program.
static QByteArray sample(const QString& name) {
    QFile file(":/tax_forms/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Two forms of our own, to try the export with: the tax authorities' forms are loaded by the
/// user.
static Records samples() {
    return {
        {{nazov, "Vzorové tlačivo"},
         {kategoria, "VZOR"},
         {vzor, "vzor-c.fdf"},
         {prgstru, "fdf_vzor_data"},
         {strany, 1},
         {calias, "vzor"},
         {npocalias, 1},
         {fdffile, sample("vzor-c.fdf")},
         {pdffile, sample("vzor-c.pdf")}},
        {{nazov, "Vzorový zoznam so stranami"},
         {kategoria, "VZOR"},
         {vzor, "zoznam-c.fdf"},
         {prgstru, "fdf_zoznam_data"},
         {strany, 2},
         {calias, "zoznam"},
         {npocalias, 1},
         {fdffile, sample("zoznam-c.fdf")},
         {pdffile, sample("zoznam-c.pdf")},
         {fdfkidpage, sample("zoznam-c.page")},
         {fdfsubkid, sample("zoznam-c.record")},
         {nsubkids, 2}},
    };
}

static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {nazov,      kategoria,  formular,  vzor,      prgstru,    strany,
                       czozstran,  lciupper,   calias,    npocalias, transtable, creports,
                       xmlprg,     edane,      edanej,    fdffile,   pdffile,    pdffile_en,
                       pdffile_de, fdfkidpage, fdfsubkid, nsubkids},
                      {{"vzor", "vzor", TagKind::Primary}, {"kategoria", "kategoria"}}},
        .caption = "Predlohy daňových tlačív",
        .home = Home::Program,
        .module = Module::Accounting,
        .starting_rows = samples(),
    };
}
}  // namespace fdf_vzory

namespace fdf_code {
/// A form reads the bytes of its values in PDFDocEncoding: the delimiters of a string are escaped
/// by themselves, the letters by their octal codes there. A value with a character that has no row
/// (č, ť, ľ ...) is written as a Unicode string instead.
static Records rows() {
    const std::pair<const char*, const char*> codes[] = {
        {"(", "("},   {")", ")"},   {"\\", "\\"}, {"á", "341"}, {"ä", "344"}, {"é", "351"},
        {"í", "355"}, {"ó", "363"}, {"ô", "364"}, {"ú", "372"}, {"ý", "375"}, {"Á", "301"},
        {"Ä", "304"}, {"É", "311"}, {"Í", "315"}, {"Ó", "323"}, {"Ô", "324"}, {"Ú", "332"},
        {"Ý", "335"}, {"š", "235"}, {"ž", "236"}, {"Š", "227"}, {"Ž", "231"}, {"ö", "366"},
        {"ü", "374"}, {"Ö", "326"}, {"Ü", "334"}, {"§", "247"}, {"°", "260"}, {"€", "240"},
    };
    Records rows;
    for (const auto& [character, code] : codes)
        rows.push_back({{znak, QString::fromUtf8(character)}, {kod, QString::fromUtf8(code)}});
    return rows;
}

static TableDeclaration declaration() {
    return {
        .structure = {table, {znak, kod}, {}},
        .caption = "Kódy znakov daňových tlačív",
        .home = Home::Program,
        .module = Module::Accounting,
        .is_code_table = true,
        .starting_rows = rows(),
    };
}
}  // namespace fdf_code

void declare_tax_forms(Catalogue& all) {
    all.tables.push_back(fdf_vzory::declaration());
    all.tables.push_back(fdf_code::declaration());
}

}  // namespace ravik
