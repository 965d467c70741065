#include "schema/books.h"

#include "schema/catalogue.h"

namespace ravik {
namespace {

TableDeclaration journal(const char* name, const char* caption, Module module) {
    using namespace pdennik;
    return {
        .structure = {name,
                      {ucet, ma_dat, dal, nazov, suv_ucet, stredisko, zakazka, fauhr, cuhrfa,
                       dev_md, dev_d, mena, primkey, pdoklad, nazov_en, nazov_de, nazov_it},
                      {{"primkey", "primkey", TagKind::Primary}, {"pdoklad", "pdoklad"}}},
        .caption = caption,
        .module = module,
    };
}

TableDeclaration register_of_documents() {
    using namespace doklady;
    return {
        .structure = {table,
                      {pdoklad, typobratu, zakltyp, datum},
                      {{"pdoklad", "pdoklad", TagKind::Primary}}},
        .caption = "Doklady",
        .module = Module::Accounting,
    };
}

TableDeclaration postings() {
    using namespace predpis;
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

}  // namespace

Fields pdph::fields() {
    Fields all{pdoklad};
    for (const char* amount : amounts)
        all.push_back(Field{amount, book_money});
    all.insert(all.end(), {f_doklad, f_datum, druh, typ, urc, katdph, kv, loprava, primkey});
    return all;
}

void declare_books(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {journal(pdennik::table, "Denník", Module::Accounting),
                       journal(pdennik::stock_table, "Skladový denník", Module::Stock),
                       register_of_documents(), vat_records(), control_statement(), postings()});
}

}  // namespace ravik
