/*
 * Builds the declarations of the accounting tables and hands them to the catalogue together with
 * the `ucetini` settings. Each helper turns the column constants of one namespace into a table
 * with its tags, caption and module, and `declare_books` calls them all. Tables of a common layout
 * share a helper, so a column added there reaches both of them. No rows are read or written here.
 */
#include "schema/books.h"

#include "schema/accounting.h"
#include "schema/catalogue.h"

namespace ravik {
namespace {

// Serves both `pdennik` and `s_dennik`. The name comes from the caller, because the `table` that
// the using-directive brings in would name the accounting journal for both.
TableDeclaration journal(const char* name, const char* caption, Module module) {
    using namespace pdennik;
    // A document has many lines, so `pdoklad` gets a plain tag and only the line's own `primkey`
    // is the primary one.
    return {
        .structure = {name,
                      {ucet, ma_dat, dal, nazov, suv_ucet, stredisko, zakazka, fauhr, cuhrfa,
                       dev_md, dev_d, mena, primkey, druhobratu, pdoklad, nazov_en, nazov_de,
                       nazov_it},
                      {{"primkey", "primkey", TagKind::Primary}, {"pdoklad", "pdoklad"}}},
        .caption = caption,
        .module = module,
    };
}

TableDeclaration register_of_documents() {
    using namespace doklady;
    return {
        .structure = {table,
                      with_columns({pdoklad, typobratu, zakltyp, datum, faktura, blok}, exchanged),
                      {{"pdoklad", "pdoklad", TagKind::Primary}}},
        .caption = "Doklady",
        .module = Module::Accounting,
    };
}

TableDeclaration cost_centres() {
    using namespace stredis;
    // The widths follow from the tree keys: centre "123" has the key "123_" in four characters and
    // the parent "12_" in three, while centre "1" has the parent "0_".
    return {
        .structure = {table,
                      {stredisko, nazov, key, parent},
                      {{"stredisko", "stredisko", TagKind::Primary}}},
        .caption = "Strediská",
        .module = Module::Accounting,
        .is_code_table = true,
    };
}

TableDeclaration document_images() {
    using namespace doklady_obr;
    // The tag on `kluc` is not primary, since a document may have several pictures.
    return {
        .structure = {table, {kluc, imgbin, origsub, predvolba, typsub, popis}, {{"kluc", "kluc"}}},
        .caption = "Obrázky dokladov",
        .module = Module::Accounting,
    };
}

/// An invoice's details, keyed by its document.
TableDeclaration invoices(const char* name, const Column<QString>& pdoklad,
                          std::span<const ColumnInfo> own, const char* caption) {
    // The document key, the shared details and the table's own columns are joined: for `pdodfakt`
    // 1 + 30 + 3 = 34. The retention columns come from `invoice::details`, so the constants of the
    // same names in `podbfakt` must keep the same types.
    return {
        .structure = {name,
                      with_columns(with_columns({pdoklad}, invoice::details), own),
                      // Not unique: the books of the older edition come without their documents.
                      {{"pdoklad", "pdoklad"}}},
        .caption = caption,
        .module = Module::Accounting,
    };
}

TableDeclaration postings() {
    using namespace predpis;
    // The one table here without a tag: a document's postings are kept together by standing next
    // to each other, so the order of writing matters.
    return {
        .structure = {table,
                      {pdoklad, pr_vyd, suma, ucet, suv_ucet, nazov, primkey, stredisko, zakazka,
                       datum}},
        .caption = "Predpisy na zaúčtovanie",
        .module = Module::Accounting,
    };
}

TableDeclaration vat_records() {
    return {
        .structure = {pdph::table,
                      pdph::fields(),
                      {{"primkey", "primkey", TagKind::Primary}, {"pdoklad", "pdoklad"}}},
        .caption = "Záznamy DPH",
        .module = Module::Accounting,
    };
}

TableDeclaration control_statement() {
    using namespace pdphkv;
    return {
        .structure = {table, {zd, ctk, ctd, mnozstvo, mer_jed, pdoklad}, {{"pdoklad", "pdoklad"}}},
        .caption = "Kontrolný výkaz DPH",
        .module = Module::Accounting,
    };
}

TableDeclaration customer_invoices() {
    using namespace odb_fakt;
    // The tag on `partner` lets the balances find a partner's invoices. `storno` is a date here,
    // but a number in `invoice::details`.
    return {
        .structure = {table,
                      {pdoklad, partner, faktura, doklad, nazov, pnazov, datum, dat_vyst, dat_splat,
                       cena, platba, storno},
                      {{"pdoklad", "pdoklad", TagKind::Primary}, {"partner", "partner"}}},
        .caption = "Odberateľské faktúry",
        .module = Module::Accounting,
    };
}

TableDeclaration supplier_invoices() {
    using namespace dod_fakt;
    // Lacks the `doklad`, `nazov`, `pnazov` and `datum` of the customer table, so code meant for
    // both can't rely on them.
    return {
        .structure = {table,
                      {pdoklad, partner, faktura, dat_vyst, dat_splat, cena, platba, storno},
                      {{"pdoklad", "pdoklad", TagKind::Primary}, {"partner", "partner"}}},
        .caption = "Dodávateľské faktúry",
        .module = Module::Accounting,
    };
}

}  // namespace

// Gives 42 columns: the document, 31 amounts and 10 descriptive ones. The order is that of the
// table, so a new column's place matters.
Fields pdph::fields() {
    Fields all{pdoklad};
    // The amounts are bare names of one type, 14 digits with 2 decimals, so adding a name to
    // `amounts` is enough to add its column.
    for (const char* amount : amounts)
        all.push_back(Field{amount, book_money});
    all.insert(all.end(),
               {f_doklad, f_datum, druh, typ, urc, katdph, kv, loprava, primkey, zahrkoef});
    return all;
}

void declare_books(Catalogue& all) {
    // A table exists for the catalogue only once it is in this list. The stock journal is the one
    // entry that belongs to another module.
    all.tables.insert(
        all.tables.end(),
        {journal(pdennik::table, "Denník", Module::Accounting),
         journal(pdennik::stock_table, "Skladový denník", Module::Stock), register_of_documents(),
         vat_records(), control_statement(), postings(), customer_invoices(), supplier_invoices(),
         document_images(), cost_centres(),
         invoices(podbfakt::table, podbfakt::pdoklad, podbfakt::own, "Vystavené faktúry"),
         invoices(pdodfakt::table, pdodfakt::pdoklad, pdodfakt::own, "Prijaté faktúry")});
    // The accounting module's settings, of which the suite reads these.
    all.settings_files.push_back(
        {.name = "ucetini",
         .caption = "Účtovníctvo",
         .settings = {&u_symeur, &u_symskk, &u_cjazyk, &u_jazyky, &u_cjdefa, &u_kurzro, &u_kstra,
                      &u_kzisk,  &u_zofud,  &u_zofuk,  &u_zdfud,  &u_zdfuk,  &u_dpreu,  &u_dezp1,
                      &u_dezp2,  &u_dedp1,  &u_dedp2,  &u_dezd1,  &u_dezd2,  &u_dedd1,  &u_dedd2,
                      &u_dezt1,  &u_dezt2,  &u_dedt1,  &u_dedt2,  &u_dnn1,   &u_dnv1,   &u_dnn2,
                      &u_dnv2,   &u_dndn1,  &u_dndv1,  &u_dndn2,  &u_dndv2}});
}

}  // namespace ravik
