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

/// The signed quantities of the stock lines of documents dated from `od` to `do_`, a row for each
/// warehouse a line credits, with the document's kind as that warehouse sees it.
constexpr auto movements_of_period = R"(
    SELECT p.skl_cislo, d.partner, d.stredisko, trim(CASE WHEN d.pr_vyd = 'R' THEN d.csklad
           ELSE d.sklad END) AS sklad, d.rozvoz, CASE WHEN d.pr_vyd = 'R' THEN 'P' ELSE d.pr_vyd
           END AS pr_vyd, d.druh_poh, p.kluc, p.mnozstvo AS q, p.mnozstvo * p.nak_cena AS nc,
           p.mnozstvo * p.pr_cena * (100 - coalesce(p.zlavap, 0)) / 100 AS cena,
           p.mnozstvo * p.pr_cenadph AS cenadph, p.mnozstvo * p.pr_cena AS cenabezzl
      FROM skl_poh p JOIN skl_dokl d ON trim(d.id_dl) = trim(p.id_dl)
     WHERE d.datum BETWEEN od AND do_
       AND (d.pr_vyd IN ('P', 'V') OR (d.pr_vyd = 'R' AND p.pr_vyd = 'V'))
    UNION ALL
    SELECT p.skl_cislo, d.partner, d.stredisko, trim(d.sklad), d.rozvoz, 'V', d.druh_poh, p.kluc,
           p.mnozstvo, p.mnozstvo * p.nak_cena, 0, 0, 0
      FROM skl_poh p JOIN skl_dokl d ON trim(d.id_dl) = trim(p.id_dl)
     WHERE d.datum BETWEEN od AND do_ AND d.pr_vyd = 'R' AND p.pr_vyd = 'V')";

void create_stock_code(Database& company) {
    const int card_width = company.structure("druh_skl").field("skl_cislo").type.width;
    // A stock card's number, as wide as the company's cards have it.
    company.execute(Sql(QString(R"(DO $body$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'nsklcis'
                   AND typnamespace = current_schema()::regnamespace) THEN
        CREATE DOMAIN nsklcis AS varchar(%1);
    END IF;
END $body$)")
                            .arg(card_width)));
    // The movements of a period summed per card, partner, centre, warehouse, delivery mark, kind,
    // movement type and key, into the connection's own table s_sumdrc. There are no stored
    // statistics here, so the flag changes nothing.
    company.execute(
        Sql(QString(R"(CREATE OR REPLACE FUNCTION s_sumdr(od date, do_ date, flag integer)
RETURNS void LANGUAGE plpgsql AS $body$
BEGIN
    DROP TABLE IF EXISTS s_sumdrc;
    CREATE TEMPORARY TABLE s_sumdrc AS
    SELECT m.skl_cislo::varchar(%1) AS skl_cislo, m.partner, m.stredisko, m.sklad::varchar(3) AS sklad,
           m.rozvoz, m.pr_vyd::varchar(1) AS pr_vyd, m.druh_poh, m.kluc, ''::varchar(3) AS kasa,
           sum(CASE WHEN m.pr_vyd = 'P' THEN m.q ELSE 0 END)::numeric(15, 3) AS prijem,
           sum(CASE WHEN m.pr_vyd = 'V' THEN m.q ELSE 0 END)::numeric(15, 3) AS vydaj,
           sum(CASE WHEN m.pr_vyd = 'V' THEN m.nc ELSE 0 END)::numeric(15, 2) AS spotreba,
           0::numeric(15, 3) AS zvydaj, 0::numeric(15, 2) AS zhodnota,
           count(*)::numeric(10, 0) AS pocetpred, sum(m.cena)::numeric(15, 2) AS cena,
           sum(m.cenadph)::numeric(15, 2) AS cenadph, sum(m.cenabezzl)::numeric(15, 2) AS cenabezzl,
           0::numeric(15, 2) AS cenaakc
      FROM (%2) AS m
     GROUP BY m.skl_cislo, m.partner, m.stredisko, m.sklad, m.rozvoz, m.pr_vyd, m.druh_poh, m.kluc;
END
$body$)")
                .arg(card_width)
                .arg(movements_of_period)));
    company.execute(R"(CREATE OR REPLACE FUNCTION s_sumdr_bezk(od date, do_ date, flag integer)
RETURNS void LANGUAGE sql AS $body$ SELECT s_sumdr(od, do_, 1) $body$)");
    // The stock of each card in each warehouse at a day, by the stock rule over the documents up
    // to that day, valued at the card's average purchase price, into the connection's own table
    // invent. The first argument is not used.
    company.execute(
        Sql(QString(R"(CREATE OR REPLACE FUNCTION s_invent_ncnew(which text, at_day date)
RETURNS void LANGUAGE plpgsql AS $body$
BEGIN
    DROP TABLE IF EXISTS invent;
    CREATE TEMPORARY TABLE invent AS
    SELECT m.skl_cislo::varchar(%1) AS skl_cislo, m.sklad::varchar(3) AS sklad,
           sum(CASE WHEN m.pr_vyd = 'V' THEN -m.q ELSE m.q END)::numeric(15, 3) AS mnozstvo,
           coalesce(max(c.prie_ncena), 0)::numeric(15, 2) AS nak_cena, at_day AS datum
      FROM (%2) AS m LEFT JOIN druh_skl c ON c.skl_cislo = m.skl_cislo
     GROUP BY m.skl_cislo, m.sklad;
END
$body$)")
                .arg(card_width)
                .arg(QString(movements_of_period).replace("BETWEEN od AND do_", "<= at_day"))));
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
    create_stock_code(company);
}

QString without_diacritics(const Database& company, const QString& expression) {
    return (is_postgres(company) ? "removediacritics(" : "dbo.RemoveDiacritics(") + expression +
           ")";
}

}  // namespace ravik
