/*
 * Prepares and posts the transfer of material between warehouses for an order. init() sets the
 * direction from the opening arguments, and validate_order() checks an order and loads its lines
 * into skv, either from the order itself or from the goods blocked for it. post() compares those
 * lines with what the source can give and writes the document, its movements and the issued
 * quantities of the order's lines. Those issued quantities are what the next loading starts from,
 * so the steps depend on one another.
 */
#include "servis/vydajsl.h"

#include "frame/form_registry.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"
#include "schema/order_codes.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

constexpr auto orders_warehouse = sklady::orders;
constexpr auto blocked_goods = sklady::blocked;
constexpr auto transfer = "R";
constexpr auto issuing_line = "V";
constexpr auto movement_kind = "09";
constexpr auto document_prefix = "PZ";
constexpr auto blocked_message = "Servisný list je blokovaný a nie je možné naň vyskladňovať !";
constexpr auto from_order_title = "Prevod materiálu zo SL";

/// The caption and the pickers' flags of each direction of the opening.
struct Direction {
    bool from_blocked;  ///< The source is the blocked goods, else an ordinary warehouse.
    const char* csklad;
    const char* caption;
    WarehousePicker source, target;
};

// init() looks for the row that agrees with both ends of the transfer. A pair without a row, such
// as one ordinary warehouse to another, keeps the caption and pickers it already had.
const Direction directions[] = {
    {true,
     orders_warehouse,
     "Výdaj materiálu na zákazku z blokácie",
     {.xxx_len = false, .rrr_len = true},
     {.xxx_len = true, .rrr_len = false, .xxx_ukaz = false, .rrr_ukaz = true}},
    {false,
     orders_warehouse,
     "Výdaj materiálu na zákazku",
     {.xxx_ukaz = false, .rrr_ukaz = false},
     {.xxx_len = true, .xxx_ukaz = true, .rrr_ukaz = false}},
    {false,
     blocked_goods,
     "Zablokovanie materiálu na zákazku",
     {.xxx_ukaz = false, .rrr_ukaz = false},
     {.xxx_len = false, .rrr_len = true, .xxx_ukaz = false, .rrr_ukaz = true}},
};

bool is_special(const QString& code) {
    return code == orders_warehouse || code == blocked_goods;
}

/// Whether the order may not be issued to: finished or notified unless it is an order of
/// material, handed over, or not there at all.
bool is_blocked(const std::optional<Record>& order) {
    if (!order)
        return true;
    const QString state = order->get(zakazka::stav).trimmed();
    // A finished or notified order is still open to issues if its type is material; a handed-over
    // one is closed whatever its type.
    const bool finished = state == order_state::finished || state == order_state::notified;
    return (finished && order->get(zakazka::typopravy).trimmed() != repair_type::material) ||
           state == order_state::handed_over;
}

}  // namespace

Vydajsl::Vydajsl(const Context& context) : context_(context) {
    source.rrr_ukaz = true;
    target.xxx_ukaz = target.rrr_ukaz = true;
    fa.datum = context.clock.today();
}

void Vydajsl::init(const Values& arguments) {
    const QString order = argument_text(arguments, 0).trimmed();
    // Read before a direction replaces the source picker, so the default is the first warehouse
    // that the constructor's flags offer. With no warehouses at all, value(0) gives an empty code.
    const QStringList offered = choices(source);
    QString from = argument_text(arguments, 1).trimmed();
    if (from.isEmpty())
        from = offered.value(0);
    // The third argument has two meanings, told apart by its type: a number is the coefficient for
    // the quantities, a text marks an e-shop order whatever the text says.
    if (arguments.size() > 2 && arguments[2].is(Value::Type::Number))
        nobjkoefvyr = arguments[2].as<Decimal>();
    leshop = arguments.size() > 2 && arguments[2].is(Value::Type::Text);
    QString to = argument_text(arguments, 3).trimmed();
    if (to.isEmpty())
        to = orders_warehouse;

    // An opening with arguments fixes the source, even when no direction matches it. Without
    // arguments the source can be chosen.
    if (!arguments.empty()) {
        for (const Direction& direction : directions) {
            if ((from == blocked_goods) == direction.from_blocked && to == direction.csklad) {
                caption = leshop && to == blocked_goods ? "Zablokovanie objednávky z e-shopu"
                                                        : direction.caption;
                source = direction.source;
                target = direction.target;
                break;
            }
        }
        source.enabled = false;
    }
    fa.sklad = from;
    fa.csklad = to;
    // Has to follow the loop, because taking over the direction's target picker would overwrite
    // it.
    target.excludesklad = from;

    // Any application type but "S" counts as service here; validate_order() applies a narrower
    // test of its own.
    const bool service = context_.oapp.ctypapl != "S";
    if (service) {
        // With several sources on offer, the technician's own warehouse takes precedence, even
        // over one given in the arguments. A source picker limited to the blocked goods does not
        // offer several, so it is left alone.
        if (choices(source).size() > 1)
            choose_technicians_warehouse();
        serial_enabled = false;
    } else {
        order_label = leshop ? "Obj. č." : "Zákazka č.";
        if (!leshop)
            caption = "Výdaj materiálu na zákazku";
    }
    fa.druhobratu = movement_kind;
    // The source is set up here, not chosen, so the target that the opening gave stays.
    cpovsklad = fa.sklad;
    cpovcsklad = fa.csklad;
    if (!order.isEmpty()) {
        txtprij = order;
        // Without questions the lines are loaded straight away and the order's state is not
        // examined. A source of blocked goods asks all the same.
        validate_order(order, false);
        if (leshop)
            fa.zakazka = order;
    }
}

// Tries cuserinicname first and then cusername. The first one found among the technicians ends the
// search, even if that technician has no warehouse, in which case the source stays as it was.
void Vydajsl::choose_technicians_warehouse() {
    Database& database = database_of(context_, v_technik::table);
    for (const QString& id : {context_.oapp.cuserinicname, context_.oapp.cusername}) {
        if (id.trimmed().isEmpty())
            continue;
        const auto technician =
            database.select_first(v_technik::table, v_technik::id_technik == id.trimmed());
        if (!technician)
            continue;
        if (const QString own = technician->get(v_technik::sklad).trimmed(); !own.isEmpty()) {
            fa.sklad = own;
            // The target's exclusion must follow the source, or the same warehouse would be
            // offered at both ends.
            target.excludesklad = own;
            source.enabled = false;
        }
        return;
    }
}

QStringList Vydajsl::choices(const WarehousePicker& picker) const {
    // The ordinary warehouses come first, so that the first of them is the one offered.
    QStringList ordinary, special;
    Database& database = database_of(context_, sklady::table);
    for (const Record& warehouse : database.select(sklady::table, {}, id_riadok.name())) {
        const QString code = warehouse.get(sklady::sklad).trimmed();
        if (code.isEmpty() || code == picker.excludesklad)
            continue;
        // A _len flag limits the list to its special warehouse, while a _ukaz flag adds that
        // warehouse to the ordinary ones. With rrr_len and rrr_ukaz set, for example, the blocked
        // goods are listed, and neither the ordinary warehouses nor the orders' one.
        if (code == orders_warehouse ? (picker.xxx_len || (picker.xxx_ukaz && !picker.rrr_len))
            : code == blocked_goods  ? (picker.rrr_len || (picker.rrr_ukaz && !picker.xxx_len))
                                     : false)
            special << code;
        else if (!is_special(code) && !picker.xxx_len && !picker.rrr_len)
            ordinary << code;
    }
    return ordinary + special;
}

// The old target is cleared because it might now equal the source, so the user has to choose it
// again.
void Vydajsl::choose_source(const QString& code) {
    fa.sklad = code.trimmed();
    fa.csklad.clear();
    target.excludesklad = fa.sklad;
}

// Takes one of three ways. An e-shop number is accepted without a lookup, a source of blocked
// goods loads what is blocked for the order, and otherwise the order must have a document from
// which its material is loaded. A refused question leaves the document's order and lines as they
// were.
void Vydajsl::validate_order(const QString& typed, bool with_questions) {
    const QString number = typed.trimmed();
    if (leshop) {
        fa.zakazka = number;
        return;
    }
    if (number.isEmpty())
        return;
    Dialogs& dialogs = context_.dialogs;
    // This number is not looked up among the orders. If nothing is blocked for it,
    // natiahnisklxxx() leaves the document without lines.
    if (fa.sklad == blocked_goods) {
        if (dialogs.ask("Chcete preniesť obsah zablokovaného tovaru k zákazke '" + number +
                            "' do dokladu ?",
                        "Prevod zo skladu blokovaného tovaru", Answer::Yes)) {
            txtprij = number;
            fa.zakazka = number;
            natiahnisklxxx(number);
        }
        return;
    }
    // The order is recognised by its own document of kind "V"; that document also supplies the
    // serial number and the order number used from here on.
    const auto document = database_of(context_, o_dokl::table)
                              .select_first(o_dokl::table, o_dokl::obj_cislo == number &&
                                                               o_dokl::pr_vyd == QString("V"));
    const bool service = context_.oapp.ctypapl == "V";
    if (!document) {
        dialogs.warn(
            QString(service ? "Servisný list '%1' neexistuje." : "Zákazka '%1' neexistuje.")
                .arg(number),
            from_order_title);
        return;
    }
    bool take = true;
    if (with_questions && service) {
        const auto order = database_of(context_, zakazka::table)
                               .select_first(zakazka::table, zakazka::zakazka == number);
        // Stored as a member because post() refuses to write while it is set. Validating another
        // order this way assigns it again, so an open order lifts the block.
        lblokzak = is_blocked(order);
        if (lblokzak) {
            if (order)
                dialogs.warn(blocked_message, from_order_title);
            return;
        }
        take = dialogs.ask("Chcete preniesť obsah servisného listu '" + number + "' do výdajky ?",
                           from_order_title, Answer::Yes);
    } else if (with_questions) {
        take = dialogs.ask("Chcete preniesť obsah zákazky '" + number + "' do výdajky ?",
                           "Prevod materiálu zo zákazky", Answer::Yes);
    }
    if (!take)
        return;
    inykluc = document->get(o_dokl::inykluc);
    txtprij = document->get(o_dokl::zakazka).trimmed();
    // A document without an order number of its own falls back to the number that was typed.
    if (txtprij.isEmpty())
        txtprij = number;
    fa.zakazka = txtprij;
    natiahniobj(txtprij, lstorno);
    if (skv.empty()) {
        // The two flags serve as indexes: the first picks the wording for a service sheet or an
        // order, the second for an issue or a return. A service sheet under a storno thus gets the
        // last text.
        const char* const nothing[2][2] = {
            {"Na zákazke '%1' nie je materiál, ktorý by sa ešte mal vydať.",
             "Zo zákazky '%1' nebol vydaný materiál, ktorý by sa dal vrátiť."},
            {"Na servisnom liste '%1' nie je materiál, ktorý by sa ešte mal vydať.",
             "Zo servisného listu '%1' nebol vydaný materiál, ktorý by sa dal vrátiť."}};
        dialogs.inform(QString(nothing[service][lstorno]).arg(number), from_order_title);
    }
}

// Loads the order's material lines. An issue proposes what is still open times the coefficient, a
// return what has been issued. With 10 ordered, 4 issued and 1 in vyuctovane, 5 are open; a
// coefficient of 2 proposes 10, and a return proposes 4.
void Vydajsl::natiahniobj(const QString& order, bool reversed) {
    Database& database = database_of(context_, o_polozky::table);
    const Records lines =
        database.select(o_polozky::table, o_polozky::id_obj == order && o_polozky::praca == false,
                        id_riadok.name());
    // The cards are read once and looked up by trimmed number, which spares a query for every
    // line. If a number repeats, emplace() keeps the first card.
    std::map<QString, Record> cards;
    for (Record& card : database_of(context_, druh_skl::table).select(druh_skl::table))
        cards.emplace(card.get(druh_skl::skl_cislo).trimmed(), std::move(card));
    skv.clear();
    for (const Record& line : lines) {
        const QString number = line.get(o_polozky::skl_cislo).trimmed();
        const auto card = cards.find(number);
        // Lines without a stock card hold nothing that a warehouse could give.
        if (number.isEmpty() || card == cards.end() || card->second.get(druh_skl::praca))
            continue;
        const Decimal issued = line.get(o_polozky::real_mnoz);
        const Decimal open =
            line.get(o_polozky::mnozstvo) - issued - line.get(o_polozky::vyuctovane);
        const Decimal quantity = reversed ? issued : open * nobjkoefvyr;
        // Lines with nothing left to issue or return are skipped, as are those with more issued
        // than ordered.
        if (quantity <= Decimal())
            continue;
        // povzaznam keeps the row id of the order's line. available() and write_document() use it
        // to find that same line again, which the card number could not do if the card stands on
        // several lines.
        skv.push_back({.skl_cislo = number,
                       .druh = line.get(o_polozky::druh),
                       .mer_jed = card->second.get(druh_skl::mer_jed),
                       .mnozstvo = quantity,
                       .nak_cena = line.get(o_polozky::nak_cena),
                       .pr_cena = line.get(o_polozky::cena),
                       .dan = line.get(o_polozky::dan),
                       .povzaznam = line.get(id_riadok)});
    }
}

// Nets the transfers of one card for one order: those into the blocked goods count as plus, those
// out of it as minus. After 5 were blocked and 2 released, the result is 3.
Decimal Vydajsl::blocked_for(const QString& order, const QString& card) const {
    Database& database = database_of(context_, skl_poh::table);
    const Sql sum(
        "SELECT SUM(CASE WHEN d.\"csklad\" = ? THEN p.\"mnozstvo\" WHEN d.\"sklad\" = ? THEN "
        "-p.\"mnozstvo\" ELSE 0 END) FROM \"skl_poh\" p JOIN \"skl_dokl\" d ON d.\"id_dl\" = "
        "p.\"id_dl\" WHERE d.\"pr_vyd\" = ? AND p.\"pr_vyd\" = ? AND d.\"zakazka\" = ? AND "
        "p.\"skl_cislo\" = ?",
        {QString(blocked_goods), QString(blocked_goods), QString(transfer), QString(issuing_line),
         order, card});
    const Value total = database.query_value(sum);
    // SUM over no rows is NULL in SQL, which here means that nothing is blocked.
    return total.is_empty() ? Decimal() : total.as<Decimal>();
}

// Finds the cards that were moved into the blocked goods for this order, then proposes for each
// what blocked_for() says is still there. The quantities come from the movements, while the prices
// and the link to the order come from its own lines.
void Vydajsl::natiahnisklxxx(const QString& order) {
    Database& database = database_of(context_, skl_poh::table);
    const Records moved = database.query(
        Sql("SELECT DISTINCT p.\"skl_cislo\" FROM \"skl_poh\" p JOIN \"skl_dokl\" d ON "
            "d.\"id_dl\" = p.\"id_dl\" WHERE d.\"pr_vyd\" = ? AND d.\"zakazka\" = ? AND "
            "d.\"csklad\" = ? ORDER BY p.\"skl_cislo\"",
            {QString(transfer), order, QString(blocked_goods)}));
    const Records lines =
        database_of(context_, o_polozky::table)
            .select(o_polozky::table, o_polozky::id_obj == order, id_riadok.name());
    skv.clear();
    for (const Record& row : moved) {
        const QString card = row.value("skl_cislo").text().trimmed();
        const Decimal quantity = blocked_for(order, card);
        // A card that has been released completely still turns up in the query above, but has
        // nothing left to move.
        if (quantity <= Decimal())
            continue;
        TransferLine line{.skl_cislo = card, .mnozstvo = quantity};
        for (const Record& own : lines) {
            // The first material line with this card supplies the prices and the link. A card that
            // the order does not list keeps the defaults of a new TransferLine.
            if (own.get(o_polozky::skl_cislo).trimmed() == card && !own.get(o_polozky::praca)) {
                line.druh = own.get(o_polozky::druh);
                line.nak_cena = own.get(o_polozky::nak_cena);
                line.pr_cena = own.get(o_polozky::cena);
                line.dan = own.get(o_polozky::dan);
                line.povzaznam = own.get(id_riadok);
                break;
            }
        }
        if (const auto found = database_of(context_, druh_skl::table)
                                   .select_first(druh_skl::table, druh_skl::skl_cislo == card)) {
            // The name on the order's line takes precedence over the one on the card; the unit
            // comes from the card.
            if (line.druh.isEmpty())
                line.druh = found->get(druh_skl::druh);
            line.mer_jed = found->get(druh_skl::mer_jed);
        }
        skv.push_back(std::move(line));
    }
}

void Vydajsl::set_storno(bool on) {
    // A repeated call with the same value must do nothing, since a second swap would turn the
    // document back.
    if (on == lstorno)
        return;
    lstorno = on;
    if (on) {
        std::swap(fa.sklad, fa.csklad);
    } else {
        fa.sklad = cpovsklad;
        fa.csklad = cpovcsklad;
    }
}

// Computes the stock from the movements: receipts "P" add, issues "V" subtract, and transfers "R"
// add at their target and subtract at their source. A receipt of 10, an issue of 3 and a transfer
// out of 2 leave 5. The warehouse is bound four times, once for each branch of the CASE, and the
// card comes last to match the order of the placeholders.
Decimal Vydajsl::in_stock(const QString& card, const QString& warehouse) const {
    Database& database = database_of(context_, skl_poh::table);
    const Sql sum(
        "SELECT SUM(CASE WHEN d.\"pr_vyd\" = 'P' AND d.\"sklad\" = ? THEN p.\"mnozstvo\" "
        "WHEN d.\"pr_vyd\" = 'V' AND d.\"sklad\" = ? THEN -p.\"mnozstvo\" "
        "WHEN d.\"pr_vyd\" = 'R' AND p.\"pr_vyd\" = 'V' AND d.\"csklad\" = ? THEN p.\"mnozstvo\" "
        "WHEN d.\"pr_vyd\" = 'R' AND p.\"pr_vyd\" = 'V' AND d.\"sklad\" = ? THEN -p.\"mnozstvo\" "
        "ELSE 0 END) FROM \"skl_poh\" p JOIN \"skl_dokl\" d ON d.\"id_dl\" = p.\"id_dl\" "
        "WHERE p.\"skl_cislo\" = ?",
        {warehouse, warehouse, warehouse, warehouse, card});
    const Value total = database.query_value(sum);
    return total.is_empty() ? Decimal() : total.as<Decimal>();
}

// The limit depends on the source: for blocked goods it is what is blocked for this order, for the
// orders' warehouse what its line has been issued, and for others the computed stock.
Decimal Vydajsl::available(const TransferLine& line) const {
    if (fa.sklad == blocked_goods)
        return blocked_for(fa.zakazka, line.skl_cislo);
    if (fa.sklad == orders_warehouse) {
        // Back from the order: no more than was issued onto its line.
        const auto own = database_of(context_, o_polozky::table)
                             .select_first(o_polozky::table, id_riadok == line.povzaznam);
        // If the order's line is gone, nothing can be returned from it, so post() refuses the
        // quantity.
        return own ? own->get(o_polozky::real_mnoz) : Decimal();
    }
    return in_stock(line.skl_cislo, fa.sklad);
}

// Returns true once the document has been committed; otherwise it has told the user why and
// returns false. The checks that need no stock come first, so they are answered before a
// transaction is opened.
bool Vydajsl::post() {
    Dialogs& dialogs = context_.dialogs;
    constexpr auto title = "Výdaj materiálu";
    if (lblokzak) {
        dialogs.warn(blocked_message, from_order_title);
        return false;
    }
    const QString order = fa.zakazka.trimmed();
    if (order.isEmpty()) {
        dialogs.warn("Zadajte číslo zákazky.", title);
        return false;
    }
    if (fa.sklad.isEmpty() || fa.csklad.isEmpty() || fa.sklad == fa.csklad) {
        dialogs.warn("Zvoľte sklad, z ktorého a do ktorého sa materiál prevádza.", title);
        return false;
    }
    // Setting a quantity to zero is how a line is left out of the document, so these go before the
    // check for an empty one.
    std::erase_if(skv, [](const TransferLine& line) { return line.mnozstvo.is_zero(); });
    if (skv.empty()) {
        dialogs.warn("Doklad nemá žiadnu položku.", title);
        return false;
    }
    for (const TransferLine& line : skv) {
        if (line.mnozstvo < Decimal()) {
            dialogs.warn("Množstvo položky " + line.skl_cislo + " nesmie byť záporné.", title);
            return false;
        }
    }
    try {
        // The stock is checked inside the transaction, so that what it found is what is moved.
        Transaction posting{database_of(context_, skl_dokl::table)};
        for (const TransferLine& line : skv) {
            // The same card may stand on several lines; together they may not exceed the stock.
            Decimal wanted;
            // Two lines of 3 and 4 for one card want 7 together, so a stock of 5 refuses them
            // although either would fit alone. Returns are summed by order line as well, because
            // available() then gives the limit of a single line.
            for (const TransferLine& same : skv) {
                if (same.skl_cislo == line.skl_cislo &&
                    (fa.sklad != orders_warehouse || same.povzaznam == line.povzaznam))
                    wanted += same.mnozstvo;
            }
            if (const Decimal stock = available(line); wanted > stock)
                throw BadValue(QString("Položky %1 je v sklade %2 len %3, doklad chce %4.")
                                   .arg(line.skl_cislo, fa.sklad, amount_text(stock, 3),
                                        amount_text(wanted, 3)));
        }
        // Has to run before commit(): an exception from it leaves the block with the posting
        // uncommitted and is reported below.
        write_document();
        posting.commit();
    } catch (const BadValue& refusal) {
        dialogs.warn(refusal.text(), title);
        return false;
    } catch (const DuplicateKey&) {
        // The number was assigned before the insert failed. Clearing it keeps the document from
        // carrying a number that was not stored; the next attempt works out a new one.
        fa.id_dl.clear();
        dialogs.warn("Číslo prevodky medzitým použil iný počítač. Doklad zapíšte znova.", title);
        return false;
    } catch (const StoreError& error) {
        fa.id_dl.clear();
        dialogs.stop("Prevodku sa nepodarilo zapísať, nič sa nezmenilo: " + error.text(), title);
        return false;
    }
    return true;
}

// Adds one to the highest number in use. The largest text is also the largest number because the
// digits are padded to eight places: PZ00000041 is followed by PZ00000042, and an empty table
// starts at PZ00000001. Nothing is reserved, so two computers can reach the same number; post()
// handles the duplicate key that follows.
QString Vydajsl::next_document_number() const {
    Database& database = database_of(context_, skl_dokl::table);
    const Value last =
        database.query_value(Sql("SELECT MAX(\"id_dl\") FROM \"skl_dokl\" WHERE \"id_dl\" LIKE ?",
                                 {QString(document_prefix) + "%"}));
    const int next = last.is_empty() ? 1 : last.text().mid(2).toInt() + 1;
    return document_prefix + QString::number(next).rightJustified(8, '0');
}

// Writes the header, then for each line a movement and, where it concerns the order, the line's
// issued quantity. It must be called within the transaction that post() opens.
void Vydajsl::write_document() {
    Database& stock = database_of(context_, skl_dokl::table);
    Database& lines = database_of(context_, o_polozky::table);
    fa.id_dl = next_document_number();
    Decimal value;
    // Each line is rounded before it is added, so the total equals the sum of the rounded line
    // values. Two lines of 3 at 1.112 give 3.34 each and 6.68 together, where rounding at the end
    // would give 6.67.
    for (const TransferLine& line : skv)
        value += (line.mnozstvo * line.nak_cena).rounded(2);
    // The order is read for its stredisko; if it is not found, that column is stored empty.
    const auto order = database_of(context_, zakazka::table)
                           .select_first(zakazka::table, zakazka::zakazka == fa.zakazka.trimmed());
    stock.insert(skl_dokl::table,
                 {{skl_dokl::id_dl, fa.id_dl},
                  {skl_dokl::dod_list, fa.id_dl},
                  {skl_dokl::datum, fa.datum},
                  {skl_dokl::pr_vyd, QString(transfer)},
                  {skl_dokl::druh_poh, fa.druhobratu},
                  {skl_dokl::sklad, fa.sklad},
                  {skl_dokl::csklad, fa.csklad},
                  {skl_dokl::zakazka, fa.zakazka.trimmed()},
                  {skl_dokl::stredisko, order ? order->get(zakazka::stredisko) : QString()},
                  {skl_dokl::inykluc, inykluc},
                  {skl_dokl::nak_cena, value}});
    for (const TransferLine& line : skv) {
        stock.insert(skl_poh::table, {{skl_poh::id_dl, fa.id_dl},
                                      {skl_poh::skl_cislo, line.skl_cislo},
                                      {skl_poh::mnozstvo, line.mnozstvo},
                                      {skl_poh::nak_cena, line.nak_cena},
                                      {skl_poh::pr_cena, line.pr_cena},
                                      {skl_poh::pr_vyd, QString(issuing_line)},
                                      {skl_poh::sklad, fa.sklad},
                                      {skl_poh::csklad, fa.csklad},
                                      {skl_poh::dan, line.dan},
                                      {skl_poh::kluc, fa.zakazka.trimmed()}});
        // What reaches the order, or leaves it again, is what its line has been issued.
        const bool onto_order = fa.csklad == orders_warehouse;
        const bool off_order = fa.sklad == orders_warehouse;
        // A transfer that does not touch the orders' warehouse, such as blocking goods, leaves the
        // issued quantity alone, and so does a line without a link to the order.
        if (line.povzaznam == 0 || (!onto_order && !off_order))
            continue;
        const auto own = lines.select_first(o_polozky::table, id_riadok == line.povzaznam);
        // The line may have been deleted since it was loaded. Throwing abandons the whole
        // document, so no material is moved for a line that no longer exists.
        if (!own)
            throw BadValue("Položka zákazky " + line.skl_cislo + " medzitým zanikla.");
        // With 4 already issued, moving 5 onto the order makes 9, and returning those 5 brings it
        // back to 4. The value is read just before the update, not taken from the time of loading.
        const Decimal issued =
            own->get(o_polozky::real_mnoz) + (onto_order ? line.mnozstvo : -line.mnozstvo);
        // The line keeps the number and date of the latest transfer, so a return replaces those of
        // the issue before it.
        lines.update(o_polozky::table,
                     {{o_polozky::real_mnoz, issued},
                      {o_polozky::real_dokl, fa.id_dl},
                      {o_polozky::real_datum, fa.datum}},
                     id_riadok == line.povzaznam);
    }
}

}  // namespace ravik
