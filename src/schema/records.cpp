/*
 * Builds the table declarations that saving and numbering rely on. Two fixed tables are appended
 * to the catalogue here, while history and notes declarations are returned to callers, who supply
 * the name and caption.
 */
#include "schema/records.h"

namespace ravik {

Fields with_stamps(Fields fields) {
    using namespace stamps;
    // `fields` is taken by value, so a caller's own list keeps its length; two fields come back as
    // six, stamps last.
    fields.insert(fields.end(), {casvytvor, vytvoril, caszmeny, uzivatel});
    return fields;
}

TableDeclaration history_table(const QString& name, const QString& caption) {
    using namespace history;
    // Saves of one row share its `kluc`, and the index brings them together.
    return {.structure = {name, {datum, username, kluc, zmeny, popis, dovody}, {{"kluc", "kluc"}}},
            .caption = caption};
}

TableDeclaration notes_table(const QString& name, const QString& caption) {
    return {.structure = {name, {notes::kluc, notes::poznamka}, {{"kluc", "kluc"}}},
            .caption = caption};
}

namespace autcisl {
static TableDeclaration declaration() {
    return {
        .structure = {table, {doklad, ine, oth, typobratu, blok, primcislo, datcas}},
        .caption = "Rezervované čísla dokladov",
        .home = Home::CompanyFolder,
        .module = Module::Shared,
    };
}
}  // namespace autcisl

namespace updatetable {
static TableDeclaration declaration() {
    return {
        .structure = {table, {ctable, id_update}},
        .caption = "Posledné uloženia tabuliek",
        .home = Home::CompanyFolder,
        .module = Module::Shared,
    };
}
}  // namespace updatetable

void declare_records(Catalogue& catalogue) {
    // Call once per catalogue: the insert does not look for tables already there.
    catalogue.tables.insert(catalogue.tables.end(),
                            {autcisl::declaration(), updatetable::declaration()});
}

}  // namespace ravik
