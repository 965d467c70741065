/*
 * Prices, stores and removes the lines of one order. A line's VAT rate and price with VAT come
 * from line_prices, which finds the stock card through card_of and settles the rate in line_rate:
 * add reaches it through price_line before the insert, and reprice calls it for a cursor's current
 * row. Refusals are thrown as BadValue before anything is written, so a caller can show the text
 * and let the user try again.
 */
#include "servis/order_lines.h"

#include "frame/opendbf.h"
#include "platform/core/error.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"

namespace ravik {
namespace {

std::optional<Record> card_of(const Context& context, const QString& number) {
    if (number.trimmed().isEmpty())
        return std::nullopt;
    return database_of(context, druh_skl::table)
        .select_first(druh_skl::table, druh_skl::skl_cislo == number.trimmed());
}

}  // namespace

Decimal rate_of_level(const Context& context, const QString& level, Decimal own) {
    if (level == "0")
        return {};
    if (level == "1")
        return context[dph1];
    if (level == "2")
        return context[dph2];
    return own;
}

Decimal line_rate(const Context& context, const std::optional<Record>& card, Decimal own) {
    // A level that names none of the company's rates leaves the rate that the line or its card
    // was given.
    if (!card || !card->has(druh_skl::dph_hlad))
        return own;
    const int level = card->get(druh_skl::dph_hlad);
    // Only levels 1 and 2 go on to rate_of_level. Level 0, which that function would turn into a
    // zero rate, keeps own here.
    return level == 1 || level == 2 ? rate_of_level(context, QString::number(level), own) : own;
}

Decimal with_vat(const Decimal& price, const Decimal& rate) {
    // The rate is in percent: 9.99 at 20 gives 9.99 * 120 / 100 = 11.988, which becomes 11.99.
    return (price * (rate + 100) / 100).rounded(2);
}

Record line_prices(const Context& context, const Row& line) {
    const std::optional<Record> card = card_of(context, line.get_or(o_polozky::skl_cislo, {}));
    // A rate of zero on the line counts as given; only a missing column or a null falls through to
    // the card and then to dph2.
    const bool has_rate = line.has(o_polozky::dan) && !line.value(o_polozky::dan).is_null();
    const Decimal own = has_rate ? line.get(o_polozky::dan)
                        : card   ? card->get_or(druh_skl::dan, {})
                                 : context[dph2];
    const Decimal rate = line_rate(context, card, own);
    return {{o_polozky::dan, rate},
            {o_polozky::cenasdph, with_vat(line.get_or(o_polozky::cena, {}), rate)}};
}

void price_line(const Context& context, Record& line) {
    line.merge(line_prices(context, line));
}

OrderLines::OrderLines(const Context& context, QString order)
    : context_(context), order_(std::move(order)) {}

Records OrderLines::read() const {
    return database_of(context_, o_polozky::table)
        .select(o_polozky::table, o_polozky::id_obj == order_, id_riadok.name());
}

Decimal OrderLines::amount(const Record& line) {
    // Rounding before summing decides the totals: two lines of 0.3 * 0.99 = 0.297 make 0.60 and
    // not 0.59.
    return (line.get(o_polozky::mnozstvo) * line.get(o_polozky::cena)).rounded(2);
}

LineTotals OrderLines::totals(const Records& lines) {
    LineTotals totals;
    for (const Record& line : lines)
        (line.get(o_polozky::praca) ? totals.work : totals.material) += amount(line);
    return totals;
}

qint64 OrderLines::add(const TypedLine& typed) {
    if (typed.name.trimmed().isEmpty())
        throw BadValue("Zadajte názov položky alebo vyberte skladovú kartu.");
    // A quantity of zero is refused, a price of zero is allowed.
    if (typed.quantity <= Decimal() || typed.price < Decimal())
        throw BadValue("Množstvo musí byť kladné a cena nesmie byť záporná.");
    Record line{{o_polozky::id_obj, order_},
                {o_polozky::obj_cislo, order_},
                {o_polozky::zakazka, order_},
                {o_polozky::datumcas, context_.clock.now()},
                {o_polozky::skl_cislo, typed.card.trimmed()},
                {o_polozky::druh, typed.name.trimmed()},
                {o_polozky::praca, typed.is_work},
                {o_polozky::aut_gen, false},
                {o_polozky::mnozstvo, typed.quantity},
                {o_polozky::cena, typed.price},
                {o_polozky::id_technik, typed.technician},
                {o_polozky::username, typed.technician}};
    price_line(context_, line);
    return database_of(context_, o_polozky::table).insert(o_polozky::table, line);
}

void OrderLines::check_removable(qint64 line) const {
    // Matching the order as well as the record number keeps a line of another order from being
    // removed through this object.
    const auto found =
        database_of(context_, o_polozky::table)
            .select_first(o_polozky::table, id_riadok == line && o_polozky::id_obj == order_);
    if (!found)
        throw BadValue("Vyberte položku, ktorú chcete odobrať.");
    if (found->get(o_polozky::aut_gen))
        throw BadValue("Položku, ktorú vytvoril program, nemožno odobrať.");
}

void OrderLines::remove(qint64 line) {
    // The erase below goes by the record number alone, so this check is what ties the line to the
    // order.
    check_removable(line);
    database_of(context_, o_polozky::table).erase(o_polozky::table, id_riadok == line);
}

void OrderLines::reprice(Cursor& lines) const {
    // line_prices reads the cursor's current values, so a changed price has to be in the row
    // before this call.
    lines.set(line_prices(context_, lines));
    lines.commit_row();
}

}  // namespace ravik
