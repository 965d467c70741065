/*
 * Moves an order's lines between the line table and the in-memory `skv`, and works out their
 * purchase prices and totals. Loading replaces `skv` and completes the lines from their stock
 * cards. A picked code goes to both the line and its table row, while purchase prices go to the
 * table only, so `skv` does not show them until it is loaded again. The totals are summed from
 * `skv` alone, without a database.
 */
#include "servis/prepceny.h"

#include "ekasa/create_skv.h"
#include "frame/opendbf.h"
#include "platform/store/transaction.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "servis/order_lines.h"

#include <map>

namespace ravik {
namespace {

/// Where a picked code is kept: in the line and in the column of its order line.
struct CodeField {
    QString ReceiptLine::*member;
    const Column<QString>& column;
};

CodeField field_of_code(const QString& cco) {
    if (cco == "TECH")
        return {&ReceiptLine::id_technik, o_polozky::id_technik};
    // "TECH" must match whole, but "IR" only as a beginning, so "IR1" also leads to `iris_text`.
    // An empty code falls through to `ir_sym`.
    if (cco.startsWith("IR"))
        return {&ReceiptLine::iris_text, o_polozky::iris_text};
    return {&ReceiptLine::ir_sym, o_polozky::ir_sym};
}

}  // namespace

Prepceny::Prepceny(const Context& context) : context_(context) {}

void Prepceny::natiahniobj(const QString& order) {
    using namespace o_polozky;
    skv.clear();
    const Records lines = database_of(context_, table)
                              .select(table, id_obj == order.trimmed(), ravik::id_riadok.name());
    Database& cards = database_of(context_, druh_skl::table);
    for (const Record& line : lines) {
        ReceiptLine item = receipt_line(context_, line);
        const QString number = item.sklcis.trimmed();
        // A line without a stock number, or whose card is not found, keeps the values that
        // `receipt_line` gave it.
        if (const auto card =
                number.isEmpty()
                    ? std::nullopt
                    : cards.select_first(druh_skl::table, druh_skl::skl_cislo == number)) {
            item.mer_jed = card->get(druh_skl::mer_jed);
            item.skupina = card->get(druh_skl::skupina);
            item.dopl_text = card->get(druh_skl::dopl_nazov);
            item.dph_hlad = QString::number(card->get(druh_skl::dph_hlad));
            item.dan = rate_of_level(context_, item.dph_hlad, item.dan);
        }
        skv.push_back(std::move(item));
    }
}

void Prepceny::zistincopol(const QString& order) {
    const Notice notice(context_.dialogs, "Zistenie nákupných cien...");
    const QString number = order.trimmed();
    Database& stock = database_of(context_, skl_dokl::table);
    // Each issue with its purchase prices; an issue without them gives a row without a price.
    const Records issued = stock.query(
        Sql("SELECT p.\"skl_cislo\", p.\"nak_cena\" FROM \"skl_dokl\" d LEFT JOIN \"skl_pnc\" p "
            "ON p.\"id_dl\" = d.\"id_dl\" WHERE d.\"zakazka\" = ? AND d.\"pr_vyd\" = ? "
            "ORDER BY d.\"datum\", d.\"id_dl\", p.\"id_riadok\"",
            {number, QString("V")}));
    // The first row of a card wins, in order of issue date. Prices 4.10 and then 4.50 give 4.10. A
    // first price of 0 also holds its place, so 0 and then 4.50 leaves the line as it was.
    std::map<QString, Decimal> first_price;
    for (const Record& row : issued) {
        const QString card = row.value("skl_cislo").text().trimmed();
        if (!card.isEmpty())
            first_price.try_emplace(card, row.value("nak_cena").as<Decimal>());
    }
    Database& database = database_of(context_, o_polozky::table);
    // One transaction spans the updates, so the prices take effect together at the commit.
    Transaction writing{database};
    for (const Record& line : database.select(o_polozky::table, o_polozky::id_obj == number)) {
        // Labour lines take no price from stock.
        if (line.get(o_polozky::praca))
            continue;
        const auto found = first_price.find(line.get(o_polozky::skl_cislo).trimmed());
        if (found == first_price.end() || found->second.is_zero())
            continue;
        database.update(o_polozky::table, {{o_polozky::nak_cena, found->second}},
                        id_riadok == line.get(id_riadok));
    }
    writing.commit();
}

void Prepceny::set_code(ReceiptLine& line, const QString& cco, const QString& code) {
    const CodeField field = field_of_code(cco);
    line.*field.member = code;
    // `povzaznam` must hold the `id_riadok` of the order line, as the row is found by it alone.
    database_of(context_, o_polozky::table)
        .update(o_polozky::table, {{field.column, code}}, id_riadok == line.povzaznam);
}

PriceTotals price_totals(const Skv& skv) {
    PriceTotals totals;
    for (const ReceiptLine& line : skv) {
        // Rounding comes before summing: three lines of 0.333 at 1.00 count 0.33 each and total
        // 0.99, not 1.00.
        const Decimal amount = (line.mnozstvo * line.cena).rounded(2);
        totals.without_vat += amount;
        totals.with_vat += with_vat(amount, line.dan);
    }
    return totals;
}

}  // namespace ravik
