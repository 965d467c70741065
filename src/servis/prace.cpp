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
    try {
        return read();
    } catch (const StoreError& error) {
        throw PraceError("Súhrn prác sa nepodarilo zostaviť, nič sa nezapísalo: " + error.text());
    }
}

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
    LineRules(const Context& context, bool credits) : context_(context), credits_(credits) {
        Database& database = context.database();
        if (cards_read_) {
            for (Record& card : database.select(druh_skl::table, druh_skl::praca == true))
                cards_.emplace(card.get(druh_skl::skl_cislo).trimmed(), std::move(card));
        }
        if (rule_ == WageRule::performance) {
            for (const Record& technician : database.select(v_technik::table))
                percentages_[technician.get(v_technik::id_technik).trimmed()] =
                    technician.get(v_technik::perc_vykon);
        }
    }

    /// The columns that `line` reads, after the order's number.
    static QString columns() {
        return "p.\"mnozstvo\", p.\"cena\", p.\"nak_cena\", "
               "p.\"vykon\", p.\"mzda\", p.\"username\", p.\"praca\", p.\"typprace\", "
               "p.\"id_technik\", p.\"rozvoz\", p.\"skl_cislo\"";
    }

    /// The line of a row of `columns`, from its second column, on its order; an order without
    /// lines gives a line of zeros.
    Line line(const Values& row, const PraceOrder& order) const {
        const auto text = [&](int at) { return row[at].is_null() ? QString() : row[at].text(); };
        const auto number = [&](int at) {
            return row[at].is_null() ? Decimal() : row[at].as<Decimal>();
        };
        const QString& typopravy = order.typopravy;
        const QString& order_technician = order.id_technik;
        Line line;
        const Decimal quantity = number(1);
        const Decimal price = quantity * number(2);
        line.mnozstvo = quantity;
        line.cena = price;
        line.nak_cena = quantity * number(3);
        line.vykon = number(4) * quantity;
        line.mzda = number(5) * quantity;
        line.username = text(6);
        line.praca = !row[7].is_null() && row[7].as<bool>();
        QString typprace = text(8);
        const QString own_technician = text(9);
        line.kat_mat = text(10);
        line.ostatne = price;
        line.infol = price;

        // The work card decides what the line is.
        const QString number_of_card = text(11).trimmed();
        const auto found = number_of_card.isEmpty() ? cards_.end() : cards_.find(number_of_card);
        Decimal card_wage;
        if (found != cards_.end()) {
            const Record& card = found->second;
            if (hours_ && card.get(druh_skl::mer_jed).trimmed().toUpper() == "HOD")
                line.lhod = true;
            line.praca = true;
            typprace = card.get(druh_skl::typprace);
            if (card.get(druh_skl::nievykon))
                line.username = nobody;
            else
                card_wage = card.get(druh_skl::mzda);
        }
        if (rule_ == WageRule::card && cards_read_)
            line.mzda = card_wage * line.mnozstvo;

        // Crediting, and the wage as a percentage of the entered performance.
        if (credits_) {
            const QString credited = line.username.trimmed();
            if (crediting_ == 2 && line.praca && credited != nobody)
                line.username = order_technician;
            if (crediting_ == 3 && !credited.isEmpty() && credited != nobody) {
                line.username = order_technician;
                if (!own_technician.trimmed().isEmpty())
                    line.username = own_technician;
            }
            if (rule_ == WageRule::performance) {
                const auto percentage = percentages_.find(line.username.trimmed());
                line.mzda = percentage == percentages_.end()
                                ? Decimal()
                                : line.vykon * percentage->second / 100;
            }
        }

        // The split of the price, by the kind of work.
        const LineKind kind = kind_of(typprace);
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
        if (!surcharge_counts_ && kind == LineKind::surcharge)
            line.cena = 0;
        if (!line.praca)
            line.vykon = 0;
        if (hours_for_orders_ && !line.praca)
            line.mnozstvo = 0;
        if (line.praca && (performance_is_price_ || typopravy != warranty))
            line.vykon = line.cena;
        if (kind == LineKind::surcharge)
            line.cena = 0;
        return line;
    }

private:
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

/// The chosen orders' lines, in order-number order, with `more` columns after those that
/// `LineRules` reads; an order without lines has one row.
Sql lines_of(const Sql& chosen, const QString& more = {}) {
    return Sql("SELECT z.\"zakazka\", " + LineRules::columns() + more +
               " FROM \"zakazka\" z LEFT JOIN \"o_polozky\" p ON p.\"id_obj\" = z.\"zakazka\"") +
           where(chosen) + " ORDER BY z.\"zakazka\"";
}

}  // namespace

Prace::Prace(const Context& context) : context_(context) {
    kon_ob = context.clock.today();
    zac_ob = QDate(kon_ob.year(), kon_ob.month(), 1);
}

Sql Prace::chosen_orders() const {
    const bool server = context_.oapp.lsql;
    const QString typopravy = "z.\"typopravy\"", cdokladu = "z.\"cdokladu\"";
    const Sql warranty_order = compare(typopravy, Comparison::Equal, QString(warranty));
    if (server && lspatne && !cfaktura.isEmpty())
        return compare(cdokladu, Comparison::Equal, cfaktura);
    if (server && starts_order_kind(copravy))
        return compare("z.\"zakazka\"", Comparison::Equal, czakazka);
    if (copravy == "ZARUZA")
        return lajuzavzo ? warranty_order
                         : warranty_order && compare(cdokladu, Comparison::Equal, QString());
    if (copravy == "ZARALL")
        return warranty_order;
    return {};
}

void Prace::sumprace() {
    Progress& progress = context_.progress;
    Database& database = context_.database();
    const ProgressScope working(progress, "Sumarizácia opráv...");
    chosen_ = chosen_orders();
    const auto text = [this](const Value& value) {
        // Most columns repeat from order to order; each text is held once.
        return *texts_.insert(value.is_null() ? QString() : value.text());
    };
    std::vector<PraceOrder> orders;
    reading([&] {
        // Room for them all at once: growing would hold two copies of many orders.
        orders.reserve(static_cast<std::size_t>(
            database.query_value(Sql("SELECT COUNT(*) FROM \"zakazka\" z") + where(chosen_))
                .as<qint64>()));
        QStringList columns;
        for (const char* column :
             {"zakazka", "datum", "dat_ukon", "ukoncenie", "typopravy", "typzaropr", "id_techuk",
              "id_technik", "status_gar", "cdokladu", "typ", "vyrobca", "vyr_cislo", "stredisko",
              "activity", "id_garant", "garkat", "stav"})
            columns << QString("z.\"%1\"").arg(column);
        const Sql chosen_rows =
            Sql("SELECT " + columns.join(", ") +
                ", g.\"fakt_kedy\", g.\"firma\", g.\"partner\" FROM \"zakazka\" z LEFT JOIN "
                "\"v_garant\" g ON g.\"id_garant\" = z.\"id_garant\" AND z.\"id_garant\" <> ''") +
            where(chosen_) + " ORDER BY z.\"zakazka\"";
        database.each_row(chosen_rows, [&](const Values& row) {
            PraceOrder& order = orders.emplace_back();
            order.zakazka = row[0].text();
            order.datum = row[1].as<DateTime>();
            order.dat_ukon = row[2].as<DateTime>();
            order.ukoncenie = row[3].as<QDate>();
            for (auto [at, column] : std::initializer_list<std::pair<int, QString PraceOrder::*>>{
                     {4, &PraceOrder::typopravy},
                     {5, &PraceOrder::typzaropr},
                     {6, &PraceOrder::id_techuk},
                     {7, &PraceOrder::id_technik},
                     {8, &PraceOrder::status_gar},
                     {9, &PraceOrder::cdokladu},
                     {10, &PraceOrder::typ},
                     {12, &PraceOrder::vyr_cislo},
                     {13, &PraceOrder::stredisko},
                     {14, &PraceOrder::activity},
                     {15, &PraceOrder::id_garant},
                     {16, &PraceOrder::garkat},
                     {17, &PraceOrder::stav}})
                order.*column = text(row[at]);
            order.vyrobca = *texts_.insert(row[11].text().toUpper());
            if (!order.id_garant.trimmed().isEmpty() && !row[18].is_null()) {
                order.fakt_kedy = row[18].as<int>();
                order.firma = text(row[19]);
                order.partner = text(row[20]);
            }
        });
    });

    progress.describe("Prepočet medzivýsledkov...");
    reading([&] {
        const LineRules rules(context_, copravy != "ZAK" || !czakazka.isEmpty());
        // The lines come in the orders' order, so each finds its order further on.
        std::size_t at = 0;
        bool first_line = true;
        database.each_row(lines_of(chosen_), [&](const Values& row) {
            const QString number = row[0].text();
            while (at < orders.size() && orders[at].zakazka != number) {
                ++at;
                first_line = true;
            }
            if (at == orders.size())
                throw StoreError("Zákazka " + number + " sa počas súhrnu zmenila.");
            PraceOrder& order = orders[at];
            const Line line = rules.line(row, order);
            if (std::exchange(first_line, false))
                order.kat_mat = text(Value(line.kat_mat));
            add_line(order, line);
        });
    });
    progress.describe("Výsledná sumarizácia...");
    psumzak = true;
    sumzak = std::move(orders);

    costs_read_ = false;
    if (!(copravy == "ZAK" && czakazka.isEmpty() && lcivypmzdy))
        sumncmat();
    if (s_sumncmat && !s_sumncmat->empty()) {
        std::map<QString, Decimal> costs;
        for (const PraceCost& cost : *s_sumncmat)
            costs[cost.zakazka] = cost.spotreba;
        for (PraceOrder& order : *sumzak) {
            if (const auto found = costs.find(order.zakazka); found != costs.end())
                order.matnakl = found->second;
        }
    }
    if (!lmzdy || !czakazka.isEmpty())
        write_back(database);
    lprepocet = false;
}

void Prace::sumncmat() {
    const ProgressScope working(context_.progress, "Nákupné ceny materiálu...");
    Database& database = context_.database();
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
        costs[document.get(skl_dokl::zakazka)] += back ? -value : value;
    }
    s_sumncmat.emplace();
    for (const auto& [order, spotreba] : costs)
        s_sumncmat->push_back({order, spotreba});
    costs_read_ = true;
    costs_of_one_order_ = context_.oapp.lsql && !czakazka.isEmpty();
}

void Prace::write_back(Database& database) {
    context_.progress.describe("Zápis nákupných cien...");
    reading([&] {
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

void Prace::sumzaktech_run() {
    const ProgressScope working(context_.progress, "Zápis výsledkov...");
    if (!psumzak)
        sumprace();
    Database& database = context_.database();
    Sql taken;
    if (ctypopr != "U") {
        taken = compare("z.\"stav\"", Comparison::NotEqual, QString("U"));
    } else if (context_[v_zakmzd] == 2) {
        taken = compare("z.\"stav\"", Comparison::Equal, QString("U")) &&
                compare("z.\"ukoncenie\"", Comparison::GreaterOrEqual, zac_ob) &&
                compare("z.\"ukoncenie\"", Comparison::LessOrEqual, kon_ob);
    } else {
        Sql closed = !Sql();
        for (const char* state : {"U", "K", "H"})
            closed = closed || compare("z.\"stav\"", Comparison::Equal, QString(state));
        taken = closed && compare("z.\"dat_ukon\"", Comparison::GreaterOrEqual, DateTime(zac_ob)) &&
                compare("z.\"dat_ukon\"", Comparison::Less, DateTime(kon_ob.addDays(1)));
    }
    std::vector<PraceTechnicianOrder> rows;
    std::vector<std::size_t> order_of;  ///< Each row's order in `sumzak`.
    reading([&] {
        const LineRules rules(context_, copravy != "ZAK" || !czakazka.isEmpty());
        std::size_t at = 0;
        std::map<QString, std::size_t> row_of;  ///< The current order's rows by technician.
        const QString credited = ", z.\"id_techpr\", z.\"id_techuk\", z.\"id_techvyd\"";
        database.each_row(lines_of(chosen_ && taken, credited), [&](const Values& row) {
            const QString number = row[0].text();
            if (at < sumzak->size() && (*sumzak)[at].zakazka != number)
                row_of.clear();
            while (at < sumzak->size() && (*sumzak)[at].zakazka != number)
                ++at;
            if (at == sumzak->size())
                throw StoreError("Zákazka " + number + " sa počas súhrnu zmenila.");
            const Line line = rules.line(row, (*sumzak)[at]);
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
                fresh.id_techpr = *texts_.insert(row[12].text());
                fresh.id_techuk = *texts_.insert(row[13].text());
                fresh.id_techvyd = *texts_.insert(row[14].text());
                order_of.push_back(at);
            }
            add_line(rows[found->second], line);
        });
    });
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
            // The guarantor's own wage for the category, else the one for every guarantor.
            const QString guarantor_of_order = (*sumzak)[order_of[at]].id_garant.trimmed();
            const auto [first, last] = categories.equal_range(row.garkat);
            const Record* chosen = first == last ? nullptr : &first->second;
            for (auto category = first; category != last; ++category) {
                const QString guarantor = category->second.get(v_garkat::id_garant).trimmed();
                if (guarantor == guarantor_of_order && !guarantor.isEmpty()) {
                    chosen = &category->second;
                    break;
                }
                if (guarantor.isEmpty())
                    chosen = &category->second;
            }
            row.garmzda = chosen ? chosen->get(v_garkat::mzda) : Decimal();
            row.mzda = row.garmzda;
        }
    }
    // A technician has one row an order, so the order of the rows is whole without a stable sort,
    // which would need a second copy of them.
    std::ranges::sort(rows, [](const PraceTechnicianOrder& a, const PraceTechnicianOrder& b) {
        return std::tie(a.id_technik, a.zakazka) < std::tie(b.id_technik, b.zakazka);
    });
    sumzaktech = std::move(rows);
}

void Prace::sumid_technik() {
    if (!psumzak && ctypopr == "U") {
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
        total.zahrnute += hours ? row.mnozstvo : Decimal(1);
    }
    const bool by_performance = wage_rule(context_[v_vypmzd]) == WageRule::performance;
    const int decimals = context_[e_mena].trimmed() == "EUR" ? 2 : 0;
    const Decimal default_percentage = context_[v_permzd];
    Database& database = context_.database();
    reading([&] {
        Transaction storing{database};
        const Records staff = database.select(ctabletechnik);
        for (const Record& technician : staff) {
            const QString key = technician.get(v_technik::id_technik);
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
    if (!sumzak || lprepocet)
        sumprace();
    std::vector<PraceOrder> due;
    for (const PraceOrder& order : *sumzak) {
        if (order.typopravy != warranty)
            continue;
        bool billed_now = ctypopr == "ZARALL";
        if (!billed_now && !order.id_garant.trimmed().isEmpty() &&
            (lajuzavzo || order.cdokladu.trimmed().isEmpty())) {
            if (order.fakt_kedy < 2)
                billed_now = !order.dat_ukon.is_empty() && order.dat_ukon.date() <= kon_ob;
            else if (order.fakt_kedy == 2)
                billed_now = order.ukoncenie.isValid() && order.ukoncenie <= kon_ob;
        }
        if (billed_now) {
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

void Prace::povzaropr() {
    Database& database = context_.database();
    const auto period = [&](const char* column, auto from, auto to) {
        const QString field = QString("z.\"%1\"").arg(column);
        return compare(field, Comparison::GreaterOrEqual, from) &&
               compare(field, Comparison::Less, to);
    };
    const auto in_state = [](std::initializer_list<const char*> states) {
        Sql any = !Sql();
        for (const char* state : states)
            any = any || compare("z.\"stav\"", Comparison::Equal, QString(state));
        return any;
    };
    const Sql warranty_order = compare("z.\"typopravy\"", Comparison::Equal, QString(warranty));
    // Billed on finishing: finished within the period; billed on hand-over: handed over in it.
    const Sql on_finishing = warranty_order && compare("g.\"fakt_kedy\"", Comparison::Equal, 1) &&
                             in_state({"K", "H", "U"}) &&
                             period("dat_ukon", DateTime(zac_ob), DateTime(kon_ob.addDays(1)));
    const Sql on_hand_over = warranty_order && compare("g.\"fakt_kedy\"", Comparison::Equal, 2) &&
                             in_state({"U"}) && period("ukoncenie", zac_ob, kon_ob.addDays(1));
    const QString transport = context_[v_prepr].trimmed();
    std::vector<PraceBillingLine> lines;
    std::size_t billed_on_finishing = 0;
    for (const Sql& part : {on_finishing, on_hand_over}) {
        billed_on_finishing = lines.size();  // Before the hand-over part, all of the first.
        const Sql rows =
            Sql("SELECT z.\"zakazka\", z.\"datum\", z.\"dat_ukon\", z.\"ukoncenie\", "
                "z.\"id_garant\", g.\"sklcisry\", p.\"mnozstvo\", p.\"cena\", p.\"praca\", "
                "p.\"vykon\", p.\"mzda\", p.\"username\", p.\"skl_cislo\" FROM \"zakazka\" z "
                "JOIN \"v_garant\" g ON g.\"id_garant\" = z.\"id_garant\" AND z.\"id_garant\" <> '' "
                "LEFT JOIN \"o_polozky\" p ON p.\"id_obj\" = z.\"zakazka\"") +
            where(part) + " ORDER BY z.\"zakazka\"";
        reading([&] {
            database.each_row(rows, [&](const Values& row) {
                const auto text = [&](int at) {
                    return row[at].is_null() ? QString() : *texts_.insert(row[at].text());
                };
                const auto number = [&](int at) {
                    return row[at].is_null() ? Decimal() : row[at].as<Decimal>();
                };
                PraceBillingLine& line = lines.emplace_back();
                line.zakazka = text(0);
                line.datum = row[1].as<DateTime>();
                line.dat_ukon = row[2].as<DateTime>();
                line.ukoncenie = row[3].as<QDate>();
                line.id_garant = text(4);
                const QString surcharge = text(5).trimmed();
                line.mnozstvo = number(6);
                line.cena = line.mnozstvo * number(7);
                line.praca = !row[8].is_null() && row[8].as<bool>();
                line.vykon = number(9) * line.mnozstvo;
                line.mzda = number(10);
                line.username = text(11);
                line.skl_cislo = text(12);
                // An item that is not set names no line, not every line without a stock number.
                const QString item = line.skl_cislo.trimmed();
                if (!item.isEmpty() && item == transport)
                    line.prepravne = std::exchange(line.cena, Decimal());
                else if (!item.isEmpty() && item == surcharge)
                    line.rychlost = std::exchange(line.cena, Decimal());
            });
        });
    }

    std::map<std::pair<QString, QString>, PraceOrder> orders;
    std::map<QString, PraceGroup> per_guarantor;
    for (const PraceBillingLine& line : lines) {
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
    std::vector<Values> line_rows, hand_over_rows, order_rows;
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

    sumzaropr_lines = std::move(lines);
    sumzozak.emplace();
    for (auto& [key, order] : orders)
        sumzozak->push_back(std::move(order));
    sumzouzn.emplace();
    for (auto& [key, group] : per_guarantor)
        sumzouzn->push_back(std::move(group));
}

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
    const QString type = order.get(zakazka::typopravy).trimmed();
    QString file = "zaruka.txt";
    for (const WarrantyFile& known : warranty_files) {
        if (type == known.typopravy)
            file = known.file;
    }
    if (type == warranty && order.get(zakazka::activity).trimmed() == "Z")
        file = order.get(zakazka::zar2r) ? "zz2zaruka.txt" : "zz1zaruka.txt";
    // Read as the company's other texts are, in UTF-8 or in its code page.
    for (const QString& folder : {context_.oapp.current_folder(), context_.oapp.program_folder()}) {
        if (const auto path = find_path(folder, file))
            return read_shop_text(*path);
    }
    return "Záručná doba na vykonané práce je 3 mesiace a na použitý materiál 6 mesiacov dňom "
           "výdaja počnúc a vrátane.";
}

}  // namespace ravik
