/*
 * Writes the lines that an order gets without anyone typing them: the guarantor's billing, work at
 * intake and issue, transport and priced work, besides the order's document row. The lines end in
 * add_line, which stamps the order's number on them, prices and inserts them. Under warranty
 * garanthlas must run before add_intake_and_issue_lines, because it leaves in order.flags the two
 * shares that the work lines then take.
 */
#include "forms/generated_lines.h"

#include "forms/order_session.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "servis/order_lines.h"

namespace ravik {
namespace {

enum class Match { Whole, OrBeginning };

/// The row with exactly this code; failing that, if wanted, the first whose code begins with it.
std::optional<Record> find_by_code(Database& database, const QString& table,
                                   const Column<QString>& key, const QString& code, Match match) {
    // The plain comparison comes first because an index serves it.
    std::vector<Sql> attempts{key == code.trimmed(), key.equals_trimmed(code)};
    // This attempt goes last, so a card numbered exactly "10" is preferred to one numbered "100",
    // which is taken only when "10" has no card.
    if (match == Match::OrBeginning)
        attempts.push_back(compare_beginning("LTRIM(" + key.sql() + ")", code.trimmed()));
    for (const Sql& condition : attempts) {
        if (auto found = database.select_first(table, condition))
            return found;
    }
    return {};
}

/// What a line takes from its stock card; without a card, only the number that was asked for.
Record line_from_card(Database& database, const QString& stock_number, Match match) {
    Record line{{o_polozky::skl_cislo, stock_number}};
    const auto card =
        find_by_code(database, druh_skl::table, druh_skl::skl_cislo, stock_number, match);
    if (!card)
        return line;
    // Fields are copied by name: a column that both tables have comes over, and one that only the
    // card has is left behind.
    for (const Field& field : database.structure(o_polozky::table).fields) {
        if (card->has(field.name))
            line.set({field.name, card->value(field.name)});
    }
    // Set after the copying, so that p_ci replaces any price the loop has brought.
    line.set(o_polozky::cena, card->get(druh_skl::p_ci));
    return line;
}

// The line comes by value, so the caller's record stays as it was. The order's number and the
// aut_gen mark override what the line held, and pricing comes before the insert so that its result
// is stored.
void add_line(const OrderSession& order, Record line) {
    const QString number = order.get(zakazka::zakazka);
    line.merge({{o_polozky::id_obj, number},
                {o_polozky::obj_cislo, number},
                {o_polozky::zakazka, number},
                {o_polozky::aut_gen, true}});
    price_line(order.context(), line);
    order.database().insert(o_polozky::table, line);
}

// What bill_guarantor needs for one line. The transport lump sum gives no performance and leaves
// it at its default.
struct Billing {
    QString stock_number;
    QString title;  ///< The order's category follows it.
    Decimal price;
    Decimal performance;
};

// No stock card is read here: title and price come from the caller, and the tax rate, technician
// and guarantor from the settings and the order.
void bill_guarantor(const OrderSession& order, const Billing& billing) {
    add_line(order, {{o_polozky::skl_cislo, billing.stock_number},
                     {o_polozky::druh, billing.title + order.get(zakazka::garkat)},
                     {o_polozky::mnozstvo, 1},
                     {o_polozky::cena, billing.price},
                     {o_polozky::vykon, billing.performance},
                     {o_polozky::dan, order[dph2]},
                     {o_polozky::praca, true},
                     {o_polozky::username, order.get(zakazka::id_technik)},
                     {o_polozky::id_garant, order.get(zakazka::id_garant)}});
}

/// The order's category among its guarantor's own and the common ones; an empty row without one.
Record guarantors_category(const OrderSession& order) {
    // The empty row lets the callers' get_or fall back to a price of 0, so a missing category
    // still gives a billing line.
    return order.database()
        .select_first(v_garkat::table,
                      v_garkat::garkat.equals_trimmed(order.get(zakazka::garkat)) &&
                          (v_garkat::id_garant.equals_trimmed(order.get(zakazka::id_garant)) ||
                           v_garkat::id_garant.is_empty()))
        .value_or(Record());
}

// Splits the price into two percentage shares and a rest. In EUR, 33.33 with shares of 10 and 20
// percent gives 3.33 and 6.67, and the line's performance is the remaining 23.33. The rest is
// subtracted, not rounded by itself, so the three parts add up to the price. Other currencies
// round the shares to whole units.
void bill_warranty_repair(OrderSession& order, const QString& stock_number, Decimal price) {
    const int decimals = order[e_mena].trimmed() == "EUR" ? 2 : 0;
    EditFlags& flags = order.flags;
    flags.nmzdaprij = (price * order[v_zarpr] / 100).rounded(decimals);
    flags.nmzdavydaj = (price * order[v_zarvy] / 100).rounded(decimals);
    const bool is_czech = order[e_region].trimmed() == "CZ";
    bill_guarantor(order, {stock_number, is_czech ? "Záruční oprava - " : "Záručná oprava - ",
                           price, price - flags.nmzdaprij - flags.nmzdavydaj});
}

/// Under warranty the guarantor has paid for this work already, so it only earns its share.
void add_work_line(const OrderSession& order, const QString& stock_number, Decimal warranty_share,
                   const QString& technician) {
    if (stock_number.isEmpty())
        return;
    Record line = line_from_card(order.database(), stock_number, Match::OrBeginning);
    line.merge({{o_polozky::datum, order.get(zakazka::datum)},
                {o_polozky::partner, order.get(zakazka::partner)},
                {o_polozky::mnozstvo, 1},
                {o_polozky::username, technician},
                {o_polozky::praca, true}});
    // This must follow the card's values, whose price it sets to 0. Outside warranty the card's
    // price stands and the share is ignored.
    if (order.is_warranty())
        line.merge({{o_polozky::vykon, warranty_share}, {o_polozky::cena, 0}});
    add_line(order, line);
}

}  // namespace

namespace {

// Both public variants come here and differ only in the date they pass; the order's number fills
// four columns.
void add_document_row(OrderSession& order, const DateTime& dated) {
    const QString number = order.get(zakazka::zakazka);
    order.database().insert(o_dokl::table, {{o_dokl::id_obj, number},
                                            {o_dokl::obj_cislo, number},
                                            {o_dokl::doklad, number},
                                            {o_dokl::zakazka, number},
                                            {o_dokl::datum, dated},
                                            {o_dokl::pr_vyd, o_dokl::received_order},
                                            {o_dokl::partner, order.get(zakazka::partner)},
                                            {o_dokl::inykluc, order.get(zakazka::vyr_cislo)}});
}

}  // namespace

void add_document_row(OrderSession& order) {
    add_document_row(order, order.get(zakazka::datum));
}

// Dates the row by the intake day alone, where the variant above takes datum as the order holds
// it.
void add_document_row_of_day(OrderSession& order) {
    add_document_row(order, DateTime(order.intake_day()));
}

// Makes up to two independent billings, the warranty repair and the transport lump sum. Without a
// guarantor it returns with the flags untouched, so a caller that wants zero shares must clear
// them first, as bill_register_warranty does.
void garanthlas(OrderSession& order) {
    const auto guarantor = order.guarantor();
    if (!guarantor)
        return;
    const QString id = guarantor->get(v_garant::id_garant);
    const Record category = guarantors_category(order);
    if (order.is_warranty() && !guarantor->empty(v_garant::sklcispr))
        bill_warranty_repair(order, guarantor->get(v_garant::sklcispr),
                             category.get_or(v_garkat::price_of(id), 0));
    // The lump sum needs the order's mark, both of the guarantor's marks and a stock number, but
    // does not ask whether the repair is under warranty.
    if (order.get(zakazka::preppausal) && guarantor->get(v_garant::preppausal) &&
        guarantor->get(v_garant::lpridprpau) && !guarantor->empty(v_garant::sklcisprpa))
        bill_guarantor(order, {guarantor->get(v_garant::sklcisprpa), "Paušál - prepravné ",
                               category.get_or(v_garkat::lump_sum_of(id), 0)});
}

void add_intake_and_issue_lines(OrderSession& order) {
    if (order.type() == repair_type::material || order.type() == repair_type::complaint ||
        (order.is_warranty() && !order[v_pvzar]))
        return;
    // Unlike guarantors_category, this lookup ignores the guarantor and also accepts a category
    // that merely begins with the order's code.
    const auto category = find_by_code(order.database(), v_garkat::table, v_garkat::garkat,
                                       order.get(zakazka::garkat), Match::OrBeginning);
    if (!category)
        return;
    if (category->get(v_garkat::akciaprij))
        add_work_line(order, category->get(v_garkat::sklcispr), order.flags.nmzdaprij,
                      order.technician_id());
    if (category->get(v_garkat::akciavyd))  // Nobody has handed the device over yet.
        add_work_line(order, category->get(v_garkat::sklcisvy), order.flags.nmzdavydaj, {});
}

namespace {

void add_transport_line(OrderSession& order, Match match) {
    const Decimal amount = order.get(zakazka::doprprcena);
    // An order with the lump sum gets no transport line of its own, nor does one without an amount
    // or without a stock number in the settings.
    if (order.get(zakazka::preppausal) || amount.is_zero() || order[v_prepr].trimmed().isEmpty())
        return;
    Record line = line_from_card(order.database(), order[v_prepr], match);
    // The same field is a distance or a sum of money: 30 becomes a quantity of 30 at the card's
    // price, or a quantity of 1 at a price of 30.
    if (order.flags.terms.lprepkm)
        line.set(o_polozky::mnozstvo, amount);  // The card's price is that of a kilometre.
    else
        line.merge({{o_polozky::mnozstvo, 1}, {o_polozky::cena, amount}});
    // Clears any performance copied from the card, so transport counts for none.
    line.set(o_polozky::vykon, 0);
    add_line(order, line);
}

}  // namespace

void add_transport_line(OrderSession& order) {
    add_transport_line(order, Match::Whole);
}

void add_transport_line_by_beginning(OrderSession& order) {
    add_transport_line(order, Match::OrBeginning);
}

// The whole price counts as performance: a card priced 20 gives a performance of 20, and a number
// without a card gives 0. The number asked for is written back, even where the card was found by
// its beginning. A blank setting adds no line.
void add_priced_work_line(OrderSession& order, const QString& stock_number) {
    if (stock_number.trimmed().isEmpty())
        return;
    Record line = line_from_card(order.database(), stock_number, Match::OrBeginning);
    line.merge({{o_polozky::skl_cislo, stock_number},
                {o_polozky::mnozstvo, 1},
                {o_polozky::vykon, line.get_or(o_polozky::cena, Decimal(0))},
                {o_polozky::dan, order[dph2]},
                {o_polozky::praca, true},
                {o_polozky::username, order.get(zakazka::id_technik)}});
    add_line(order, line);
}

}  // namespace ravik
