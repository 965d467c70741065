#include "schema/server_code.h"

#include "platform/store/dialect.h"

namespace ravik {
namespace {

// The letters of Slovak and Czech with their plain forms, in the same order.
constexpr auto accented = "áäčďéěíĺľňóôöŕřšťúůüýžÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ";
constexpr auto plain = "aacdeeillnooorrstuuuyzAACDEEILLNOOORRSTUUUYZ";

bool is_postgres(const Database& company) {
    return company.dialect().family() == Dialect::Family::Postgres;
}

}  // namespace

void create_server_code(Database& company) {
    if (!is_postgres(company))
        return;
    const Dialect& dialect = company.dialect();
    // A text with each letter of the first list put as the same place of the second.
    company.execute(Sql("CREATE OR REPLACE FUNCTION removediacritics(value text) RETURNS text "
                        "LANGUAGE sql IMMUTABLE AS $body$ SELECT translate(value, " +
                        dialect.literal(QString(accented)) + ", " +
                        dialect.literal(QString(plain)) + ") $body$"));
    // The related cards of a card, or of every card for an empty number: the numbers that its
    // e-shop texts list divided by commas or semicolons, each with the card, without blanks and
    // without the card itself. The texts are where the company keeps them, in the notes or, once
    // converted, in a table of their own.
    company.execute(R"(CREATE OR REPLACE FUNCTION s_esh_konv_suvkar(card text)
RETURNS TABLE (skl_cislo text, skl_csuv text) LANGUAGE plpgsql STABLE AS $body$
DECLARE
    source text := 'druh_skl_textesh';
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
               AND table_name = 'druh_skl_pozn' AND column_name = 'suv_karty') THEN
        source := 'druh_skl_pozn';
    END IF;
    RETURN QUERY EXECUTE format(
        'SELECT DISTINCT trim(t.kluc)::text, trim(s.part)::text FROM %I t, '
        'regexp_split_to_table(coalesce(t.suv_karty, ''''), ''[,;]'') AS s(part) '
        'WHERE trim(s.part) <> '''' AND trim(s.part) <> trim(t.kluc) '
        'AND (coalesce(trim($1), '''') = '''' OR trim(t.kluc) = trim($1))', source)
        USING card;
END
$body$)");
}

QString without_diacritics(const Database& company, const QString& expression) {
    return (is_postgres(company) ? "removediacritics(" : "dbo.RemoveDiacritics(") + expression +
           ")";
}

}  // namespace ravik
