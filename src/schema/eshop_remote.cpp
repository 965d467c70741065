/*
 * Describes the tables of both kinds of e-shop as data and turns such a description into CREATE
 * TABLE statements. Each kind lists its own tables, with_common() appends the six that do not
 * differ, and eshop_tables() builds both lists once and hands out references to them.
 * create_eshop_tables() walks the chosen list and sends one statement per table. No keys, indexes
 * or NULL rules are declared here, so links between tables, such as that through `id_akcia`, rest
 * on columns of equal name and type.
 */
#include "schema/eshop_remote.h"

#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "schema/service_types.h"

namespace ravik {

using namespace types;

namespace {

using namespace eshop_db;

/// The actions, the mandatory items and the colours, which both kinds of e-shop have alike.
std::vector<Table> common_tables() {
    // Price actions and actions of mandatory items keep their cards in a second table, joined by
    // `id_akcia`, so its type must stay the same in all of them. A marketing action instead holds
    // its cards in numbered columns of its one row: two `psklcis` with their `mn_psklc`
    // quantities, and three `osklcis`, each with an `ocena` and an `omnozstvo`. A further card
    // there means further columns, not further rows.
    return {
        {web_akcie::table,
         {{"id_akcia", number(10)},
          {"partner", partner_key},
          {"popis", text(60)},
          {"partskup", text(10)},
          {"partret", number(10)},
          {"vypredaj", number(1)},
          {"dzacakc", date},
          {"dkonakc", date}}},
        {web_akcie_ceny::table,
         {{"id_akcia", number(10)}, {"skl_cislo", stock_key}, {"p_c", money}, {"p_cd", money}}},
        {web_akcm::table,
         {{"id_akcia", number(10)}, {"popis", text(60)},       {"partner", partner_key},
          {"partskup", text(10)},   {"partret", number(10)},   {"dzacakc", date},
          {"dkonakc", date},        {"psklcis1", stock_key},   {"mn_psklc1", quantity},
          {"psklcis2", stock_key},  {"mn_psklc2", quantity},   {"pskupiny", text(100)},
          {"mn_pskup", quantity},   {"pskskc", text(100)},     {"mn_pskskc", quantity},
          {"osklcis1", stock_key},  {"osklcis2", stock_key},   {"osklcis3", stock_key},
          {"ocena1", money},        {"ocena2", money},         {"ocena3", money},
          {"omnozstvo1", quantity}, {"omnozstvo2", quantity},  {"omnozstvo3", quantity},
          {"letak", blob},          {"letak_file", text(100)}, {"letak_typ", text(10)},
          {"id_objtyp", number(5)}, {"typakc", number(2)}}},
        {web_akczp::table,
         {{"id_akcia", number(10)},
          {"partner", partner_key},
          {"partskup", text(10)},
          {"partret", number(10)},
          {"dzacakc", date},
          {"dkonakc", date}}},
        {web_akczppol::table, {{"id_akcia", number(10)}, {"skl_cislo", stock_key}}},
        {web_s_velfar::table, {{"id_color", number(10)}, {"farba", text(20)}, {"nazov", text(40)}}},
    };
}

/// `table` as a kind of e-shop keeps it: without the columns `left_out`, under its own name.
Table without(Table table, const QStringList& left_out, const QString& name) {
    // The remaining fields keep their order. A name in `left_out` that matches no field is passed
    // over silently, and the comparison heeds letter case, so after renaming a column its name
    // must be changed in the callers' lists too.
    std::erase_if(table.fields, [&](const Field& field) { return left_out.contains(field.name); });
    table.name = name;
    // `table` came in by value, so the caller's description still has all its columns and its old
    // name.
    return table;
}

/// The cards' pictures; the wholesale e-shop keeps neither the default mark nor the small picture.
Table card_pictures(EshopKind kind) {
    // The fuller, retail layout is the base. A column added here reaches the wholesale table too,
    // unless it is also named in the list below.
    const Table pictures = {web_druh_skl_obr::table,
                            {{"kluc", stock_key},
                             {"imgbin", blob},
                             {"origsub", text(100)},
                             {"predvolba", number(1)},
                             {"typsub", text(10)},
                             {"popis", text(100)},
                             {"imgsmall", blob}}};
    if (kind == EshopKind::Retail)
        return pictures;
    // Five of the seven columns remain. The name is passed on unchanged, as both kinds call this
    // table the same.
    return without(pictures, {"predvolba", "imgsmall"}, pictures.name);
}

/// The wholesale e-shop's partners, with their delivery days and phones.
Table wholesale_partners() {
    // This list serves two tables: web_partner takes all 16 columns, and web_vpartner is derived
    // from it in wholesale_tables() by dropping `rozvdni` and the three phones, which leaves 12,
    // `famiesto` among them. A new column therefore appears in both unless it is left out there.
    return {web_partner::table,
            {{"partner", partner_key},
             {"nazov", text(50)},
             {"adresa", text(50)},
             {"mesto", text(40)},
             {"psc", text(6)},
             {"e_mail", text(100)},
             {"region", text(10)},
             {"pskupina", text(10)},
             {"partret", number(10)},
             {"ico", text(12)},
             {"vip", logical},
             {"rozvdni", text(20)},
             {"famiesto", partner_key},
             {"telefon", text(30)},
             {"telefon2", text(30)},
             {"telefon3", text(30)}}};
}

/// A kind's own tables, then those that both kinds have alike.
std::vector<Table> with_common(std::vector<Table> own) {
    // Kept in a variable because begin() and end() below must belong to the same vector; two calls
    // of common_tables() would give iterators into two different ones.
    const std::vector<Table> common = common_tables();
    // Appending keeps the kind's own tables first, and create_eshop_tables() follows this order.
    // No table declares a reference to another, so the order is not needed to satisfy foreign
    // keys.
    own.insert(own.end(), common.begin(), common.end());
    return own;
}

/// The retail e-shop's cards, with their prices, stock, free texts and filters.
Table retail_cards() {
    // The columns from `vyrobca1` to `filter81` repeat those from `vyrobca` to `rezerva3` and from
    // `filter1` to `filter8` with a 1 added to the name. So `filter11` is the second `filter1`,
    // not an eleventh filter, and `rezerva21` pairs with `rezerva2`. The two sets have equal
    // widths: `filter1` and `filter11` take 60 characters, the other filters 30. Change the width
    // of a column in both sets together.
    return {web_druh_skl::table,
            {{"skladskup", text(20)},
             {"skl_cislo", stock_key},
             {"druh", memo},
             {"mer_jed", text(4)},
             {"dan", number(5, 2)},
             {"p_ci", money},
             {"p_cdi", money},
             {"p_cii", money},
             {"p_cdii", money},
             {"p_ciii", money},
             {"p_cdiii", money},
             {"skupina", text(20)},
             {"objcis", text(25)},
             {"dopl_nazov", text(40)},
             {"wskupina", text(100)},
             {"stav", number(10, 3)},
             {"minstav", quantity},
             {"wtop", number(1)},
             {"wnew", number(1)},
             {"vaha", number(10, 3)},
             {"shvypredaj", number(1)},
             {"shakcia", number(1)},
             {"jkpov", text(20)},
             {"vyrobca", text(30)},
             {"location", text(30)},
             {"textecr", text(40)},
             {"rezerva1", text(30)},
             {"rezerva2", text(30)},
             {"rezerva3", text(60)},
             {"balenie", quantity},
             {"stsklext", number(12, 3)},
             {"dodavatel", text(50)},
             {"wskl_cislo", text(30)},
             {"dph_hlad", number(1)},
             {"prpocet", text(20)},
             {"prod_url", text(200)},
             {"filter1", text(60)},
             {"filter2", text(30)},
             {"filter3", text(30)},
             {"filter4", text(30)},
             {"filter5", text(30)},
             {"filter6", text(30)},
             {"filter7", text(30)},
             {"filter8", text(30)},
             {"vyrobca1", text(30)},
             {"location1", text(30)},
             {"textecr1", text(40)},
             {"rezerva11", text(30)},
             {"rezerva21", text(30)},
             {"rezerva31", text(60)},
             {"filter11", text(60)},
             {"filter21", text(30)},
             {"filter31", text(30)},
             {"filter41", text(30)},
             {"filter51", text(30)},
             {"filter61", text(30)},
             {"filter71", text(30)},
             {"filter81", text(30)},
             {"datdostup", date}}};
}

/// The lines of web orders that wait for the company to take them over.
Table web_order_lines() {
    // Each line repeats the customer's name and address, both plain and with the `po_` prefix, so
    // it can be read without web_partner. `id_buffer`, `kod_www` and `stav` have the same types as
    // in web_s_buffer, which has one `blok` and one `datum` for a whole order. Here `skl_cislo` is
    // plain text(30), not `stock_key` as in the other tables.
    return {web_s_bufimp::table,
            {{"partner", partner_key}, {"datum", date_time},      {"nazov", text(50)},
             {"urc", text(10)},        {"id_riadok", number(15)}, {"po_nazov", text(50)},
             {"doklad", text(20)},     {"po_meno", text(30)},     {"po_adresa", text(50)},
             {"po_mesto", text(40)},   {"po_psc", text(6)},       {"poznamka", text(255)},
             {"forma_uhr", text(20)},  {"sp_dopravy", text(20)},  {"skl_cislo", text(30)},
             {"kluc", text(20)},       {"mnozstvo", quantity},    {"cena", money},
             {"druh", text(60)},       {"mer_jed", text(4)},      {"dan", number(5, 2)},
             {"cenasdph", money},      {"userid", text(20)},      {"stav", text(1)},
             {"kod_www", text(20)},    {"vaha", number(10, 3)},   {"id_buffer", number(15)},
             {"e_mail", text(100)},    {"telefon", text(30)},     {"drc", text(15)},
             {"ico", text(12)},        {"objcis", text(25)},      {"formapodn", text(2)},
             {"psc", text(6)},         {"mesto", text(40)},       {"adresa", text(50)},
             {"meno", text(30)}}};
}

/// The retail e-shop's tables, in the order that they are made.
std::vector<Table> retail_tables() {
    // Fourteen tables of its own and the six common ones make 20. Partners, logins and orders are
    // spread over several tables here, and `partner` and `partnerid` occur in both web_partner and
    // web_users with equal types, so they have to be changed in step.
    return with_common({
        retail_cards(),
        card_pictures(EshopKind::Retail),
        {web_druh_skl_doc::table,
         {{"kluc", stock_key},
          {"imgbin", blob},
          {"origsub", text(100)},
          {"typsub", text(10)},
          {"popis", text(100)}}},
        {web_druh_skl_pozn::table,
         {{"kluc", stock_key},
          {"poznamka", memo},
          {"htmlsmall", memo},
          {"htmlfull", memo},
          {"htmlf1", memo},
          {"htmlf2", memo},
          {"htmlf3", memo},
          {"htmlf4", memo},
          {"htmlvideo", memo},
          {"param_val", memo},
          {"param_use", memo},
          {"suv_karty", memo}}},
        {web_skl_skup::table,
         {{"skupina", text(20)},     {"parent", text(20)},      {"por_web", number(5)},
          {"htmlfull", memo},        {"htmlsmall", memo},       {"imgfull", blob},
          {"imgsmall", blob},        {"htpolpozn", memo},       {"prpocet", text(20)},
          {"param_val", memo},       {"param_use", memo},       {"filt_col", memo},
          {"filt_head", memo},       {"filt_cat", memo},        {"nezobr_cena", number(1)},
          {"text", text(60)},        {"text_full", memo},       {"usergrp", text(100)},
          {"key_", text(20)},        {"zlava_1", number(5, 2)}, {"zlava_2", number(5, 2)},
          {"zlava_3", number(5, 2)}, {"zlava_4", number(5, 2)}}},
        {web_skl_skup_doc::table,
         {{"kluc", text(20)},
          {"imgbin", blob},
          {"origsub", text(100)},
          {"typsub", text(10)},
          {"popis", text(100)}}},
        {web_druh_skl_suvpol::table, {{"skl_cislo", stock_key}, {"skl_csuv", stock_key}}},
        {web_druh_skl_akcia::table, {{"skl_cislo", stock_key}, {"p_c", money}, {"p_cd", money}}},
        {web_partner::table,
         {{"partner", partner_key},   {"partnerid", text(20)},  {"nazov", text(50)},
          {"meno", text(30)},         {"aktitul", text(20)},    {"adresa", text(50)},
          {"mesto", text(40)},        {"psc", text(6)},         {"stat", text(30)},
          {"telefon", text(30)},      {"telefax", text(30)},    {"ico", text(12)},
          {"drc", text(15)},          {"dic", text(12)},        {"formapodn", text(2)},
          {"kontakt", text(30)},      {"dlh", number(12, 2)},   {"splatnost", number(3)},
          {"poszlava", number(5, 2)}, {"katzlava", text(2)},    {"spuhrady", text(2)},
          {"zakazfa", logical},       {"cenuroven", number(1)}, {"e_mail", text(100)},
          {"www", text(100)},         {"po_nazov", text(50)},   {"po_meno", text(30)},
          {"po_adresa", text(50)},    {"po_mesto", text(40)},   {"po_psc", text(6)},
          {"pskupina", text(10)}}},
        {web_users::table,
         {{"partnerid", text(20)},    {"userid", text(20)},     {"partner", partner_key},
          {"id_kontakt", number(10)}, {"loginname", text(50)},  {"loginpass", text(50)},
          {"meno_k", text(30)},       {"priezvisko", text(30)}, {"aktitul", text(20)},
          {"funkcia", text(30)},      {"telefon_k", text(30)},  {"telefax_k", text(30)},
          {"mobil_k", text(30)},      {"e_mail_k", text(100)},  {"otazka", text(100)},
          {"odpoved", text(100)},     {"security", number(2)},  {"u_insert", date_time},
          {"u_update", date_time},    {"meno", text(50)},       {"telefon", text(30)},
          {"e_mail", text(100)}}},
        {lower(web_s_esh_par::table), {{"id_par", number(10)}, {"par_name", text(60)}}},
        web_order_lines(),
        {web_s_buffer::table,
         {{"id_buffer", number(15)},
          {"kod_www", text(20)},
          {"stav", text(1)},
          {"blok", number(1)},
          {"datum", date_time}}},
        {web_druh_zoz::table, {{"skl_cislo", stock_key}}},
    });
}

/// The wholesale e-shop's tables, in the order that they are made.
std::vector<Table> wholesale_tables() {
    // Seven tables of its own and the six common ones make 13. web_druh_skl, web_skl_skup,
    // web_partner and web_druh_skl_pozn reuse retail names with other columns: `druh`, for one, is
    // text(60) here and a memo in retail. The `id_objtyp` of web_typyobj has the type of the
    // column of that name in web_akcm, a table that retail has as well, though without
    // web_typyobj.
    return with_common({
        {web_druh_skl::table,
         {{"skl_cislo", stock_key},
          {"druh", text(60)},
          {"p_ci", money},
          {"p_cdi", money},
          {"mer_jed", text(4)},
          {"skupina", text(20)},
          {"wskupina", text(100)},
          {"obrskup", text(20)},
          {"balenie", quantity},
          {"rpe", money},
          {"stav4", quantity},
          {"vaha", number(10, 3)}}},
        {web_skl_skup::table,
         {{"skupina", text(20)},
          {"parent", text(20)},
          {"key_", text(20)},
          {"obrskup", text(20)},
          {"webcen", number(1)},
          {"text", text(60)},
          {"text_full", memo}}},
        wholesale_partners(),
        without(wholesale_partners(), {"rozvdni", "telefon", "telefon2", "telefon3"},
                web_vpartner::table),
        card_pictures(EshopKind::Wholesale),
        {web_druh_skl_pozn::table, {{"kluc", stock_key}, {"poznamka", memo}}},
        {web_typyobj::table,
         {{"id_objtyp", number(5)}, {"popis", text(60)}, {"rozvozy", text(100)}}},
    });
}

}  // namespace

// The returned reference stays valid until the program ends, and repeated calls give the same
// vector, so callers may keep pointers to its tables.
const std::vector<Table>& eshop_tables(EshopKind kind) {
    // Both lists are built on the first call, whichever kind it asks for, and not at program
    // start. Later calls only choose between them.
    static const std::vector<Table> retail = retail_tables();
    static const std::vector<Table> wholesale = wholesale_tables();
    // Whatever is not Retail gets the wholesale list, so a third kind added to the enum would need
    // its own branch here.
    return kind == EshopKind::Retail ? retail : wholesale;
}

// The tables must not exist yet, because the statement has no IF NOT EXISTS and nothing is dropped
// first. One database can take one kind only, since both lists contain names such as web_partner.
// No transaction is opened here; a caller who wants all the tables or none has to arrange it.
void create_eshop_tables(Database& database, EshopKind kind) {
    for (const Table& table : eshop_tables(kind)) {
        QStringList columns;
        // The description names abstract types, and the database's own dialect spells them, so the
        // same list serves different servers. Column names are quoted because some, such as
        // `text`, are also type names in SQL.
        for (const Field& field : table.fields)
            columns << quoted(field.name) + " " + database.dialect().type_name(field.type);
        // For web_akczppol this gives one statement with two columns, `id_akcia` and `skl_cislo`,
        // in the order of the description.
        database.execute(
            Sql("CREATE TABLE " + quoted(table.name) + " (" + columns.join(", ") + ")"));
    }
}

}  // namespace ravik
