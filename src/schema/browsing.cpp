/*
 * Fills the browse window's two program tables, the filter conditions and the views, with their
 * starting rows, and adds both to the catalogue. A view names its conditions by code in
 * `defapodm`, so a code renamed in `conditions` must be renamed in `views` and `order_conditions`
 * as well. The columns of the work cursor that holds a screen's chosen conditions are also put
 * together here, but that cursor stays out of the catalogue.
 */
#include "schema/browsing.h"

namespace ravik {
namespace {

// Codes are at most five characters, the width of `kod`, and in lower case. The lists in `views`
// write some in capitals, so "OPRAV" there means "oprav" here.
Records conditions() {
    using namespace podmienky;
    // A condition that needs no value: its name doubles as the text shown, and its expression is
    // used as it stands.
    const auto fixed = [](const char* code, const char* name, const char* column,
                          const char* expression) -> Record {
        return {
            {kod, code}, {nazov, name}, {pole, column}, {vyrazslk, name}, {vyrazfox, expression}};
    };
    // A condition whose value the user picks with `element`. It has no fixed text or expression,
    // as both depend on that value.
    const auto chosen = [](const char* code, const char* name, const char* column,
                           const char* element) -> Record {
        return {{kod, code}, {nazov, name}, {pole, column}, {operator_, "="}, {prvok, element}};
    };
    // Date ranges include their start and exclude their end, so a time of day does no harm: an
    // order taken today at 15:30 is before `DATE()+1`. In "poter" the brackets are needed because
    // .AND. binds tighter than .OR.; without them every order in state P would count as late.
    // Orders without a deadline are left out, and one due today is not late yet.
    return {
        fixed("nevyd", "Nevydané", "STAV", "STAV<>'U'"),
        fixed("oprav", "V oprave", "STAV", "STAV='P' .OR. STAV='R'"),
        fixed("hotov", "Pripravené na vydanie", "STAV", "STAV='K' .OR. STAV='H'"),
        fixed("poter", "Po termíne", "TERMIN",
              "(STAV='P' .OR. STAV='R') .AND. .NOT. EMPTY(TERMIN) .AND. TERMIN<DATE()"),
        fixed("urg", "Urgentné", "URGENT", "URGENT"),
        fixed("zaruk", "Záručné opravy", "TYPOPRAVY", "TYPOPRAVY='Z' .OR. TYPOPRAVY='P'"),
        fixed("dnes", "Prijaté dnes", "DATUM", "DATUM>=DATE() .AND. DATUM<DATE()+1"),
        fixed("rok", "Prijaté tento rok", "DATUM",
              "DATUM>=DATE(YEAR(DATE()),1,1) .AND. DATUM<DATE(YEAR(DATE())+1,1,1)"),
        fixed("vlani", "Prijaté minulý rok", "DATUM",
              "DATUM>=DATE(YEAR(DATE())-1,1,1) .AND. DATUM<DATE(YEAR(DATE()),1,1)"),
        fixed("ozn", "Označené záznamy", "CITLAC", "CITLAC"),
        chosen("obd", "Prijaté", "DATUM", condition_element::period),
        chosen("stav", "Stav", "STAV", condition_element::order_state),
        chosen("typop", "Typ opravy", "TYPOPRAVY", condition_element::repair_type),
        chosen("zodp", "Technik", "ID_TECHNIK", condition_element::technician),
        chosen("tech", "Pr. technik", "ID_TECHPR", condition_element::technician),
        chosen("gar", "Garant", "ID_GARANT", condition_element::guarantor),
    };
}

Records views() {
    using namespace ecomitem;
    // Makes a view of the orders table. With a tree, `code` must also be the name of a code table
    // that has both `tree_column` and `tree_text`. The caption column is written `ecomitem::text`
    // because plain `text` would be ambiguous with `types::text`.
    const auto of_orders = [](const char* code, const char* caption, const char* icon,
                              const QString& codes, const char* tree_column = "",
                              const char* tree_text = "") -> Record {
        return {{kmendbf, "zakazka"}, {zobrdbf, code},     {ecomitem::text, caption}, {image, icon},
                {defapodm, codes},    {pole, tree_column}, {poletext, tree_text}};
    };
    const QString usual = order_conditions;
    // The usual list without NEVYD, HOTOV, POTER and DNES, for views that already narrow the
    // orders by state or date. It has no comma at either end, so whatever is put before it must
    // end with one.
    const QString narrower = "URG,ZARUK,OBD,stav,typop,zodp,tech,gar";
    return {
        {{kmendbf, all},
         {zobrdbf, all},
         {ecomitem::text, "Všetky záznamy"},
         {image, "list"},
         {pole, all}},
        of_orders("OPRAVA", "V oprave", "wrench", "!OPRAV,POTER," + narrower),
        of_orders("VYDANIE", "Pripravené na vydanie", "check", "!HOTOV," + narrower),
        of_orders("TERMIN", "Po termíne", "history", "!POTER," + narrower),
        of_orders("ROK", "Zákazky roku {rrrr}", "calendar", "@ROK," + usual),
        of_orders("VLANI", "Zákazky roku {rrrr-1}", "calendar", "@VLANI,NEVYD," + narrower),
        of_orders("v_technik", "Podľa technika", "user", usual, "id_technik", "technik"),
        of_orders("v_garant", "Podľa garanta", "company", usual, "id_garant", "oznacenie"),
        {{kmendbf, all},
         {zobrdbf, deleted},
         {ecomitem::text, "Vymazané záznamy"},
         {image, "delete"}},
    };
}

}  // namespace

Table pompodm::structure(const QString& alias) {
    // No tags and no starting rows: the cursor begins empty, and `alias` lets each screen have its
    // own.
    return {alias,
            {podm_slk, podm_fox, podm_sql, pouzit, pole, nazovpola, operator_, hodnota, poradie,
             farba, povinne, cidefault, neukazovat, tree, kod, objekt}};
}

namespace podmienky {
static TableDeclaration declaration() {
    // `kod` is the primary tag, so two starting conditions must not share a code.
    return {
        .structure = {table,
                      {kod, nazov, pole, operator_, vyrazslk, vyrazfox, defavalue, typpola,
                       defaprem, defacheck, podmienka, kategoria, prvok},
                      {{"kod", "kod", TagKind::Primary}}},
        .caption = "Podmienky filtra",
        .home = Home::Program,
        .module = Module::Shared,
        .starting_rows = conditions(),
    };
}
}  // namespace podmienky

namespace ecomitem {
static TableDeclaration declaration() {
    // There is no tag, so nothing here keeps view codes unique.
    return {
        .structure = {table,
                      {kmendbf, zobrdbf, ecomitem::text, image, pole, poletext, podmienka,
                       defapodm}},
        .caption = "Pohľady prehliadača",
        .home = Home::Program,
        .module = Module::Shared,
        .starting_rows = views(),
    };
}
}  // namespace ecomitem

void declare_browsing(Catalogue& all) {
    all.tables.insert(all.tables.end(), {podmienky::declaration(), ecomitem::declaration()});
}

}  // namespace ravik
