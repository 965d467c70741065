/*
 * Sums the work and material of service orders and works out from them the technicians' wages and
 * the warranty bills. sumprace picks the orders into chosen_, reads them, runs their lines through
 * LineRules and leaves the result in sumzak. The technician and warranty summaries build on that
 * and start it themselves when it is needed, while the period totals take sumzak as it is.
 * povzaropr is a separate path that reads its own lines and leaves tables in the database. Lines
 * are matched to orders by walking both in order-number order, so the queries must sort alike.
 */
#include "servis/prace.h"

#include "frame/startapp.h"
#include "platform/os/files.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/stock.h"
#include "schema/zakazka.h"

#include <map>
#include <set>

namespace ravik {
namespace {

/// What a line is, by its kind of work.
enum class LineKind { ordinary, transport, surcharge, other, information };

struct KindOfLine {
    const char* typprace;
    LineKind kind;
};

constexpr KindOfLine line_kinds[] = {
    {"P", LineKind::transport}, {"S", LineKind::transport}, {"U", LineKind::transport},
    {"R", LineKind::surcharge}, {"O", LineKind::other},     {"F", LineKind::information},
};

/// How a wage is counted, by the installation's rule.
enum class WageRule { card, performance, category, entered };

struct RuleOfWages {
    int v_vypmzd;
    WageRule rule;
};

constexpr RuleOfWages wage_rules[] = {
    {1, WageRule::card},
    {2, WageRule::performance},
    {3, WageRule::category},
};

// Any other setting means that the wage entered on the line stands: the line's mzda times its
// quantity.
WageRule wage_rule(int v_vypmzd) {
    for (const RuleOfWages& known : wage_rules) {
        if (known.v_vypmzd == v_vypmzd)
            return known.rule;
    }
    return WageRule::entered;
}

/// The main program whose lines keep their own work flags, credits and wages.
constexpr auto master_program = "SMASTER";
/// A line credited to nobody.
constexpr auto nobody = "no";
constexpr auto warranty = "Z";

bool starts_order_kind(const QString& kind) {
    return kind.startsWith("ZAK");
}

bool within(QDate day, QDate from, QDate to) {
    return day.isValid() && day >= from && day <= to;
}

/// Runs a read of the summary; a store that cannot answer stops the summary.
template <class Read>
auto reading(Read read) {
    // A StoreError that a row callback throws itself, such as for an order that appeared between
    // two queries, is turned into a PraceError here as well. Other exceptions pass through.
    try {
        return read();
    } catch (const StoreError& error) {
        throw PraceError("Súhrn prác sa nepodarilo zostaviť, nič sa nezapísalo: " + error.text());
    }
}

/// A column of the table that a query names by `table`, as SQL.
QString column_of(const char* table, const ColumnInfo& column) {
    return QString(table) + '.' + column.sql();
}

/// The columns of a query, each by its declaration and by the letter that the query gives its
/// table; a row of the query is read by the same declarations, not by the places of its columns.
class Selection {
public:
    using Columns = std::initializer_list<std::reference_wrapper<const ColumnInfo>>;

    Selection& add(const char* table, Columns columns) {
        for (const ColumnInfo& column : columns) {
            // The address is the column's identity in place(), so the declarations must outlive
            // the selection; a copy of a column would not be found.
            columns_.push_back(&column);
            terms_ << column_of(table, column);
        }
        return *this;
    }
    /// The list after SELECT.
    QString sql() const { return terms_.join(", "); }
    /// The place in a row of a column added here, sought from the place `from` on and round;
    /// of any other column, one past the row's end.
    std::size_t place(const ColumnInfo& column, std::size_t from) const {
        // Columns read in the order they were added are found at the first step. Going round lets
        // one be read again or out of order: with 5 columns and from at 4, the places tried are 4,
        // 0, 1, 2, 3. A from of 5 starts at 0.
        for (std::size_t step = 0; step < columns_.size(); ++step) {
            const std::size_t at = (from + step) % columns_.size();
            if (columns_[at] == &column)
                return at;
        }
        return columns_.size();
    }

private:
    std::vector<const ColumnInfo*> columns_;
    QStringList terms_;
};

/// A row of a selection.
class Selected {
public:
    // Holds references only, so it must not outlive the row handed to an each_row callback.
    Selected(const Selection& selection, const Values& row) : selection_(selection), row_(row) {}

    const Value& value(const ColumnInfo& column) const {
        // A row is mostly read in the order of its columns: each search starts after the last.
        const std::size_t at = selection_.place(column, next_);
        next_ = at + 1;
        return row_.at(at);
    }
    /// Null gives the empty value, and a text reads as people read it, whatever the engine
    /// answered.
    template <class T>
    T get(const Column<T>& column) const {
        if constexpr (std::same_as<T, QString>)
            return value(column).text();
        else
            return value(column).template as<T>();
    }

private:
    const Selection& selection_;
    const Values& row_;
    mutable std::size_t next_ = 0;
};

void add_order(PraceSums& sums, const PraceOrder& order) {
    sums.praca += order.praca;
    sums.material += order.material;
    sums.matnakl += order.matnakl;
    sums.prepravne += order.prepravne;
    sums.rychlost += order.rychlost;
    sums.vykon += order.vykon;
    sums.mzda += order.mzda;
    sums.zahrnute += 1;
}

/// The file of the warranty text by repair type; the warranty files depend on the activity too.
struct WarrantyFile {
    const char* typopravy;
    const char* file;
};

constexpr WarrantyFile warranty_files[] = {
    {"Z", "zzaruka.txt"},
    {"P", "pzaruka.txt"},
    {"R", "rzaruka.txt"},
};

// A blank or unlisted code makes an ordinary line, whose price stays in cena.
LineKind kind_of(const QString& typprace) {
    for (const KindOfLine& known : line_kinds) {
        if (typprace.trimmed() == known.typprace)
            return known.kind;
    }
    return LineKind::ordinary;
}

/// One order line as the summary sees it, split and credited.
struct Line {
    QString username, kat_mat;
    Decimal mnozstvo, cena, nak_cena, vykon, mzda, ostatne, infol, prepravne, rychlost;
    bool praca = false;
    bool lhod = false;
};

// Expects a line that split has been through: its price is then in just one of cena, prepravne,
// rychlost, ostatne and infol, so no price is counted twice.
void add_line(PraceSums& sums, const Line& line) {
    (line.praca ? sums.praca : sums.material) += line.cena;
    if (!line.praca)
        sums.mat_str += line.nak_cena;
    if (line.lhod)
        sums.hodiny += line.mnozstvo;
    sums.vykon += line.vykon;
    sums.prepravne += line.prepravne;
    sums.rychlost += line.rychlost;
    sums.mzda += line.mzda;
    sums.ostatne += line.ostatne;
    sums.infol += line.infol;
    sums.mnozstvo += line.mnozstvo;
}

/// What splits and credits the lines: the work cards, the technicians' percentages and the
/// settings, read once for a summary.
class LineRules {
public:
    // credits says whether credit() runs. The settings are members with initialisers, so they are
    // ready before this body, which reads only what they call for: the work cards unless the
    // master program runs, and the percentages only for wages by performance.
    LineRules(const Context& context, bool credits) : context_(context), credits_(credits) {
        Database& database = context.database();
        if (cards_read_) {
            // Only cards marked as work are kept, so a match in apply_card is enough to make the
            // line work. Numbers are trimmed here and at the lookup; of two equal numbers the
            // first card stays.
            for (Record& card : database.select(druh_skl::table, druh_skl::praca == true))
                cards_.emplace(card.get(druh_skl::skl_cislo).trimmed(), std::move(card));
        }
        if (rule_ == WageRule::performance) {
            for (const Record& technician : database.select(v_technik::table))
                percentages_[technician.get(v_technik::id_technik).trimmed()] =
                    technician.get(v_technik::perc_vykon);
        }
    }

    /// The columns that `line` reads, after the order's number, in the order it reads them.
    static Selection columns() {
        using namespace o_polozky;
        Selection columns;
        columns.add("z", {zakazka::zakazka})
            .add("p", {mnozstvo, cena, nak_cena, vykon, mzda, username, praca, rozvoz, typprace,
                       skl_cislo, o_polozky::id_technik});
        return columns;
    }

    /// The line of a row of `columns` on its order; an order without lines gives a line of
    /// zeros.
    Line line(const Selected& row, const PraceOrder& order) const {
        // The steps depend on their order: the card may change the username and wage that credit
        // works with, and credit needs the entered vykon, which split may replace with the price.
        Line line = amounts_of(row);
        const QString typprace = apply_card(line, row);
        if (credits_)
            credit(line, order.id_technik, row.get(o_polozky::id_technik));
        split(line, kind_of(typprace), order.typopravy);
        return line;
    }

private:
    static Line amounts_of(const Selected& row) {
        using namespace o_polozky;
        Line line;
        // Amounts are for the whole line: 3 pieces at 4.50 with a wage of 2 each give a price of
        // 13.50 and a wage of 6.
        const Decimal quantity = row.get(mnozstvo);
        const Decimal price = quantity * row.get(cena);
        line.mnozstvo = quantity;
        line.cena = price;
        line.nak_cena = quantity * row.get(nak_cena);
        line.vykon = row.get(vykon) * quantity;
        line.mzda = row.get(mzda) * quantity;
        line.username = row.get(username);
        line.praca = row.get(praca);
        line.kat_mat = row.get(rozvoz);
        // The price goes into ostatne and infol as well; split clears those that the kind of work
        // does not call for.
        line.ostatne = price;
        line.infol = price;
        return line;
    }

    /// The work card decides what the line is; answers the line's kind of work.
    QString apply_card(Line& line, const Selected& row) const {
        QString typprace = row.get(o_polozky::typprace);
        const QString number_of_card = row.get(o_polozky::skl_cislo).trimmed();
        const auto found = number_of_card.isEmpty() ? cards_.end() : cards_.find(number_of_card);
        Decimal card_wage;
        if (found != cards_.end()) {
            const Record& card = found->second;
            if (hours_ && card.get(druh_skl::mer_jed).trimmed().toUpper() == "HOD")
                line.lhod = true;
            line.praca = true;
            typprace = card.get(druh_skl::typprace);
            // Work that is not to be credited goes to nobody and leaves card_wage at zero, so
            // under the card rule it earns nothing.
            if (card.get(druh_skl::nievykon))
                line.username = nobody;
            else
                card_wage = card.get(druh_skl::mzda);
        }
        // Under the card rule the entered wage is replaced even when no card was found, and is
        // then zero. With a card wage of 3 and a quantity of 2 it is 6. The master program keeps
        // the entered wage.
        if (rule_ == WageRule::card && cards_read_)
            line.mzda = card_wage * line.mnozstvo;
        return typprace;
    }

    /// Crediting, and the wage as a percentage of the entered performance.
    void credit(Line& line, const QString& order_technician, const QString& own_technician) const {
        // Setting 2 gives work lines to the order's technician, even those without a username.
        // Setting 3 needs a username and prefers the line's own technician to the order's. Lines
        // of nobody stay as they are, and under other settings so do all usernames.
        const QString credited = line.username.trimmed();
        if (crediting_ == 2 && line.praca && credited != nobody)
            line.username = order_technician;
        if (crediting_ == 3 && !credited.isEmpty() && credited != nobody) {
            line.username = order_technician;
            if (!own_technician.trimmed().isEmpty())
                line.username = own_technician;
        }
        // Goes by the name after crediting, so it must come last. vykon is still the entered
        // performance here: 50 at 40 percent gives a wage of 20. A name without a percentage in
        // the staff table gets zero.
        if (rule_ == WageRule::performance) {
            const auto percentage = percentages_.find(line.username.trimmed());
            line.mzda = percentage == percentages_.end() ? Decimal()
                                                         : line.vykon * percentage->second / 100;
        }
    }

    /// The split of the price, by the kind of work.
    void split(Line& line, LineKind kind, const QString& typopravy) const {
        // Each step works on what the ones before it left in cena, so their order is part of the
        // rule. Transport of 10 ends with prepravne 10 and cena 0; a surcharge of 20 ends with
        // rychlost 20 and cena 0.
        if (kind == LineKind::transport)
            line.prepravne = line.cena;
        if (!line.prepravne.is_zero())
            line.cena = 0;
        if (kind == LineKind::surcharge)
            line.rychlost = line.cena;
        if (kind != LineKind::other)
            line.ostatne = 0;
        if (kind != LineKind::information)
            line.infol = 0;
        if (kind == LineKind::other || kind == LineKind::information)
            line.cena = 0;
        // Has to come before vykon is taken from cena: with the setting off, a surcharge's
        // performance taken from its price is then zero. With it on, the surcharge counts in
        // vykon, and cena is cleared only at the end.
        if (!surcharge_counts_ && kind == LineKind::surcharge)
            line.cena = 0;
        if (!line.praca)
            line.vykon = 0;
        if (hours_for_orders_ && !line.praca)
            line.mnozstvo = 0;
        // Work is valued at its price, save that warranty work keeps the entered performance while
        // v_mzdc is below 2. Transport, other and information lines have cena 0 by now, so this
        // gives them a performance of zero.
        if (line.praca && (performance_is_price_ || typopravy != warranty))
            line.vykon = line.cena;
        if (kind == LineKind::surcharge)
            line.cena = 0;
    }

    // The settings below read context_ in their initialisers, so it must stay declared before
    // them.
    const Context& context_;
    const bool credits_;
    /// The master module keeps the lines' own flags and wages.
    const bool cards_read_ = context_.oapp.caktappl != master_program;
    const WageRule rule_ = wage_rule(context_[v_vypmzd]);
    const int crediting_ = context_[v_mzdc];
    const bool hours_ = context_[v_mzdho];
    const bool surcharge_counts_ = context_[v_mzdry];
    const bool hours_for_orders_ = context_[v_typs] == 2;
    const bool performance_is_price_ = context_[v_mzdc] >= 2;
    std::map<QString, Record> cards_;
    std::map<QString, Decimal> percentages_;
};

/// The `columns` of the chosen orders' lines, in order-number order; an order without lines has
/// one row.
Sql lines_of(const Sql& chosen, const Selection& columns) {
    // sum_lines and technician_rows pair these rows with the orders by walking both lists forward.
    // That needs the sequence that read_orders gives, so the two ORDER BY clauses have to stay
    // alike.
    const QString number = column_of("z", zakazka::zakazka);
    return Sql("SELECT " + columns.sql() + " FROM " + quoted(zakazka::table) + " z LEFT JOIN " +
               quoted(o_polozky::table) + " p ON " + column_of("p", o_polozky::id_obj) + " = " +
               number) +
           where(chosen) + Sql(" ORDER BY " + number);
}

}  // namespace

Prace::Prace(const Context& context) : context_(context) {
    // The period is the current month up to today: on 17 May it runs from 1 to 17 May.
    kon_ob = context.clock.today();
    zac_ob = QDate(kon_ob.year(), kon_ob.month(), 1);
}

// The conditions name only table z, so they fit the count, the read of the orders and the read of
// the lines alike. The first case that applies wins, and an empty condition means all orders.
Sql Prace::chosen_orders() const {
    const bool server = context_.oapp.lsql;
    const QString typopravy = column_of("z", zakazka::typopravy);
    const QString cdokladu = column_of("z", zakazka::cdokladu);
    const Sql warranty_order = compare(typopravy, Comparison::Equal, QString(warranty));
    // With lsql and lspatne set, a given document number narrows the summary to the orders on it,
    // whatever copravy says. Failing that, with lsql a kind that begins with ZAK takes the one
    // order czakazka.
    if (server && lspatne && !cfaktura.isEmpty())
        return compare(cdokladu, Comparison::Equal, cfaktura);
    if (server && starts_order_kind(copravy))
        return compare(column_of("z", zakazka::zakazka), Comparison::Equal, czakazka);
    // Without lajuzavzo, ZARUZA leaves out the warranty orders that already have a document
    // number.
    if (copravy == "ZARUZA")
        return lajuzavzo ? warranty_order
                         : warranty_order && compare(cdokladu, Comparison::Equal, QString());
    if (copravy == "ZARALL")
        return warranty_order;
    return {};
}

namespace {

/// The texts of an order that the summary keeps as they stand.
const std::pair<const Column<QString>*, QString PraceOrder::*> order_texts[] = {
    {&zakazka::typopravy, &PraceOrder::typopravy},
    {&zakazka::typzaropr, &PraceOrder::typzaropr},
    {&zakazka::id_techuk, &PraceOrder::id_techuk},
    {&zakazka::id_technik, &PraceOrder::id_technik},
    {&zakazka::status_gar, &PraceOrder::status_gar},
    {&zakazka::cdokladu, &PraceOrder::cdokladu},
    {&zakazka::typ, &PraceOrder::typ},
    {&zakazka::vyr_cislo, &PraceOrder::vyr_cislo},
    {&zakazka::stredisko, &PraceOrder::stredisko},
    {&zakazka::activity, &PraceOrder::activity},
    {&zakazka::id_garant, &PraceOrder::id_garant},
    {&zakazka::garkat, &PraceOrder::garkat},
    {&zakazka::stav, &PraceOrder::stav},
};

/// The columns of an order and of its guarantor that the summary reads.
Selection order_columns() {
    // The texts come from order_texts, which read_order walks too, so the columns asked for and
    // the members filled cannot drift apart.
    Selection columns;
    columns.add("z", {zakazka::zakazka, zakazka::datum, zakazka::dat_ukon, zakazka::ukoncenie});
    for (const auto& [column, member] : order_texts)
        columns.add("z", {*column});
    columns.add("z", {zakazka::vyrobca});
    columns.add("g", {v_garant::fakt_kedy, v_garant::firma, v_garant::partner});
    return columns;
}

void read_order(PraceOrder& order, const Selected& row, QSet<QString>& texts) {
    // For a text that is already in the set, insert answers the element held there, so equal texts
    // share one string's data.
    const auto held = [&](const QString& text) { return *texts.insert(text); };
    order.zakazka = row.get(zakazka::zakazka);
    order.datum = row.get(zakazka::datum);
    order.dat_ukon = row.get(zakazka::dat_ukon);
    order.ukoncenie = row.get(zakazka::ukoncenie);
    for (const auto& [column, member] : order_texts)
        order.*member = held(row.get(*column));
    order.vyrobca = held(row.get(zakazka::vyrobca).toUpper());
    // The LEFT JOIN gives nulls for an order without a guarantor or with an unknown one;
    // fakt_kedy, firma and partner then stay at their defaults. They are taken together or not at
    // all.
    if (const Value& billed = row.value(v_garant::fakt_kedy);
        !order.id_garant.trimmed().isEmpty() && !billed.is_null()) {
        order.fakt_kedy = billed.as<int>();
        order.firma = held(row.get(v_garant::firma));
        order.partner = held(row.get(v_garant::partner));
    }
}

}  // namespace

void Prace::sumprace() {
    Progress& progress = context_.progress;
    const ProgressScope working(progress, "Sumarizácia opráv...");
    // The condition is kept because sum_lines now and technician_rows later select by it. Changing
    // copravy or czakazka afterwards does not change which orders are chosen until sumprace runs
    // again.
    chosen_ = chosen_orders();
    std::vector<PraceOrder> orders = read_orders();
    progress.describe("Prepočet medzivýsledkov...");
    sum_lines(orders);
    progress.describe("Výsledná sumarizácia...");
    psumzak = true;
    sumzak = std::move(orders);

    // The stock documents are skipped only for ZAK without an order number while lcivypmzdy is
    // set. take_costs then uses whatever s_sumncmat holds, and costs_read_ staying false keeps
    // write_back from storing nak_cena.
    costs_read_ = false;
    if (!(copravy == "ZAK" && czakazka.isEmpty() && lcivypmzdy))
        sumncmat();
    take_costs();
    if (!lmzdy || !czakazka.isEmpty())
        write_back(context_.database());
    lprepocet = false;
}

std::vector<PraceOrder> Prace::read_orders() {
    Database& database = context_.database();
    std::vector<PraceOrder> orders;
    reading([&] {
        // Room for them all at once: growing would hold two copies of many orders.
        orders.reserve(static_cast<std::size_t>(
            database
                .query_value(Sql("SELECT COUNT(*) FROM " + quoted(zakazka::table) + " z") +
                             where(chosen_))
                .as<qint64>()));
        const Selection columns = order_columns();
        const QString guarantor = column_of("z", zakazka::id_garant);
        // The test for an empty id_garant belongs to the join and not to WHERE: orders without a
        // guarantor stay in the result, with nulls for the columns of g.
        const Sql chosen_rows =
            Sql("SELECT " + columns.sql() + " FROM " + quoted(zakazka::table) + " z LEFT JOIN " +
                quoted(v_garant::table) + " g ON " + column_of("g", v_garant::id_garant) + " = " +
                guarantor + " AND " + guarantor + " <> ''") +
            where(chosen_) + Sql(" ORDER BY " + column_of("z", zakazka::zakazka));
        database.each_row(chosen_rows, [&](const Values& row) {
            // Most columns repeat from order to order; each text is held once.
            read_order(orders.emplace_back(), Selected(columns, row), texts_);
        });
    });
    return orders;
}

void Prace::sum_lines(std::vector<PraceOrder>& orders) {
    reading([&] {
        // Crediting is left out only for ZAK without an order number. technician_rows builds its
        // rules with the same test, and the two must agree for a line to get the same amounts in
        // both.
        const LineRules rules(context_, copravy != "ZAK" || !czakazka.isEmpty());
        const Selection columns = LineRules::columns();
        // The lines come in the orders' order, so each finds its order further on.
        std::size_t at = 0;
        bool first_line = true;
        context_.database().each_row(lines_of(chosen_, columns), [&](const Values& values) {
            const Selected row(columns, values);
            const QString number = row.get(zakazka::zakazka);
            // Walks two lists that are sorted alike, so at only moves forward. Only equality is
            // tested, so the collation that the database sorts by does not matter.
            while (at < orders.size() && orders[at].zakazka != number) {
                ++at;
                first_line = true;
            }
            // The order was not there when read_orders ran. Its line belongs to none of the orders
            // held, so the summary stops rather than leave the line out.
            if (at == orders.size())
                throw StoreError("Zákazka " + number + " sa počas súhrnu zmenila.");
            PraceOrder& order = orders[at];
            const Line line = rules.line(row, order);
            // kat_mat comes from the order's first row; first_line is set again whenever at moves
            // on.
            if (std::exchange(first_line, false))
                order.kat_mat = *texts_.insert(line.kat_mat);
            add_line(order, line);
        });
    });
}

void Prace::take_costs() {
    if (!s_sumncmat || s_sumncmat->empty())
        return;
    std::map<QString, Decimal> costs;
    for (const PraceCost& cost : *s_sumncmat)
        costs[cost.zakazka] = cost.spotreba;
    for (PraceOrder& order : *sumzak) {
        if (const auto found = costs.find(order.zakazka); found != costs.end())
            order.matnakl = found->second;
    }
}

void Prace::sumncmat() {
    const ProgressScope working(context_.progress, "Nákupné ceny materiálu...");
    Database& database = context_.database();
    // With lsql the read is narrowed to the one order, or to documents that name an order;
    // otherwise all documents of this kind are read and grouped below.
    Sql condition = skl_dokl::pr_vyd == "R";
    if (context_.oapp.lsql)
        condition = condition && (czakazka.isEmpty() ? skl_dokl::zakazka != QString()
                                                     : skl_dokl::zakazka == czakazka);
    const Records documents = reading([&] { return database.select(skl_dokl::table, condition); });
    std::map<QString, Decimal> costs;
    for (const Record& document : documents) {
        // A transfer out of the orders' warehouse brings material back from the order.
        const Decimal value = document.get(skl_dokl::nak_cena);
        const bool back = document.get(skl_dokl::sklad).trimmed() == sklady::orders;
        // An issue of 100 to an order and a return of 30 from it leave a cost of 70.
        costs[document.get(skl_dokl::zakazka)] += back ? -value : value;
    }
    s_sumncmat.emplace();
    for (const auto& [order, spotreba] : costs)
        s_sumncmat->push_back({order, spotreba});
    costs_read_ = true;
    // Without lsql the documents of all orders were read even when czakazka is set, so the costs
    // are complete and this stays false.
    costs_of_one_order_ = context_.oapp.lsql && !czakazka.isEmpty();
}

void Prace::write_back(Database& database) {
    context_.progress.describe("Zápis nákupných cien...");
    reading([&] {
        // One transaction for all orders, committed after the last, so that a failure does not
        // leave some orders with new sums and others with old ones.
        Transaction writing{database};
        for (const PraceOrder& order : *sumzak) {
            Record values{{zakazka::cena_mat, order.material},
                          {zakazka::cena_prac, order.praca},
                          {zakazka::cena_prep, order.prepravne},
                          {zakazka::cena_rych, order.rychlost},
                          {zakazka::mzda, order.mzda}};
            // The purchase cost is known only for orders whose stock documents were read now.
            if (costs_read_ && (!costs_of_one_order_ || order.zakazka == czakazka))
                values.set(zakazka::nak_cena, order.matnakl);
            database.update(zakazka::table, values, zakazka::zakazka == order.zakazka);
        }
        writing.commit();
    });
}

// Narrows chosen_ for the technicians' rows. With ctypopr other than U it takes the orders not in
// state U; with U, either those handed over in the period or those finished in it, as v_zakmzd
// says.
Sql Prace::taken_orders() const {
    const QString state = column_of("z", zakazka::stav);
    if (ctypopr != "U")
        return compare(state, Comparison::NotEqual, QString("U"));
    if (context_[v_zakmzd] == 2) {
        const QString handed_over = column_of("z", zakazka::ukoncenie);
        return compare(state, Comparison::Equal, QString("U")) &&
               compare(handed_over, Comparison::GreaterOrEqual, zac_ob) &&
               compare(handed_over, Comparison::LessOrEqual, kon_ob);
    }
    // An empty condition holds for all orders, so its negation holds for none: a neutral start for
    // the chain of ORs. Starting from the empty condition itself would let all orders through.
    Sql closed = !Sql();
    for (const char* closing : {"U", "K", "H"})
        closed = closed || compare(state, Comparison::Equal, QString(closing));
    const QString finished = column_of("z", zakazka::dat_ukon);
    // dat_ukon carries a time, so the end is the start of the next day: with kon_ob on 31 March,
    // an order finished that day at 15:00 is taken.
    return closed && compare(finished, Comparison::GreaterOrEqual, DateTime(zac_ob)) &&
           compare(finished, Comparison::Less, DateTime(kon_ob.addDays(1)));
}

void Prace::sumzaktech_run() {
    const ProgressScope working(context_.progress, "Zápis výsledkov...");
    // The sumzak of an earlier sumprace is used as it is, with the orders chosen then.
    if (!psumzak)
        sumprace();
    std::vector<std::size_t> order_of;
    // order_of[i] is the place in sumzak of the order that rows[i] belongs to. The two match only
    // until rows is sorted, so give_wages must run before the sort.
    std::vector<PraceTechnicianOrder> rows = technician_rows(order_of);
    give_wages(rows, order_of);
    // A technician has one row an order, so the order of the rows is whole without a stable sort,
    // which would need a second copy of them.
    std::ranges::sort(rows, [](const PraceTechnicianOrder& a, const PraceTechnicianOrder& b) {
        return std::tie(a.id_technik, a.zakazka) < std::tie(b.id_technik, b.zakazka);
    });
    sumzaktech = std::move(rows);
}

std::vector<PraceTechnicianOrder> Prace::technician_rows(std::vector<std::size_t>& order_of) {
    std::vector<PraceTechnicianOrder> rows;
    reading([&] {
        const LineRules rules(context_, copravy != "ZAK" || !czakazka.isEmpty());
        Selection columns = LineRules::columns();
        columns.add("z", {zakazka::id_techpr, zakazka::id_techuk, zakazka::id_techvyd});
        std::size_t at = 0;
        std::map<QString, std::size_t> row_of;  ///< The current order's rows by technician.
        const auto each_line = [&](const Values& values) {
            const Selected row(columns, values);
            const QString number = row.get(zakazka::zakazka);
            // row_of holds the technicians of one order, so it is cleared when the next one
            // begins; the same technician then gets a new row.
            if (at < sumzak->size() && (*sumzak)[at].zakazka != number)
                row_of.clear();
            // Orders that taken_orders leaves out give no lines here, and at passes over them.
            while (at < sumzak->size() && (*sumzak)[at].zakazka != number)
                ++at;
            if (at == sumzak->size())
                throw StoreError("Zákazka " + number + " sa počas súhrnu zmenila.");
            const Line line = rules.line(row, (*sumzak)[at]);
            // rows.size() is the place that the row of a new technician is about to get; for a
            // known one it is ignored, and found points to the row made before. Places are kept
            // rather than pointers because growing rows moves its elements.
            const auto [found, is_new] = row_of.try_emplace(line.username, rows.size());
            if (is_new) {
                const PraceOrder& order = (*sumzak)[at];
                PraceTechnicianOrder& fresh = rows.emplace_back();
                fresh.id_technik = *texts_.insert(line.username);
                fresh.zakazka = order.zakazka;
                fresh.typopravy = order.typopravy;
                fresh.datum = order.datum;
                fresh.dat_ukon = order.dat_ukon;
                fresh.ukoncenie = order.ukoncenie;
                fresh.garkat = order.garkat;
                fresh.id_techpr = *texts_.insert(row.get(zakazka::id_techpr));
                fresh.id_techuk = *texts_.insert(row.get(zakazka::id_techuk));
                fresh.id_techvyd = *texts_.insert(row.get(zakazka::id_techvyd));
                order_of.push_back(at);
            }
            add_line(rows[found->second], line);
        };
        context_.database().each_row(lines_of(chosen_ && taken_orders(), columns), each_line);
    });
    return rows;
}

namespace {

/// The wage of a category on an order: the guarantor's own for it, else the one for every
/// guarantor.
Decimal category_wage(const std::multimap<QString, Record>& categories, const QString& garkat,
                      const QString& guarantor_of_order) {
    const auto [first, last] = categories.equal_range(garkat);
    const Record* chosen = first == last ? nullptr : &first->second;
    // The guarantor's own entry ends the search, while an entry without a guarantor is only held
    // until one turns up. It does not matter which of the two the table gives first.
    for (auto category = first; category != last; ++category) {
        const QString guarantor = category->second.get(v_garkat::id_garant).trimmed();
        if (guarantor == guarantor_of_order && !guarantor.isEmpty()) {
            chosen = &category->second;
            break;
        }
        if (guarantor.isEmpty())
            chosen = &category->second;
    }
    return chosen ? chosen->get(v_garkat::mzda) : Decimal();
}

}  // namespace

void Prace::give_wages(std::vector<PraceTechnicianOrder>& rows,
                       const std::vector<std::size_t>& order_of) const {
    Database& database = context_.database();
    struct Technician {
        QString name;
        Decimal percentage;
    };
    std::map<QString, Technician> technicians;
    const Records staff = reading([&] { return database.select(ctabletechnik); });
    for (const Record& technician : staff)
        technicians[technician.get(v_technik::id_technik).trimmed()] = {
            technician.get(v_technik::technik), technician.get(v_technik::perc_vykon)};
    const bool by_category = wage_rule(context_[v_vypmzd]) == WageRule::category;
    std::multimap<QString, Record> categories;
    if (by_category) {
        for (Record& category : reading([&] { return database.select(v_garkat::table); }))
            categories.emplace(category.get(v_garkat::garkat), std::move(category));
    }

    for (std::size_t at = 0; at < rows.size(); ++at) {
        PraceTechnicianOrder& row = rows[at];
        if (const auto found = technicians.find(row.id_technik.trimmed());
            found != technicians.end()) {
            row.technik = found->second.name;
            row.perc_vykon = found->second.percentage;
        }
        if (row.perc_vykon.is_zero())
            row.perc_vykon = context_[v_permzd];
        if (by_category) {
            // A category wage is given once for an order and technician: it replaces the sum of
            // the line wages, however many lines there were.
            row.garmzda =
                category_wage(categories, row.garkat, (*sumzak)[order_of[at]].id_garant.trimmed());
            row.mzda = row.garmzda;
        }
    }
}

void Prace::sumid_technik() {
    if (!psumzak && ctypopr == "U") {
        // Neither value is one of the copravy cases in chosen_orders, so unless a document number
        // narrows them, all orders are summed. taken_orders then applies the period to the
        // technicians' rows.
        copravy = context_[v_zakmzd] == 2 ? "VYKUKON" : "VYKVYDA";
        sumprace();
    }
    sumzaktech_run();
    const bool hours = context_[v_typs] == 2;
    std::map<QString, PraceSums> totals;
    for (const PraceTechnicianOrder& row : *sumzaktech) {
        PraceSums& total = totals[row.id_technik.trimmed()];
        total.mzda += row.mzda;
        total.praca += row.praca;
        total.hodiny += row.hodiny;
        total.material += row.material;
        total.vykon += row.vykon;
        total.mnozstvo += row.mnozstvo;
        // A row is one order of one technician, so adding 1 counts orders; with v_typs at 2 the
        // quantities of work are added instead.
        total.zahrnute += hours ? row.mnozstvo : Decimal(1);
    }
    const bool by_performance = wage_rule(context_[v_vypmzd]) == WageRule::performance;
    // A wage by performance is rounded once, on the technician's total: 333.33 at 15 percent is
    // 49.9995 and becomes 50.00 in EUR. Other currencies get whole units.
    const int decimals = context_[e_mena].trimmed() == "EUR" ? 2 : 0;
    const Decimal default_percentage = context_[v_permzd];
    Database& database = context_.database();
    reading([&] {
        Transaction storing{database};
        const Records staff = database.select(ctabletechnik);
        for (const Record& technician : staff) {
            const QString key = technician.get(v_technik::id_technik);
            // Starts from zeros, and each staff row is updated, so a technician without orders
            // this time does not keep the figures of an earlier run. Totals of names that are not
            // in the staff table are not stored.
            Record values{{v_technik::mzda, Decimal()},     {v_technik::vykon, Decimal()},
                          {v_technik::material, Decimal()}, {v_technik::praca, Decimal()},
                          {v_technik::zahrnute, Decimal()}, {v_technik::hodiny, Decimal()}};
            if (const auto found = totals.find(key.trimmed()); found != totals.end()) {
                const PraceSums& total = found->second;
                Decimal percentage = technician.get(v_technik::perc_vykon);
                if (percentage.is_zero())
                    percentage = default_percentage;
                values.set(v_technik::vykon, total.vykon);
                values.set(v_technik::zahrnute, total.zahrnute);
                values.set(v_technik::praca, total.praca);
                values.set(v_technik::material, total.material);
                values.set(v_technik::hodiny, total.hodiny);
                values.set(v_technik::mzda, by_performance
                                                ? (total.vykon * percentage / 100).rounded(decimals)
                                                : total.mzda);
            }
            database.update(ctabletechnik, values, v_technik::id_technik == key);
        }
        storing.commit();
    });
}

void Prace::sumzaropr() {
    // A set lprepocet forces a new summary even when sumzak is there; sumprace clears it again.
    if (!sumzak || lprepocet)
        sumprace();
    std::vector<PraceOrder> due;
    for (const PraceOrder& order : *sumzak) {
        if (order.typopravy != warranty)
            continue;
        // ZARALL takes all warranty orders of the summary. Otherwise an order needs a guarantor,
        // and one that already has a document number is taken only with lajuzavzo. There is no
        // lower date: an order finished before the period and not yet billed is still due.
        bool billed_now = ctypopr == "ZARALL";
        if (!billed_now && !order.id_garant.trimmed().isEmpty() &&
            (lajuzavzo || order.cdokladu.trimmed().isEmpty())) {
            // fakt_kedy 2 goes by the day of hand-over, a lower value by the day of finishing; a
            // higher one is not billed here. An order without the date that counts is not due.
            if (order.fakt_kedy < 2)
                billed_now = !order.dat_ukon.is_empty() && order.dat_ukon.date() <= kon_ob;
            else if (order.fakt_kedy == 2)
                billed_now = order.ukoncenie.isValid() && order.ukoncenie <= kon_ob;
        }
        if (billed_now) {
            // citlac is set on the copy, so the orders in sumzak stay as they were.
            due.push_back(order);
            due.back().citlac = true;
        }
    }
    std::ranges::stable_sort(
        due, {}, [](const PraceOrder& order) { return std::pair(order.id_garant, order.zakazka); });
    std::map<QString, PraceGroup> per_guarantor;
    for (const PraceOrder& order : due) {
        PraceGroup& group = per_guarantor[order.id_garant];
        group.key = order.id_garant;
        group.partner = order.partner;
        add_order(group, order);
    }
    sumzozak = std::move(due);
    sumzouzn.emplace();
    for (auto& [key, group] : per_guarantor)
        sumzouzn->push_back(std::move(group));
}

namespace {

/// The older billing's tables, which its callers and their prints read as tables.
namespace billing_tables {
constexpr auto lines = "sumzaropr";
constexpr auto hand_over_lines = "sumzaropr2";
constexpr auto orders = "sumzozak";
}  // namespace billing_tables

constexpr FieldType billed_amount = types::number(14, 2);

// The fields must stay in the order of values_of, because the rows are filled by place.
Table billing_lines_table(const QString& name) {
    using namespace o_polozky;
    return {name,
            {{zakazka::zakazka.name(), zakazka::zakazka.type()},
             {zakazka::datum.name(), zakazka::datum.type()},
             {zakazka::dat_ukon.name(), zakazka::dat_ukon.type()},
             {zakazka::ukoncenie.name(), zakazka::ukoncenie.type()},
             {zakazka::id_garant.name(), zakazka::id_garant.type()},
             {mnozstvo.name(), mnozstvo.type()},
             {cena.name(), billed_amount},
             {praca.name(), praca.type()},
             {vykon.name(), billed_amount},
             {mzda.name(), billed_amount},
             {username.name(), username.type()},
             {skl_cislo.name(), skl_cislo.type()},
             {"prepravne", billed_amount},
             {"rychlost", billed_amount}}};
}

Values values_of(const PraceBillingLine& line) {
    return {line.zakazka,  line.datum,     line.dat_ukon,  line.ukoncenie, line.id_garant,
            line.mnozstvo, line.cena,      line.praca,     line.vykon,     line.mzda,
            line.username, line.skl_cislo, line.prepravne, line.rychlost};
}

// leave_billing fills these fields by place, so a change here needs the same change there.
Table billed_orders_table() {
    return {billing_tables::orders,
            {{zakazka::zakazka.name(), zakazka::zakazka.type()},
             {zakazka::datum.name(), zakazka::datum.type()},
             {zakazka::dat_ukon.name(), zakazka::dat_ukon.type()},
             {zakazka::ukoncenie.name(), zakazka::ukoncenie.type()},
             {"praca", billed_amount},
             {"material", billed_amount},
             {"prepravne", billed_amount},
             {"rychlost", billed_amount},
             {"mzda", billed_amount},
             {zakazka::id_garant.name(), zakazka::id_garant.type()}}};
}

/// Replaces the table of that name, in one transaction, so that a reader finds the old rows or
/// the new ones.
void leave_table(Database& database, const Table& table, const std::vector<Values>& rows) {
    Transaction replacing(database);
    if (database.has_table(table.name))
        database.drop_table(table.name);
    database.create_table(table);
    Inserter adding(database, table.name, names_of(table.fields));
    for (const Values& row : rows)
        adding.add(row);
    adding.finish();
    replacing.commit();
}

}  // namespace

namespace {

/// The warranty orders of the older billing: those billed on finishing and finished from the
/// first day of the working period to `to`, and those billed on hand-over and handed over within
/// the working period.
std::pair<Sql, Sql> billed_in(const Context& context, QDate to) {
    // These are the context's settings, not the fields of Prace with the same names; povzaropr
    // hands in its own kon_ob as to. So only the part billed on finishing ends at the day that the
    // caller gives.
    const QDate from = context[zac_ob], last = context[kon_ob];
    // Takes first in and leaves after out. The calls below pass the day after the last one, which
    // keeps the whole last day for a column with a time.
    const auto period = [&](const ColumnInfo& column, auto first, auto after) {
        const QString field = column_of("z", column);
        return compare(field, Comparison::GreaterOrEqual, first) &&
               compare(field, Comparison::Less, after);
    };
    const auto in_state = [](std::initializer_list<const char*> states) {
        Sql any = !Sql();
        for (const char* state : states)
            any = any || compare(column_of("z", zakazka::stav), Comparison::Equal, QString(state));
        return any;
    };
    const auto billed = [](int when) {
        // The second test names the guarantors' table g, so these conditions fit only a query that
        // joins it, as read_billing does.
        return compare(column_of("z", zakazka::typopravy), Comparison::Equal, QString(warranty)) &&
               compare(column_of("g", v_garant::fakt_kedy), Comparison::Equal, when);
    };
    return {billed(1) && in_state({"K", "H", "U"}) &&
                period(zakazka::dat_ukon, DateTime(from), DateTime(to.addDays(1))),
            billed(2) && in_state({"U"}) && period(zakazka::ukoncenie, from, last.addDays(1))};
}

/// The columns of a line of the older billing.
Selection billing_columns() {
    using namespace o_polozky;
    Selection columns;
    columns
        .add("z", {zakazka::zakazka, zakazka::datum, zakazka::dat_ukon, zakazka::ukoncenie,
                   zakazka::id_garant})
        .add("g", {v_garant::sklcisry})
        .add("p", {mnozstvo, cena, praca, vykon, mzda, username, skl_cislo});
    return columns;
}

/// Each line into the totals of its order and of its guarantor.
void add_billed(const std::vector<PraceBillingLine>& lines,
                std::map<std::pair<QString, QString>, PraceOrder>& orders,
                std::map<QString, PraceGroup>& per_guarantor) {
    for (const PraceBillingLine& line : lines) {
        // The pair as key keeps the orders sorted by guarantor and then by number, and povzaropr
        // hands them to sumzozak in that order.
        PraceOrder& order = orders[{line.id_garant, line.zakazka}];
        order.zakazka = line.zakazka;
        order.datum = line.datum;
        order.dat_ukon = line.dat_ukon;
        order.ukoncenie = line.ukoncenie;
        order.id_garant = line.id_garant;
        order.typopravy = warranty;
        PraceGroup& group = per_guarantor[line.id_garant];
        group.key = line.id_garant;
        group.zahrnute += 1;
        for (PraceSums* sums : {static_cast<PraceSums*>(&order), static_cast<PraceSums*>(&group)}) {
            (line.praca ? sums->praca : sums->material) += line.cena;
            sums->prepravne += line.prepravne;
            sums->rychlost += line.rychlost;
            // The guarantors of this billing pay by the performance.
            sums->mzda += line.vykon;
        }
    }
}

/// The billing's tables: the lines billed on hand-over, all lines, and the orders.
void leave_billing(Database& database, const std::vector<PraceBillingLine>& lines,
                   std::size_t billed_on_finishing,
                   const std::map<std::pair<QString, QString>, PraceOrder>& orders) {
    std::vector<Values> line_rows, hand_over_rows, order_rows;
    // Lines before billed_on_finishing came from the first read, the rest from the second; the
    // split rests on povzaropr reading the parts in that order.
    for (std::size_t at = 0; at < lines.size(); ++at)
        (at < billed_on_finishing ? line_rows : hand_over_rows).push_back(values_of(lines[at]));
    for (const auto& [key, order] : orders)
        order_rows.push_back({order.zakazka, order.datum, order.dat_ukon, order.ukoncenie,
                              order.praca, order.material, order.prepravne, order.rychlost,
                              order.mzda, order.id_garant});
    leave_table(database, billing_lines_table(billing_tables::hand_over_lines), hand_over_rows);
    line_rows.insert(line_rows.end(), hand_over_rows.begin(), hand_over_rows.end());
    leave_table(database, billing_lines_table(billing_tables::lines), line_rows);
    leave_table(database, billed_orders_table(), order_rows);
}

}  // namespace

void Prace::povzaropr() {
    // Its callers give the end of the finished part alone; the rest is the working period's.
    const auto [on_finishing, on_hand_over] = billed_in(context_, kon_ob);
    std::vector<PraceBillingLine> lines;
    read_billing(on_finishing, lines);
    // Must be taken between the two reads: it marks where the lines billed on hand-over begin.
    const std::size_t billed_on_finishing = lines.size();
    read_billing(on_hand_over, lines);

    std::map<std::pair<QString, QString>, PraceOrder> orders;
    std::map<QString, PraceGroup> per_guarantor;
    add_billed(lines, orders, per_guarantor);
    leave_billing(context_.database(), lines, billed_on_finishing, orders);

    sumzaropr_lines = std::move(lines);
    sumzozak.emplace();
    for (auto& [key, order] : orders)
        sumzozak->push_back(std::move(order));
    sumzouzn.emplace();
    for (auto& [key, group] : per_guarantor)
        sumzouzn->push_back(std::move(group));
}

void Prace::read_billing(const Sql& part, std::vector<PraceBillingLine>& lines) {
    const QString transport = context_[v_prepr].trimmed();
    const Selection columns = billing_columns();
    const QString guarantor = column_of("z", zakazka::id_garant);
    const QString number = column_of("z", zakazka::zakazka);
    // The inner join drops orders without a known guarantor. The LEFT JOIN keeps an order without
    // lines as one row with nulls for the line, so the order still appears in the billing, with
    // zero sums.
    const Sql rows =
        Sql("SELECT " + columns.sql() + " FROM " + quoted(zakazka::table) + " z JOIN " +
            quoted(v_garant::table) + " g ON " + column_of("g", v_garant::id_garant) + " = " +
            guarantor + " AND " + guarantor + " <> '' LEFT JOIN " + quoted(o_polozky::table) +
            " p ON " + column_of("p", o_polozky::id_obj) + " = " + number) +
        where(part) + Sql(" ORDER BY " + number);
    reading([&] {
        context_.database().each_row(rows, [&](const Values& values) {
            using namespace o_polozky;
            const Selected row(columns, values);
            const auto text = [&](const Column<QString>& column) {
                return *texts_.insert(row.get(column));
            };
            PraceBillingLine& line = lines.emplace_back();
            line.zakazka = text(zakazka::zakazka);
            line.datum = row.get(zakazka::datum);
            line.dat_ukon = row.get(zakazka::dat_ukon);
            line.ukoncenie = row.get(zakazka::ukoncenie);
            line.id_garant = text(zakazka::id_garant);
            const QString surcharge = text(v_garant::sklcisry).trimmed();
            line.mnozstvo = row.get(mnozstvo);
            // cena here is the price of the whole line. An item equal to v_prepr moves it to
            // prepravne, one equal to the guarantor's sklcisry to rychlost, and one equal to both
            // counts as transport. 2 at 6 for transport give prepravne 12 and cena 0.
            line.cena = line.mnozstvo * row.get(cena);
            line.praca = row.get(praca);
            line.vykon = row.get(vykon) * line.mnozstvo;
            line.mzda = row.get(mzda);
            line.username = text(username);
            line.skl_cislo = text(skl_cislo);
            // An item that is not set names no line, not every line without a stock number.
            const QString item = line.skl_cislo.trimmed();
            if (!item.isEmpty() && item == transport)
                line.prepravne = std::exchange(line.cena, Decimal());
            else if (!item.isEmpty() && item == surcharge)
                line.rychlost = std::exchange(line.cena, Decimal());
        });
    });
}

// key names the member of PraceOrder to group by, so one method serves the three summaries below.
// It counts orders handed over in the period, both ends included, and answers them in key order.
// Nothing is loaded here: without a sumzak the answer is empty.
std::vector<PraceGroup> Prace::period_totals(QString PraceOrder::*key) const {
    std::map<QString, PraceGroup> groups;
    if (sumzak) {
        for (const PraceOrder& order : *sumzak) {
            if (!within(order.ukoncenie, zac_ob, kon_ob))
                continue;
            PraceGroup& group = groups[order.*key];
            group.key = order.*key;
            add_order(group, order);
        }
    }
    std::vector<PraceGroup> result;
    for (auto& [name, group] : groups)
        result.push_back(std::move(group));
    return result;
}

void Prace::sumkatzar() {
    sumgarkat = period_totals(&PraceOrder::garkat);
}

void Prace::sumtypopr() {
    sumtypy = period_totals(&PraceOrder::typopravy);
}

void Prace::sumservs_run() {
    sumservs = period_totals(&PraceOrder::stredisko);
}

QString Prace::zistitextzar() const {
    const Cursor& order = context_.workspace[zakazka::table];
    // Goes by the current row of the orders' cursor, so the caller has to stand on the right
    // order.
    const QString type = order.get(zakazka::typopravy).trimmed();
    QString file = "zaruka.txt";
    for (const WarrantyFile& known : warranty_files) {
        if (type == known.typopravy)
            file = known.file;
    }
    // Overrides the file found by type: a warranty repair with activity Z has two texts of its
    // own, chosen by zar2r.
    if (type == warranty && order.get(zakazka::activity).trimmed() == "Z")
        file = order.get(zakazka::zar2r) ? "zz2zaruka.txt" : "zz1zaruka.txt";
    // Read as the company's other texts are, in UTF-8 or in its code page.
    for (const QString& folder : {context_.oapp.current_folder(), context_.oapp.program_folder()}) {
        // The current folder is tried first, so a text there takes precedence over the one in the
        // program folder. With the file in neither, the sentence below is the answer.
        if (const auto path = find_path(folder, file))
            return read_shop_text(*path);
    }
    return "Záručná doba na vykonané práce je 3 mesiace a na použitý materiál 6 mesiacov dňom "
           "výdaja počnúc a vrátane.";
}

}  // namespace ravik
