/*
 * Builds the SQL text that moves rows between two databases of the same layout; nothing is
 * executed here. A transfer first fills a work table with the keys it chose, and the later
 * statements narrow themselves to those keys through `holds`. The column lists feed `same` and
 * `copy`, which use one list for both the target and the source side. By convention the source has
 * the alias `s` and the target `t`, so the expressions passed in must be written with those names.
 */
#include "sqlproc/head_office_statements.h"

#include "platform/store/dialect.h"

namespace ravik::centrala {
namespace {

// Skipping empty parts makes doubled spaces harmless, but the space that ends a line of a list is
// needed: without it the last name there and the first of the next line would fuse into one.
QStringList words(const char* list) {
    return QString(list).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

// A name in these lists is both written and read, so it must exist under that name on both sides.
// The lists are filled when the program starts, so another file's static initialiser must not rely
// on them.
const QStringList card_columns = words(
    "skl_cislo druh dopl_nazov objcis mer_jed p_ci p_cdi prir_i p_cii p_cdii prir_ii p_ciii "
    "p_cdiii prir_iii stav dan skupina jkpov minstav kluc balenie sklady pripoj pripoj2 nahrada "
    "o_plu kp err optstav pos_dod typkarty praca typprace mzda nievykon vlvyrobok vaha koefkalkmn "
    "mer_jed2 koefmj2 excludecen koefobj textecr neobjednat nekontstav nepouzivat location "
    "kraj_pov id_skvel zakazzlavy doba_spot dph_tp dph_hlad");
const QStringList group_columns =
    words("skupina parent text text_full webcen zakazzlavy obrskup plantrzby exskup imgbin key");
const QStringList picture_group_columns = words("obrskup nazov");
const QStringList promotion_columns =
    words("id_akcia partner popis partskup partret sklad vypredaj dzacakc dkonakc");
const QStringList promotion_price_columns = words("skl_cislo id_akcia p_c p_cd");
const QStringList ean_columns =
    words("skl_cislo ean sizecolor koefmn mer_jed stav popis datum vaha");
const QStringList touch_key_columns =
    words("skskup cissk cistl texttl kodtl farbatl farbapi sklad");
const QStringList customer_columns = words(
    "partner nazov ident meno oddelenie aktitul adresa mesto psc stat statkod pskupina ucet "
    "kod_banky banka telefon telefon2 telefon3 zakaz_tel telefax druh_part ico drc dic formapodn "
    "dan_urad cdu regmiesto regcislo kontakt dlh splatnost penale poszlava katzlava vzdial rozvoz "
    "region alkcolcis spuhrady zakazfa zakaztlzl cenuroven famiesto odbmiesto nevyberat zak_oslov "
    "banky kontakty upres e_mail zakaz_mail zak_mailin zak_drz www kod_www caszmeny datposkont "
    "uzivatel loginpass usetmppass citlac obj_id prgexpobj jazyk_pol jazyk_fa trzba_1 trzba_2 "
    "ppls id_obret id_obz typ_odb typ_fa tlac_kluc tlac_datsp tlac_cena ucet_uhr spzlavy "
    "stat_kont stat_zak lupom lverify part_nahr pforma pocprac krlimit id_excis excis po_nazov "
    "po_meno po_adresa po_mesto po_psc po_stat prgimpobj id_kat");
// Has to stay below `customer_columns`: the lists of one file are initialised from top to bottom,
// and above it the sum would start from an empty list. A name added here must not be in the first
// list already, as an INSERT refuses a column given twice.
const QStringList partner_columns =
    customer_columns +
    words("iban tel_bad zakaz_fax dphosr alkdiscis edi_odb edi_fir zaktlbobj fa_email fa_copies "
          "dl_email dl_copies c_pmpc prgexpdl prgexpfa expdlciel expfaciel impprzdroj typ_fadph "
          "email_send df_typ df_sum df_jed otv_od otv_do datzaktel vip vp vp_body vp_prenos "
          "vp_start icdphstat gps dniobr karta_id karta_ean");
const QStringList document_columns = words(
    "id_dl datum pr_vyd dod_list faktura partner stredisko zakazka obj_cislo druh_poh nak_cena "
    "pr_cena pr_cenadph zlava inykluc sklad csklad kasa rozvoz id_rozvoz hmot kurz mena citlac "
    "zauct export poznamka vytvoril casvytvor caszmeny uzivatel archiv nak_cenad jcd datpovol "
    "reg_urc dod_podm druh_dopr druh_obch lpozn blok");
const QStringList line_columns =
    words("id_dl skl_cislo mnozstvo nak_cena pr_cena pr_cenadph mzda pr_vyd sklad csklad dan kluc "
          "zauct zlavap nak_cenad pr_cenabz rez1 cskl_cislo id_akcia dat_spot");
const QStringList price_line_columns =
    words("id_dl skl_cislo mnozstvo nak_cena nak_cenad pr_vyd sklad csklad kluc");
const QStringList image_columns = words("kluc imgbin popis origsub typsub predvolba");
// `blok` travels with its earlier value, because `cent_uct` sets it to 1 in the source only after
// this copy.
const QStringList book_columns = words(
    "pdoklad doklad datum datumzdpln partner faktura faktdph mena typobratu zakltyp stredisko "
    "zakazka export casvytvor vytvoril caszmeny uzivatel citlac lpozn edoc fadobro blok potvrd "
    "id_batch vystavil");
const QStringList book_image_columns = words("kluc imgbin origsub predvolba typsub popis");
// `primkey` is copied here and in the three lists below it that `cent_uct` uses, because
// `remove_unfinished` recognises copied rows by it.
const QStringList journal_columns =
    words("pdoklad ma_dat dal nazov ucet suv_ucet stredisko zakazka fauhr druhobratu mena dev_md "
          "dev_d primkey");
const QStringList vat_columns = words(
    "pdoklad suma psum5t psum23t psum5d psum23d psum0 pdan5t pdan23t pdan5d pdan23d pvrzahra "
    "zahrkoef vsum5t vsum23t vnad23t vdan5t vdan23t vsumos vyvoz vzahra vzahraos vprpod vpodb23 "
    "vsodb23 vdodb23 f_doklad f_datum urc druh typ primkey katdph p1odbto vsum0k vssv loprava kv");
const QStringList issued_invoice_columns = words(
    "pdoklad cena nazov platba devplatba dat_zarad dat_vyst dat_splat dat_uhrady u_doklad storno "
    "storno_id dansp devizy zapocet sumzapoc z_doklad druh_dod k_symbol v_symbol c_objed c_dlist "
    "penfaktura pendatum penzakaz nedobytna zauct primkey typudajov dan5 dan23 zlava dat_pupom "
    "cis_pupom nazov_en nazov_de nazov_it zadrzne1 zadrzne2 zadrzne3 dat_splz1 dat_splz2 "
    "dat_splz3");
const QStringList received_invoice_columns = words(
    "pdoklad cena platba devizy devplatba dat_vyst dat_splat dat_uhrady dat_prikaz dat_dphfa "
    "u_doklad ucet nazov storno storno_id dat_zarad v_symbol k_symbol zapocet sumzapoc z_doklad "
    "primkey dan5 dan23 dansp nazov_en nazov_de nazov_it zadrzne1 zadrzne2 zadrzne3 dat_splz1 "
    "dat_splz2 dat_splz3");
// `real_ok` stays out: `cent_sendobj` compares a header held by the peer with ours over these
// columns, and the mark would make equal orders differ. `id_obj` must stay in, as the order's
// lines are looked up by it.
const QStringList order_columns =
    words("id_obj obj_cislo partner doklad datum pr_vyd dat_term text poznamka id_objtyp "
          "forma_uhr sp_dopravy dod_miesto dod_podm pr_cena pr_cenadph");
const QStringList order_line_columns =
    words("id_obj skl_cislo objcis druh cena cenasdph mnozstvo dan poznpol");

// "cent_uct" becomes "#cent_uct" or "pg_temp.cent_uct". The schema prefix keeps the DROP from
// reaching a permanent table of the same plain name.
WorkTable::WorkTable(const Database& company, const QString& name)
    : sql_server_(company.dialect().family() == Dialect::Family::SqlServer),
      name_(sql_server_ ? '#' + name : "pg_temp." + name) {}

Sql WorkTable::drop() const {
    return Sql("DROP TABLE IF EXISTS " + name_);
}

// The drop comes first because a temporary table lives as long as its connection, and a second run
// would meet the old one. The prefix is cut off for the CREATE, since TEMPORARY already puts the
// table in that schema.
std::vector<Sql> WorkTable::fill(const Sql& select) const {
    if (!sql_server_)
        return {drop(), "CREATE TEMPORARY TABLE " + name_.mid(QString("pg_temp.").size()) + " AS " +
                            select};
    // SELECT ... INTO names the new table between the columns and their source.
    const QString& text = select.text;
    // The first " FROM " is the one split at, so no column expression may contain one, as a
    // subselect would. "SELECT a FROM t" becomes "SELECT a INTO #w FROM t"; no placeholder is
    // added or moved, so the values still fit.
    const qsizetype from = text.indexOf(" FROM ");
    return {drop(), Sql(text.left(from) + " INTO " + name_ + text.mid(from), select.values)};
}

// Only `key` is quoted here; `expression` goes in as it is and must already be valid SQL.
QString WorkTable::holds(const QString& expression, const QString& key) const {
    return expression + " IN (SELECT " + quoted(key) + " FROM " + name_ + ")";
}

Sql select(const Filled& filled, const Sql& rest) {
    QStringList values;
    for (const auto& [name, value] : filled)
        values << value + " AS " + quoted(name);
    return "SELECT " + values.join(", ") + rest;
}

// `target` takes the alias `t`, so `alias` must be another name. A NULL key equals nothing and
// therefore counts as lacking.
QString lacking(const QString& alias, const QString& target, const QString& key) {
    return "NOT EXISTS (SELECT 1 FROM " + target + " AS t WHERE " + eshop::column("t", key) +
           " = " + eshop::column(alias, key) + ")";
}

// The check against `headers` spares the rows of a document whose header is there by now. It needs
// a `headers` key without NULLs, since NOT IN is never true beside one. With `row_key` "primkey",
// a leftover row numbered 7 goes only if `source` has a row 7 among the chosen documents; with an
// empty `row_key`, `source` is not used.
Sql remove_unfinished(const QString& table, const QString& column, const WorkTable& documents,
                      const QString& key, const QString& headers, const QString& source,
                      const QString& row_key) {
    QString copied;
    if (!row_key.isEmpty())
        copied = " AND " + quoted(row_key) + " IN (SELECT " + eshop::column("s", row_key) +
                 " FROM " + source + " AS s WHERE " +
                 documents.holds(eshop::column("s", column), key) + ")";
    return Sql("DELETE FROM " + table + " WHERE " + documents.holds(quoted(column), key) + " AND " +
               quoted(column) + " NOT IN (SELECT " + quoted(key) + " FROM " + headers + ")" +
               copied);
}

Filled same(const QString& alias, const QStringList& columns) {
    return eshop::one_to_one(alias, columns);
}

// With columns a and b and `changed` giving b as 0, the source is read as s.a and 0. A name in
// `changed` that `columns` lacks is ignored, and of two entries for one name the last wins.
Sql copy(const QString& to, const QString& from, const QStringList& columns, const Filled& changed,
         const Sql& condition) {
    Filled filled = same("s", columns);
    for (auto& [name, value] : filled)
        for (const auto& [other, expression] : changed)
            if (name == other)
                value = expression;
    return eshop::insert_select(to, filled, " FROM " + from + " AS s" + where(condition));
}

// `assigned` must not be empty, or the SET has nothing in it. If several source rows share a key,
// which of them supplies the values is undefined, so `key` should be unique in `source`.
Sql update_from(const Database& company, const QString& target, const QString& source,
                const QString& key, const Filled& assigned, const Sql& condition) {
    QStringList sets;
    for (const auto& [name, value] : assigned)
        sets << quoted(name) + " = " + value;
    const QString join = eshop::column("t", key) + " = " + eshop::column("s", key);
    // The brackets keep an OR inside the condition from escaping the join: without them, "join AND
    // a OR b" would also update rows that merely satisfy b.
    const Sql more = condition.is_empty() ? Sql() : Sql(" AND (") + condition + ")";
    if (company.dialect().family() == Dialect::Family::SqlServer)
        return "UPDATE t SET " + sets.join(", ") + " FROM " + target + " AS t JOIN " + source +
               " AS s ON " + join + where(condition);
    // PostgreSQL joins the updated table to FROM by itself; naming the target there again, as the
    // SQL Server form does, would join it to itself.
    return "UPDATE " + target + " AS t SET " + sets.join(", ") + " FROM " + source +
           " AS s WHERE " + join + more;
}

}  // namespace ravik::centrala
