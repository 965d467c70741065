#include "servis/prace.h"

#include "frame/startapp.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/stock.h"
#include "schema/zakazka.h"

#include <QFile>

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

LineKind kind_of(const QString& typprace) {
    for (const KindOfLine& known : line_kinds) {
        if (typprace.trimmed() == known.typprace)
            return known.kind;
    }
    return LineKind::ordinary;
}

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

void add_line(PraceSums& sums, const PraceLine& line) {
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

}  // namespace

Prace::Prace(const Context& context) : context_(context) {
    kon_ob = context.clock.today();
    zac_ob = QDate(kon_ob.year(), kon_ob.month(), 1);
}

std::vector<PraceLine> Prace::read_lines(Database& database) {
    using namespace zakazka;
    const bool server = context_.oapp.lsql;
    Sql condition;
    if (server && lspatne && !cfaktura.isEmpty())
        condition = cdokladu == cfaktura;
    else if (server && starts_order_kind(copravy))
        condition = zakazka::zakazka == czakazka;
    else if (copravy == "ZARUZA")
        condition =
            lajuzavzo ? (typopravy == warranty) : (typopravy == warranty && cdokladu == QString());
    else if (copravy == "ZARALL")
        condition = typopravy == warranty;
    const Records orders = database.select(table, condition, zakazka::zakazka.name());

    // Lines of orders left out of the selection are not looked at.
    const bool one_order =
        server && !(lspatne && !cfaktura.isEmpty()) && starts_order_kind(copravy);
    std::map<QString, Records> lines_of;
    for (Record& line : database.select(
             o_polozky::table, one_order ? o_polozky::id_obj == czakazka : Sql(), id_riadok.name()))
        lines_of[line.get(o_polozky::id_obj)].push_back(std::move(line));
    std::map<QString, Record> guarantors;
    for (Record& guarantor : database.select(v_garant::table))
        guarantors.emplace(guarantor.get(v_garant::id_garant), std::move(guarantor));

    std::vector<PraceLine> lines;
    for (const Record& order : orders) {
        PraceLine head{.zakazka = order.get(zakazka::zakazka),
                       .id_techpr = order.get(id_techpr),
                       .id_techuk = order.get(id_techuk),
                       .id_techvyd = order.get(id_techvyd),
                       .id_technik = order.get(id_technik),
                       .status_gar = order.get(status_gar),
                       .stav = order.get(stav),
                       .typopravy = order.get(typopravy),
                       .typzaropr = order.get(typzaropr),
                       .id_garant = order.get(id_garant),
                       .garkat = order.get(garkat),
                       .cdokladu = order.get(cdokladu),
                       .activity = order.get(activity),
                       .typ = order.get(typ),
                       .vyrobca = order.get(vyrobca).toUpper(),
                       .stredisko = order.get(stredisko),
                       .vyr_cislo = order.get(vyr_cislo),
                       .datum = order.get(datum),
                       .dat_ukon = order.get(dat_ukon),
                       .ukoncenie = order.get(ukoncenie)};
        if (const auto guarantor = guarantors.find(head.id_garant);
            guarantor != guarantors.end() && !head.id_garant.isEmpty()) {
            head.fakt_kedy = guarantor->second.get(v_garant::fakt_kedy);
            head.firma = guarantor->second.get(v_garant::firma);
            head.partner = guarantor->second.get(v_garant::partner);
        }
        const auto own = lines_of.find(head.zakazka);
        if (own == lines_of.end()) {
            lines.push_back(head);
            continue;
        }
        for (const Record& item : own->second) {
            PraceLine line = head;
            const Decimal quantity = item.get(o_polozky::mnozstvo);
            const Decimal price = quantity * item.get(o_polozky::cena);
            line.objcis = item.get(o_polozky::objcis).trimmed().isEmpty()
                              ? item.get(o_polozky::druh)
                              : item.get(o_polozky::objcis);
            line.mnozstvo = quantity;
            line.cena = price;
            line.nak_cena = quantity * item.get(o_polozky::nak_cena);
            line.vykon = item.get(o_polozky::vykon) * quantity;
            line.mzda = item.get(o_polozky::mzda) * quantity;
            line.username = item.get(o_polozky::username);
            line.praca = item.get(o_polozky::praca);
            line.ostatne = price;
            line.infol = price;
            line.kat_mat = item.get(o_polozky::rozvoz);
            line.skl_cislo = item.get(o_polozky::skl_cislo);
            line.typprace = item.get(o_polozky::typprace);
            line.id_techpol = item.get(o_polozky::id_technik);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void Prace::read_work_cards(Database& database, std::vector<PraceLine>& lines) {
    std::map<QString, Record> cards;
    for (Record& card : database.select(druh_skl::table, druh_skl::praca == true))
        cards.emplace(card.get(druh_skl::skl_cislo).trimmed(), std::move(card));
    const bool by_card = wage_rule(context_[v_vypmzd]) == WageRule::card;
    const bool hours = context_[v_mzdho];
    for (PraceLine& line : lines) {
        const auto found = cards.find(line.skl_cislo.trimmed());
        const Record* card =
            line.skl_cislo.trimmed().isEmpty() || found == cards.end() ? nullptr : &found->second;
        Decimal wage;
        if (card) {
            if (hours && card->get(druh_skl::mer_jed).trimmed().toUpper() == "HOD")
                line.lhod = true;
            line.praca = true;
            line.typprace = card->get(druh_skl::typprace);
            if (card->get(druh_skl::nievykon))
                line.username = nobody;
            else
                wage = card->get(druh_skl::mzda);
        }
        if (by_card)
            line.mzda = wage * line.mnozstvo;
    }
}

void Prace::credit(Database& database, std::vector<PraceLine>& lines) {
    const int crediting = context_[v_mzdc];
    for (PraceLine& line : lines) {
        const QString credited = line.username.trimmed();
        if (crediting == 2 && line.praca && credited != nobody)
            line.username = line.id_technik;
        if (crediting == 3 && !credited.isEmpty() && credited != nobody) {
            line.username = line.id_technik;
            if (!line.id_techpol.trimmed().isEmpty())
                line.username = line.id_techpol;
        }
    }
    if (wage_rule(context_[v_vypmzd]) != WageRule::performance)
        return;
    std::map<QString, Decimal> percentages;
    for (const Record& technician : database.select(v_technik::table))
        percentages[technician.get(v_technik::id_technik).trimmed()] =
            technician.get(v_technik::perc_vykon);
    for (PraceLine& line : lines) {
        const auto found = percentages.find(line.username.trimmed());
        line.perc_vykon = found == percentages.end() ? Decimal() : found->second;
        line.mzda = line.vykon * line.perc_vykon / 100;
    }
}

void Prace::sumprace() {
    Progress& progress = context_.progress;
    Database& database = context_.database();
    progress.describe("Sumarizácia opráv...");
    std::vector<PraceLine> lines = reading([&] { return read_lines(database); });

    progress.describe("Prepočet medzivýsledkov...");
    if (context_.oapp.caktappl != master_program)
        reading([&] { read_work_cards(database, lines); });
    if (copravy != "ZAK" || !czakazka.isEmpty())
        reading([&] { credit(database, lines); });

    const bool surcharge_counts = context_[v_mzdry];
    const bool hours_for_orders = context_[v_typs] == 2;
    const bool performance_is_price = context_[v_mzdc] >= 2;
    for (PraceLine& line : lines) {
        const LineKind kind = kind_of(line.typprace);
        line.prepravne = 0;
        line.rychlost = 0;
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
        if (!surcharge_counts && kind == LineKind::surcharge)
            line.cena = 0;
        if (!line.praca)
            line.vykon = 0;
        if (hours_for_orders && !line.praca)
            line.mnozstvo = 0;
        if (line.praca && (performance_is_price || line.typopravy != warranty))
            line.vykon = line.cena;
        if (kind == LineKind::surcharge)
            line.cena = 0;
    }

    progress.describe("Výsledná sumarizácia...");
    std::vector<PraceOrder> orders;
    for (const PraceLine& line : lines) {
        if (orders.empty() || orders.back().zakazka != line.zakazka) {
            orders.push_back({});
            PraceOrder& order = orders.back();
            order.zakazka = line.zakazka;
            order.datum = line.datum;
            order.dat_ukon = line.dat_ukon;
            order.ukoncenie = line.ukoncenie;
            order.typopravy = line.typopravy;
            order.typzaropr = line.typzaropr;
            order.id_techuk = line.id_techuk;
            order.id_technik = line.id_technik;
            order.status_gar = line.status_gar;
            order.cdokladu = line.cdokladu;
            order.typ = line.typ;
            order.vyrobca = line.vyrobca;
            order.vyr_cislo = line.vyr_cislo;
            order.stredisko = line.stredisko;
            order.activity = line.activity;
            order.id_garant = line.id_garant;
            order.garkat = line.garkat;
            order.firma = line.firma;
            order.partner = line.partner;
            order.fakt_kedy = line.fakt_kedy;
            order.kat_mat = line.kat_mat;
            order.stav = line.stav;
        }
        add_line(orders.back(), line);
    }
    psumzak = std::move(lines);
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
    context_.progress.describe("Nákupné ceny materiálu...");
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
    if (!psumzak)
        sumprace();
    context_.progress.describe("Zápis výsledkov...");
    Database& database = context_.database();
    const bool handed_over_only = context_[v_zakmzd] == 2;
    const auto taken = [&](const PraceLine& line) {
        const QString state = line.stav.trimmed();
        if (ctypopr != "U")
            return state != "U";
        if (handed_over_only)
            return state == "U" && within(line.ukoncenie, zac_ob, kon_ob);
        return (state == "U" || state == "K" || state == "H") &&
               within(line.dat_ukon.date(), zac_ob, kon_ob);
    };
    std::map<std::pair<QString, QString>, PraceTechnicianOrder> rows;
    for (const PraceLine& line : *psumzak) {
        if (!taken(line))
            continue;
        PraceTechnicianOrder& row = rows[{line.username, line.zakazka}];
        if (row.zakazka.isEmpty()) {
            row.id_technik = line.username;
            row.zakazka = line.zakazka;
            row.typopravy = line.typopravy;
            row.datum = line.datum;
            row.dat_ukon = line.dat_ukon;
            row.ukoncenie = line.ukoncenie;
            row.garkat = line.garkat;
            row.id_techpr = line.id_techpr;
            row.id_techuk = line.id_techuk;
            row.id_techvyd = line.id_techvyd;
        }
        add_line(row, line);
    }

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
    std::map<QString, QString> guarantor_of;
    for (const PraceOrder& order : *sumzak)
        guarantor_of[order.zakazka] = order.id_garant;

    sumzaktech.emplace();
    for (auto& [key, row] : rows) {
        if (const auto found = technicians.find(row.id_technik.trimmed());
            found != technicians.end()) {
            row.technik = found->second.name;
            row.perc_vykon = found->second.percentage;
        }
        if (row.perc_vykon.is_zero())
            row.perc_vykon = context_[v_permzd];
        if (by_category) {
            // The guarantor's own wage for the category, else the one for every guarantor.
            const auto [first, last] = categories.equal_range(row.garkat);
            const Record* chosen = first == last ? nullptr : &first->second;
            for (auto category = first; category != last; ++category) {
                const QString guarantor = category->second.get(v_garkat::id_garant);
                if (guarantor == guarantor_of[row.zakazka] && !guarantor.isEmpty()) {
                    chosen = &category->second;
                    break;
                }
                if (guarantor.trimmed().isEmpty())
                    chosen = &category->second;
            }
            row.garmzda = chosen ? chosen->get(v_garkat::mzda) : Decimal();
            row.mzda = row.garmzda;
        }
        sumzaktech->push_back(std::move(row));
    }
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
    for (const QString& folder : {context_.oapp.current_folder(), context_.oapp.program_folder()}) {
        QFile text(folder + '/' + file);
        if (text.open(QIODevice::ReadOnly))
            return QString::fromUtf8(text.readAll());
    }
    return "Záručná doba na vykonané práce je 3 mesiace a na použitý materiál 6 mesiacov dňom "
           "výdaja počnúc a vrátane.";
}

}  // namespace ravik
