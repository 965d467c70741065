/*
 * Builds the material overview of one order by joining three sources: the order's lines, the stock
 * card of each item, and the supplier order named in the line. material_progress walks the lines
 * in the order of their record numbers, skips work, and lets add_receipt fill in what the supplier
 * has delivered. It only reads, and returns the rows by value.
 */
#include "servis/material_progress.h"

#include "frame/startapp.h"
#include "schema/order_lines.h"
#include "schema/stock.h"

namespace ravik {
namespace {

/// The application type whose lines say themselves whether they are work.
constexpr auto lines_know_their_kind = "T";

/// Fills in what the supplier order of the line has received.
void add_receipt(Database& database, MaterialProgress& line) {
    // A line without a supplier order, or a database without that table, keeps its empty receipt
    // fields.
    if (line.objvyst.isEmpty() || !database.has_table(o_polvyst::table))
        return;
    // The document number alone would match the other items of the same supplier order, so the
    // stock number is part of the condition.
    const auto received =
        database.select_first(o_polvyst::table, o_polvyst::obj_cislo == line.objvyst &&
                                                    o_polvyst::skl_cislo == line.sklcis);
    if (!received)
        return;
    line.prijate = received->get(o_polvyst::real_mnoz);
    line.prijemka = received->get(o_polvyst::real_dokl).trimmed();
    line.prijdatum = received->get(o_polvyst::real_datum);
}

}  // namespace

std::vector<MaterialProgress> material_progress(const Context& context, const QString& order) {
    using namespace o_polozky;
    Database& database = context.oapp.sqlhndl();
    // With this application type the line's own praca flag decides whether it is work; with the
    // other types the flag of the stock card does.
    const bool own_kind = context.oapp.ctypapl == lines_know_their_kind;
    std::vector<MaterialProgress> lines;
    int counted = 0;
    for (const Record& line : database.select(table, id_obj == order.trimmed(), id_riadok.name())) {
        const QString number = line.get(skl_cislo).trimmed();
        const auto card = number.isEmpty() ? std::nullopt
                                           : database.select_first(druh_skl::table,
                                                                   druh_skl::skl_cislo == number);
        // A line whose card is not found counts as material.
        if (own_kind ? line.get(praca) : card && card->get(druh_skl::praca))
            continue;
        // The place is counted before the quantity is tested, so a line of quantity 0 uses one up:
        // quantities 5, 0 and 2 are shown as places 1 and 3. Work lines were skipped above and use
        // none.
        MaterialProgress shown{.por_c = ++counted,
                               .sklcis = number,
                               .druh = line.get(druh).trimmed(),
                               .pozadovane = line.get(mnozstvo),
                               .pozusername = line.get(username).trimmed(),
                               .pozdatcas = line.get(datumcas),
                               .objednane = line.get(obj_mnoz),
                               .objvyst = line.get(obj_dokl).trimmed(),
                               .objvdatum = line.get(obj_datum),
                               .vydane = line.get(real_mnoz) + line.get(vyuctovane),
                               .vydajka = line.get(real_dokl).trimmed(),
                               .vyddatum = line.get(real_datum)};
        add_receipt(database, shown);
        if (card) {
            // The line's own kind goes before the card's. The card's additional name follows after
            // two spaces, which the last trim removes if that name is empty.
            if (shown.druh.isEmpty())
                shown.druh = card->get(druh_skl::druh).trimmed();
            shown.mer_jed = card->get(druh_skl::mer_jed).trimmed();
            shown.druh = (shown.druh + "  " + card->get(druh_skl::dopl_nazov)).trimmed();
        }
        if (!shown.pozadovane.is_zero())
            lines.push_back(shown);
    }
    return lines;
}

}  // namespace ravik
