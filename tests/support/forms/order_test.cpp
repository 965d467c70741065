#include "support/forms/order_test.h"

#include "schema/guarantors.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

Record merged(Record values, const Record& more) {
    values.merge(more);
    return values;
}

Record paid_repair() {
    return {{zakazka::typopravy, repair_type::paid},
            {zakazka::typ, "UE40"},
            {zakazka::druh, "Televízor"},
            {zakazka::vyrobca, "Samsung"},
            {zakazka::garkat, "TV"},
            {zakazka::vyr_cislo, "SN-1001"},
            {zakazka::popis, "Nejde obraz"},
            {zakazka::firma, "Kováč"},
            {zakazka::meno, "Ľubomír"},
            {zakazka::adresa, "Hlavná 12"},
            {zakazka::psc, "010 01"},
            {zakazka::mesto, "Žilina"},
            {zakazka::cena, 50},
            {zakazka::doprprij, in_person},
            {zakazka::doprvyd, in_person}};
}

}  // namespace

std::optional<Record> ScriptedOrderHost::pick(const RowPick& list) {
    lists.push_back(list);
    return picked;
}

std::optional<QString> ScriptedOrderHost::edit_text(const QString& caption, const QString&,
                                                    bool editable) {
    calls << "e_edit " + caption;
    return editable ? edited_text : std::nullopt;
}

Value ScriptedOrderHost::run(const QString& name, const Values& arguments) {
    QStringList words{name};
    for (const Value& argument : arguments)
        words << argument.text();
    calls << words.join(' ');
    return on_run ? on_run(name, arguments) : Value();
}

OrderDesk::OrderDesk(const Context& context, OrderProfile profile)
    : order(context, host, std::move(profile)) {
    order.cpristup = administrator_level;
}

void OrderDesk::open(Opening cinnost, const Value& key) {
    is_open_ = true;
    ASSERT_TRUE(order.Init(cinnost, key));
}

void OrderDesk::fill_paid_repair(const Record& more) {
    if (!is_open_)
        open();
    ASSERT_TRUE(order.pridaj());
    order.put(merged(paid_repair(), more));
    order.refresh();
}

void OrderDesk::fill_warranty_repair(const Record& more) {
    fill_paid_repair(merged({{zakazka::typopravy, repair_type::warranty},
                             {zakazka::id_garant, "SAM"},
                             {zakazka::typzaropr, warranty_kind::ordinary},
                             {zakazka::dat_predaj, QDate(2025, 12, 1)},
                             {zakazka::predajca, "Elektro Mráz"},
                             {zakazka::cena, 0}},
                            more));
}

void OrderDesk::store_order(const QString& number, const Record& more) {
    const Record received{{zakazka::zakazka, number},
                          {zakazka::datum, DateTime(QDate(2026, 3, 2), QTime(10, 15))},
                          {zakazka::termin, QDate(2026, 3, 23)},
                          {zakazka::stav, order_state::received},
                          {zakazka::priorita, "23"}};
    order.database().insert(zakazka::table, merged(merged(paid_repair(), received), more));
}

void OrderDesk::add_guarantor(const Record& more) {
    Database& database = order.database();
    database.insert(v_garant::table, merged({{v_garant::id_garant, "SAM"},
                                             {v_garant::oznacenie, "Samsung"},
                                             {v_garant::sklcispr, "900"}},
                                            more));
    const auto price = v_garkat::price_of("SAM");
    database.add_column(v_garkat::table, {price.name(), types::number(7, 2)});
    database.update(v_garkat::table, {{price, 100}}, v_garkat::garkat == "TV");
}

void add_logistics_staff(Database& database) {
    database.insert(v_servs::table, {{v_servs::kod_serv, "A01"}, {v_servs::lservis, true}});
    database.insert(v_technik::table, {{v_technik::id_technik, "XY"},
                                       {v_technik::technik, "Vodič"},
                                       {v_technik::stredisko, "A01"},
                                       {v_technik::lvodic, true}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "B02"},
                                       {v_servisy::servis, "Servis Brno"},
                                       {v_servisy::rozvoz, "R1"}});
}

}  // namespace ravik
