#include "schema/document_types.h"

#include "schema/table_lists.h"

namespace ravik {
namespace {

using namespace typydokl;

Record type(const QString& code, const QString& above, const char* name, const char* account = "") {
    return {{key, code + '_'},
            {parent, above + '_'},
            {typobratu, code},
            {pop_obratu, name},
            {ucet, account}};
}

}  // namespace

namespace typydokl {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      dabacis::with_numbering({key, parent, typobratu, pop_obratu, ucet}),
                      {{"typobratu", "typobratu", TagKind::Primary},
                       {"key", "key"},
                       {"parent", "parent"}}},
        .caption = "Typy dokladov",
        .module = Module::Shared,
        .is_code_table = true,
        .starting_rows = {type("PK", "0", "Pokladničný doklad", "211"),
                          type("ID", "0", "Interný doklad"), type("UV", "0", "Úvery", "211"),
                          type("VU", "0", "Výpisy z účtu", "221"),
                          type("OF", "0", "Odberateľská faktúra", "311"),
                          type("DF", "0", "Dodávateľská faktúra", "321"),
                          type("OP", "0", "Vyšlá predfaktúra", "324"),
                          type("DP", "0", "Došlá predfaktúra", "314"),
                          type("IDSP", "ID", "Príjem do skladu"),
                          type("IDSV", "ID", "Výdaj zo skladu"),
                          type("IDSR", "ID", "Prevodka v sklade"), type("IDIM", "ID", "Odpisy HIM"),
                          type("IDMZ", "ID", "Mzdové náklady")},
    };
}
}  // namespace typydokl

void declare_document_types(Catalogue& all) {
    all.tables.push_back(typydokl::declaration());
}

}  // namespace ravik
