#include "schema/records.h"

namespace ravik {

Fields with_stamps(Fields fields) {
    using namespace stamps;
    fields.insert(fields.end(), {casvytvor, vytvoril, caszmeny, uzivatel});
    return fields;
}

TableDeclaration history_table(const QString& name, const QString& caption) {
    using namespace history;
    return {.structure = {name, {datum, username, kluc, zmeny, popis, dovody}, {{"kluc", "kluc"}}},
            .caption = caption};
}

TableDeclaration notes_table(const QString& name, const QString& caption) {
    return {.structure = {name, {notes::kluc, notes::poznamka}, {{"kluc", "kluc"}}},
            .caption = caption};
}

void declare_records(Catalogue& catalogue) {
    using namespace autcisl;
    catalogue.tables.push_back({
        .structure = {autcisl::table, {doklad, ine, oth, typobratu, blok, primcislo, datcas}},
        .caption = "Rezervované čísla dokladov",
        .home = Home::CompanyFolder,
        .module = Module::Shared,
    });
    catalogue.tables.push_back({
        .structure = {updatetable::table, {updatetable::ctable, updatetable::id_update}},
        .caption = "Posledné uloženia tabuliek",
        .home = Home::CompanyFolder,
        .module = Module::Shared,
    });
}

}  // namespace ravik
