// The demo company's rows: code tables from resources/demo, and orders drawn from them.

#include "install/demo.h"
#include "platform/core/csv.h"
#include "platform/core/text.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"
#include "schema/guarantors.h"
#include "schema/order_codes.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/partner.h"
#include "schema/records.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "schema/table_lists.h"
#include "schema/zakazka.h"

#include <QFile>
#include <QRandomGenerator>

namespace ravik {
namespace {

using namespace std::chrono_literals;

// Entered as the person who takes an order in, notifies the customer and hands the device over.
constexpr auto receptionist = "DE";
// This number and the two below must each have a card in `druh_skl`, because `add_line` looks the
// card up and reads it without a check for a missing one.
constexpr auto small_parts = "800010";
constexpr auto labour = "900002";
constexpr auto warranty_work = "900010";
// Used both for the guarantors' price columns and for the generated warranty line of an order, so
// that the two agree.
constexpr Decimal warranty_price = 28;

/// The rows of a file of resources/demo, as texts.
Records read_list(const QString& name) {
    QFile file(":/demo/" + name + ".csv");
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QString("Chýba zoznam %1.").arg(file.fileName()));
    CsvReader reader(QString::fromUtf8(file.readAll()), file.fileName());
    // The first row names the columns and each later row is paired with it by position. A row
    // therefore needs at least as many cells as the header, and cells beyond the header are
    // ignored.
    const QStringList header = reader.next().value().cells;
    Records rows;
    while (const auto line = reader.next()) {
        Record& row = rows.emplace_back();
        for (qsizetype place = 0; place < header.size(); ++place)
            row.set({header[place], line->cells.at(place)});
    }
    return rows;
}

/// The main warehouse, holding what the cards say is in stock, so that material can be issued.
void add_opening_stock(Database& company) {
    // One receipt with one movement for each card. The shared `id_dl` ties the movements to the
    // receipt, and both carry the same warehouse and direction "P".
    constexpr auto warehouse = "1";
    constexpr auto receipt = "PR00000001";
    company.insert(sklady::table, {{sklady::sklad, warehouse}, {sklady::nazov, "Hlavný sklad"}});
    company.insert(skl_dokl::table, {{skl_dokl::id_dl, receipt},
                                     {skl_dokl::dod_list, receipt},
                                     {skl_dokl::pr_vyd, "P"},
                                     {skl_dokl::sklad, warehouse}});
    // The cards are read back from the company, so `druh_skl` must be filled first. Work has no
    // stock and is left out by the condition, and a card with nothing in stock gets no movement.
    for (const Record& card : company.select(druh_skl::table, druh_skl::praca == false)) {
        if (card.get(druh_skl::stav) > Decimal())
            company.insert(skl_poh::table, {{skl_poh::id_dl, receipt},
                                            {skl_poh::skl_cislo, card.get(druh_skl::skl_cislo)},
                                            {skl_poh::mnozstvo, card.get(druh_skl::stav)},
                                            {skl_poh::pr_vyd, "P"},
                                            {skl_poh::sklad, warehouse}});
    }
}

void fill_code_tables(Database& company) {
    // The table name doubles as the name of the list, so each table here needs a CSV file called
    // the same. The texts are parsed by the type of the table's own field, so a header must use
    // that table's column names.
    for (const char* name : {v_technik::table, partner::table, v_garant::table, v_vyrobca::table,
                             v_predajca::table, v_typy::table, druh_skl::table}) {
        const Table table = company.structure(name);
        for (const Record& texts : read_list(name)) {
            Record row;
            for (const Cell& cell : texts.cells())
                row.set({cell.name(), table.field(cell.name()).parse(cell.value.text())});
            company.insert(name, row);
        }
    }
    // `v_garkat` has one price column for each guarantor, named by `price_of`, so the columns can
    // be added only once `v_garant` is loaded. The table itself is not loaded here: the updates,
    // having no condition, set the prices in the rows it already holds.
    for (const Record& guarantor : company.select(v_garant::table)) {
        const auto price = v_garkat::price_of(guarantor.get(v_garant::id_garant));
        company.add_column(v_garkat::table, {price.name(), types::money});
        company.update(v_garkat::table, {{price, warranty_price}}, {});
    }
    company.update(v_garkat::table, {{v_garkat::defa_cena, 60}}, {});
    add_opening_stock(company);
}

/// Loads records of one shape into a table.
class Loader {
public:
    Loader(Database& database, const char* table) : database_(database), table_(table) {}

    // The first row fixes the column list and later rows hand over bare values. Every row given to
    // one loader must therefore have the same cells in the same order, with an empty value where
    // there is nothing to say, or values would land in the wrong columns.
    void add(const Record& row) {
        Values values;
        QStringList columns;
        for (const Cell& cell : row.cells()) {
            values.push_back(cell.value);
            if (!inserter_)
                columns << cell.name();
        }
        (inserter_ ? *inserter_ : inserter_.emplace(database_, table_, columns)).add(values);
    }
    // A loader that was given no row has no inserter, and finishing it does nothing.
    void finish() {
        if (inserter_)
            inserter_->finish();
    }

private:
    Database& database_;
    const char* table_;
    // Created by the first `add`, since the columns are not known earlier.
    std::optional<Inserter> inserter_;
};

// Invents orders one at a time from the company's code tables. The constructor invents and stores
// the customers, `add` is then called once for each index from 0 to `count` - 1, and `finish` must
// follow to complete the loaders and record the last order number. Every random choice comes from
// one generator, so adding, dropping or moving a draw changes all the data invented after it.
class DemoOrders {
public:
    DemoOrders(Database& company, QDate today, int count);

    void add(int index);
    void finish();

private:
    /// One order's story so far.
    struct Repair {
        QString number;
        DateTime intake;
        QString state;
        // These two refer into `devices_` and `faults_`, which are const and live as long as the
        // `DemoOrders` object, so a `Repair` must not outlive it.
        const Record& device;
        const Record& fault;
        QString serial;
        QString guarantor;  ///< Empty for a paid repair.
    };

    // A number from 0 to `limit` - 1, so `below(3)` used as a condition holds in two cases of
    // three.
    int below(qsizetype limit) { return random_.bounded(static_cast<int>(limit)); }
    // The list must not be empty, as there would be no row to refer to.
    const Record& any_of(const Records& rows) { return rows[below(std::ssize(rows))]; }
    QString code(int length, QStringView alphabet);

    Record invent_customer(int index);
    Repair invent_repair(int index);
    QString state_of(int index);
    Record intake_of(const Repair& repair);
    Record progress_of(const Repair& repair);
    Record add_lines(const Repair& repair);
    Decimal add_line(const Repair& repair, const QString& stock_number, Decimal quantity);

    Database& company_;
    QDate today_;
    int count_;
    // The seed is fixed, so the same tables, day and count give the same demo data on each run.
    QRandomGenerator random_{2026};
    QString last_number_;

    // Members are initialised in the order of declaration: these lists and the loaders below use
    // `company_`, which must stay above them. The tables are read once, at construction, so they
    // have to be filled before the object is made.
    const Records people_ = read_list("people");
    const Records faults_ = read_list("faults");
    const Records towns_ = company_.select(psc::table);
    const Records devices_ = company_.select(v_typy::table);
    const Records makers_ = company_.select(v_vyrobca::table);
    const Records sellers_ = company_.select(v_predajca::table);
    const Records cards_ = company_.select(druh_skl::table);
    // Filled by the constructor and only read afterwards. Orders draw from it with repetition, so
    // one customer can have several orders.
    Records customers_;

    Loader orders_{company_, zakazka::table};
    Loader lines_{company_, o_polozky::table};
    Loader documents_{company_, o_dokl::table};
    Loader history_{company_, zakazka_hist::table};
    Loader known_devices_{company_, v_zariad::table};
};

DemoOrders::DemoOrders(Database& company, QDate today, int count)
    : company_(company), today_(today), count_(count) {
    Loader walk_ins(company, v_zakaznik::table);
    // A quarter as many customers as orders, but at least 45, or one for each order when there are
    // fewer than 45. So 20 orders get 20 customers, 100 get 45 and 1000 get 250.
    for (int index = 0; index < std::max(count / 4, std::min(count, 45)); ++index)
        walk_ins.add(customers_.emplace_back(invent_customer(index)));
    walk_ins.finish();
}

QString DemoOrders::code(int length, QStringView alphabet) {
    QString text;
    while (text.size() < length)
        text += alphabet[below(alphabet.size())];
    return text;
}

// Surname, first name and street come from three separate draws, so they mix rows of `people_`.
// The telephone number follows from the index alone: index 5 gives 5 * 37 = 185, hence "0999 100
// 185". As 37 has no factor in common with 1000, the last group repeats only after 1000 customers,
// when the middle group has moved on.
Record DemoOrders::invent_customer(int index) {
    const bool is_woman = below(2);
    const QString surname = any_of(people_).value(is_woman ? "her_surname" : "his_surname").text();
    const QString name = any_of(people_).value(is_woman ? "woman" : "man").text();
    const QString street = any_of(people_).value("street").text();
    // Drawn once and kept, so that the postcode and the name of the town belong together.
    const Record& town = any_of(towns_);
    // Decomposition splits an accented letter into its base letter and a combining mark. Latin-1
    // has no such marks, so they become question marks, which are then removed: "Ján.Kováč" ends
    // as "jan.kovac".
    const QString mailbox = lower(name + '.' + surname)
                                .normalized(QString::NormalizationForm_D)
                                .toLatin1()
                                .replace('?', "");
    // Nobody has a telephone number that begins 0999.
    // A private customer: the surname stands where a firm's name would, the first name beside it.
    return {{v_zakaznik::firma, surname},
            {v_zakaznik::meno, name},
            {v_zakaznik::adresa, street + ' ' + QString::number(1 + below(90))},
            {v_zakaznik::psc, town.get(psc::psc)},
            {v_zakaznik::mesto, town.get(psc::obec)},
            {v_zakaznik::telefon,
             QString::asprintf("0999 %03d %03d", (100 + index / 1000) % 1000, index * 37 % 1000)},
            {v_zakaznik::e_mail, below(3) ? mailbox + "@posta.example" : QString()}};
}

QString DemoOrders::state_of(int index) {
    // How many of the newest orders are still on the way: 4 of 10, 24 of 100, 50 of 1000. For one
    // or two orders it is 0, and then every order is handed over before the division below is
    // reached.
    const int open = std::max(count_ / 20, std::min(count_ * 2 / 5, 24));
    // The distance from the newest order, blurred so that the states overlap a little. With 24
    // open orders the blur runs from -3 to +3.
    const int age = count_ - 1 - index + below(open / 4 + 1) - open / 8;
    const char* states[] = {order_state::received, order_state::in_work, order_state::in_work,
                            order_state::finished, order_state::notified};
    // The open ages are cut into five equal bands, one for each entry of `states`. With 24 open
    // orders, ages 0 to 4 are received, 5 to 14 in work, 15 to 19 finished and 20 to 23 notified.
    // The blur can make an age negative, which would index outside the array, so it is raised to 0
    // first.
    return age >= open ? order_state::handed_over
                       : states[std::max(age, 0) * std::size(states) / open];
}

DemoOrders::Repair DemoOrders::invent_repair(int index) {
    // Spread evenly over the opening hours of the days up to today.
    const qint64 days = std::clamp(count_ / 100, 28, 2000);
    const std::chrono::minutes opening_hours = 9h;
    // Working time only, counted from the opening of the first day. With 280 orders there are 28
    // days of 540 minutes, or 54 minutes for each order: index 10 falls at 8:00 on the second day,
    // and index 279 at 16:06 today.
    const auto elapsed = opening_hours * days * index / count_;
    const DateTime intake =
        DateTime(today_.addDays(elapsed / opening_hours - days + 1), QTime(8, 0)) +
        elapsed % opening_hours;

    const Record& device = any_of(devices_);
    const Record* fault = &any_of(faults_);
    // Drawn again until the fault suits the device's category. The list of faults must hold at
    // least one for each `garkat` among the devices, or the loop would not end.
    while (fault->value("garkat") != device.value(v_typy::garkat))
        fault = &any_of(faults_);
    // The maker is read only when the draw below picks a warranty repair, so every device's maker
    // has to be in `v_vyrobca`.
    const auto maker = std::ranges::find(makers_, device.get(v_typy::vyrobca),
                                         [](auto& m) { return m.get(v_vyrobca::vyrobca); });
    // The number is the year of intake in two digits and the order's position in six: index 41 in
    // 2026 gives "26000042". The position does not restart with a new year. Two repairs in five
    // take the maker's guarantor, and if that is empty, the repair counts as paid.
    return {.number = QString::asprintf("%02d%06d", intake.date().year() % 100, index + 1),
            .intake = intake,
            .state = state_of(index),
            .device = device,
            .fault = *fault,
            .serial = code(3, u"ABCEHKMRSTVX") + code(9, u"0123456789"),
            .guarantor = below(5) < 2 ? maker->get(v_vyrobca::id_garant) : QString()};
}

Record DemoOrders::intake_of(const Repair& repair) {
    const bool under_warranty = !repair.guarantor.isEmpty();
    // Blanks the text for a paid repair. Its argument is worked out either way, so the draws for
    // the warranty card and the seller are made for paid repairs too.
    const auto warranty = [&](const QString& text) { return under_warranty ? text : QString(); };
    // Between 40 and 639 days before the intake, so a sale always precedes the repair.
    const QDate sold = repair.intake.date().addDays(-40 - below(600));
    // Columns that do not apply to a repair are present with an empty value or 0 instead of being
    // left out, because `orders_` takes its columns from the first order. A paid repair is
    // estimated at 60 to 130 in steps of ten, and one in four has a deposit of 20.
    Record order{
        {zakazka::zakazka, repair.number},
        {zakazka::datum, repair.intake},
        {zakazka::casvytvor, repair.intake},
        {zakazka::vytvoril, demo_name},
        {zakazka::id_techpr, receptionist},
        {zakazka::kod_www, code(8, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")},
        {zakazka::typopravy, under_warranty ? repair_type::warranty : repair_type::paid},
        {zakazka::nazov, repair.device.get(v_typy::druh) + ' ' + repair.device.get(v_typy::typ)},
        {zakazka::typ, repair.device.get(v_typy::typ)},
        {zakazka::druh, repair.device.get(v_typy::druh)},
        {zakazka::vyrobca, repair.device.get(v_typy::vyrobca)},
        {zakazka::garkat, repair.device.get(v_typy::garkat)},
        {zakazka::id_technik, repair.device.get(v_typy::technik)},
        {zakazka::vyr_cislo, repair.serial},
        {zakazka::popis, repair.fault.value("popis").text()},
        {zakazka::prislus, repair.fault.value("prislus").text()},
        {zakazka::prij_stav, below(3) ? "Bežné stopy používania" : "Škrabance na kryte"},
        {zakazka::doprprij, in_person},
        {zakazka::doprvyd, in_person},
        {zakazka::termin, repair.intake.date().addDays(21)},
        {zakazka::cena, under_warranty ? 0 : 60 + 10 * below(8)},
        {zakazka::zaloha, !under_warranty && below(4) == 0 ? 20 : 0},
        {zakazka::id_garant, repair.guarantor},
        {zakazka::typzaropr, warranty(warranty_kind::ordinary)},
        {zakazka::zar_list, warranty("PD-" + code(6, u"0123456789"))},
        {zakazka::predajca, warranty(any_of(sellers_).get(v_predajca::predajca))},
        {zakazka::dat_predaj, under_warranty ? sold : QDate()},
        {zakazka::datreklam, under_warranty ? repair.intake.date() : QDate()},
    };
    // The customer's cells keep their `v_zakaznik` names, so the orders table must have columns of
    // the same names.
    order.merge(any_of(customers_));
    return order;
}

Record DemoOrders::progress_of(const Repair& repair) {
    const bool is_handed_over = repair.state == order_state::handed_over;
    // The flags build on one another: a device handed over has also been notified, so an order
    // carries the dates of the stages before its own.
    const bool is_notified = is_handed_over || repair.state == order_state::notified;
    const bool is_finished = !order_state::is_open(repair.state);
    const bool is_begun = repair.state != order_state::received;
    // A date past today is pulled back to today, so a recent order has nothing dated in the
    // future. Intake yesterday with six days of work gives today at 17:00. A stage not reached yet
    // gives an empty time.
    const auto after = [&](int days, bool has_happened) {
        return has_happened
                   ? DateTime(std::min(repair.intake.date().addDays(days), today_), QTime(17, 0))
                   : DateTime();
    };
    // Two to eight days to finish the work. Notice follows one day later and hand-over three, so
    // the stages stay in order, though the limit of today can put them on the same day.
    const int days = 2 + below(7);
    const char* waits_for =
        below(3) ? progress_status::material_issued : progress_status::awaiting_material;
    // Only orders in work use the drawn status. It forms the first part of `priorita`, and the
    // digit for warranty or other work is appended to it.
    const QString status = is_finished ? progress_status::finished
                           : is_begun  ? waits_for
                                       : progress_status::entered;
    return {
        {zakazka::stav, repair.state},
        {zakazka::priorita,
         status + (repair.guarantor.isEmpty() ? type_digit::other : type_digit::warranty)},
        {zakazka::firstch, after(1, is_begun).date()},
        {zakazka::dat_ukon, after(days, is_finished)},
        {zakazka::id_techuk, is_finished ? repair.device.get(v_typy::technik) : QString()},
        {zakazka::popisoprav, is_finished ? repair.fault.value("popisoprav").text() : QString()},
        {zakazka::dat_hz, after(days + 1, is_notified)},
        {zakazka::id_techozn, is_notified ? receptionist : ""},
        {zakazka::ukoncenie, after(days + 3, is_handed_over).date()},
        {zakazka::id_techvyd, is_handed_over ? receptionist : ""},
    };
}

/// Answers the line's price with VAT, which under warranty is not the customer's to pay.
Decimal DemoOrders::add_line(const Repair& repair, const QString& stock_number, Decimal quantity) {
    const Record& card = *std::ranges::find(cards_, stock_number,
                                            [](auto& c) { return c.get(druh_skl::skl_cislo); });
    const bool is_generated = stock_number == warranty_work;
    const bool is_work = card.get(druh_skl::praca);
    const Decimal price = is_generated ? warranty_price : card.get(druh_skl::p_ci);
    // VAT is rounded on the unit price, before the quantity is applied. A price of 10.33 at 20
    // percent gives 12.396, kept as 12.40, so three pieces cost 37.20.
    const Decimal with_vat = (price * (100 + card.get(druh_skl::dan)) / 100).rounded(2);
    // Work moves no stock, so its real quantity is 0, while material has no `vykon`. Warranty
    // lines keep their price here, even though the amount returned for them is 0.
    lines_.add({{o_polozky::id_obj, repair.number},
                {o_polozky::obj_cislo, repair.number},
                {o_polozky::zakazka, repair.number},
                {o_polozky::datum, repair.intake},
                {o_polozky::skl_cislo, stock_number},
                {o_polozky::druh, card.get(druh_skl::druh)},
                {o_polozky::objcis, card.get(druh_skl::objcis)},
                {o_polozky::mer_jed, card.get(druh_skl::mer_jed)},
                {o_polozky::mnozstvo, quantity},
                {o_polozky::real_mnoz, is_work ? 0 : quantity},
                {o_polozky::cena, price},
                {o_polozky::cenasdph, with_vat},
                {o_polozky::dan, card.get(druh_skl::dan)},
                {o_polozky::vykon, is_work ? price : 0},
                {o_polozky::praca, is_work},
                {o_polozky::aut_gen, is_generated},
                {o_polozky::id_garant, repair.guarantor},
                {o_polozky::username, repair.device.get(v_typy::technik)}});
    return repair.guarantor.isEmpty() ? with_vat * quantity : 0;
}

/// Answers the order's final price, once it has one.
Record DemoOrders::add_lines(const Repair& repair) {
    Decimal total;
    // The generated line is there from intake on, in whatever state the order is. The returned
    // amount is dropped because under warranty it is 0.
    if (!repair.guarantor.isEmpty())
        add_line(repair, warranty_work, 1);
    // Nothing has been used on an order that was only received. After that come the part for the
    // fault and small parts, and for a paid repair also labour in a quantity of 0.5 to 2.
    if (repair.state != order_state::received) {
        total += add_line(repair, repair.fault.value("skl_cislo").text(), 1);
        total += add_line(repair, small_parts, 1);
        if (repair.guarantor.isEmpty())
            total += add_line(repair, labour, 0.5_d * (1 + below(4)));
    }
    // An open order already has its lines, but its final price stays 0 until the work is finished.
    return {{zakazka::koncena, order_state::is_open(repair.state) ? 0 : total}};
}

void DemoOrders::add(int index) {
    const Repair repair = invent_repair(index);
    Record order = intake_of(repair);
    order.merge(progress_of(repair));
    // Besides answering the final price, this call writes the order's lines. Each of the three
    // parts has the same columns for every order, as `orders_` requires.
    order.merge(add_lines(repair));
    orders_.add(order);
    documents_.add({{o_dokl::id_obj, repair.number},
                    {o_dokl::obj_cislo, repair.number},
                    {o_dokl::doklad, repair.number},
                    {o_dokl::zakazka, repair.number},
                    {o_dokl::datum, repair.intake},
                    {o_dokl::pr_vyd, o_dokl::received_order},
                    {o_dokl::inykluc, repair.serial}});
    history_.add({{history::datum, repair.intake},
                  {history::username, demo_name},
                  {history::kluc, repair.number},
                  {history::popis, "Vytvorenie záznamu"}});
    known_devices_.add(
        {{v_zariad::vyr_cislo, repair.serial}, {v_zariad::typ, repair.device.get(v_typy::typ)}});
    // Orders are added in rising index, so this ends as the number of the newest one.
    last_number_ = repair.number;
}

void DemoOrders::finish() {
    for (Loader* loader : {&orders_, &lines_, &documents_, &history_, &known_devices_})
        loader->finish();
    // The counter row of the orders table, found by the table's name in capitals, takes the last
    // number used.
    company_.update(dabacis::table, {{dabacis::dokpdoklad, last_number_}},
                    dabacis::alias == upper(zakazka::table));
}

}  // namespace

void fill_demo_company(Database& company, QDate today, int orders, Progress& progress) {
    const ProgressScope scope(progress, "Tvorba ukážkových zákaziek", orders);
    // Opened before the first row is written and committed after the last, so code tables, stock
    // and orders are accepted together.
    Transaction filling(company);
    fill_code_tables(company);
    // Must come after `fill_code_tables`, since the constructor reads those tables.
    DemoOrders demo(company, today, orders);
    for (int index = 0; index < orders; ++index) {
        demo.add(index);
        progress.advance();
    }
    // Has to precede the commit, so that what the loaders still have to complete belongs to the
    // transaction.
    demo.finish();
    filling.commit();
}

}  // namespace ravik
