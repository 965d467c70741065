// What an order must have before it is saved.

#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "frame/startapp.h"
#include "platform/os/files.h"

namespace ravik {
namespace {

/// In the program folder of a site whose orders all carry a QR label.
constexpr auto qr_marker_file = "genqrcode.rvk";

// Asks for the label only where four things meet: `v_rozv` is on, `lnoscan` is off, `kod_www` is
// empty and the marker file exists. The file is looked up last, so an order that has its code
// causes no search.
bool has_qr_label(OrderSession& order) {
    if (!order[v_rozv] || order[lnoscan] || !order.empty(zakazka::kod_www) ||
        !find_path(order.context().oapp.program_folder(), qr_marker_file))
        return true;
    order.dialogs().stop("Nemáte načten QR kód. Nasnímejte a až pak opravu uložte !!!",
                         "Kontrola QR kódu");
    return false;
}

// The flag starts from false, so an order without a guarantor keeps nothing from an earlier check.
// The profile's check runs non-interactively, as `add_repair_type` sets it up, and so presets no
// lump sum during a save.
void decide_whether_iris_is_mandatory(OrderSession& order) {
    order.set_lpoviniris(false);
    const OrderAction& check_guarantor = order.profile().check_guarantor_for_save;
    if (check_guarantor && !order.empty(zakazka::id_garant))
        check_guarantor(order);
    // Has to follow the guarantor's check, which may have just set the flag; with `v_priris` off
    // the guarantor's wish does not count.
    if (!order[v_priris])
        order.set_lpoviniris(false);
}

bool has_mandatory_items(OrderSession& order) {
    // Must come before the loop, because the "IRIS" item reads the flag that is decided here.
    decide_whether_iris_is_mandatory(order);
    order.disable({control::cmdimport});
    QStringList missing;
    QString field_to_fill;
    for (const Mandatory& item : order.profile().mandatory) {
        if (!item.is_missing(order))
            continue;
        missing << item.name;
        // Every missing item is named, but the focus goes to the first whose control is enabled.
        // If "kategória" is disabled and "cena" is not, both are listed and the cursor lands in
        // "cena".
        if (field_to_fill.isEmpty() && order.control(item.id).enabled)
            field_to_fill = item.id;
    }
    if (missing.isEmpty())
        return true;
    order.dialogs().warn("Nemáte vyplnené všetky povinné údaje. Doplňte ich a potom uložte !\n\r(" +
                             missing.join(',') + ')',
                         "Kontrola povinných údajov");
    if (!field_to_fill.isEmpty())
        order.host().focus(field_to_fill);
    return false;
}

/// Last of the gates, so that no number is drawn for an order that is refused.
bool has_number(OrderSession& order) {
    // A stored order, or a new one that already has a number, draws none, so saving again after a
    // failure does not use up another.
    if (!order.lcipridaj || !order.number().isEmpty())
        return true;
    order.autcis.datum = order.context().clock.today();  // The form may stay open over New Year.
    order.autcis.autcis();
    order.put(zakazka::zakazka, order.autcis.cndokcislo);
    if (!order.number().isEmpty())
        return true;
    order.dialogs().stop("Nemáte zapnuté aut. číslovanie SL !", "Servisný list");
    return false;
}

// When an item is mandatory.

bool always(const OrderSession&) {
    return true;
}

constexpr auto has_device = &OrderSession::has_device;

// A pre-sale repair is exempt, as `check_warranty_kind` may disable these same fields for it and
// the user could not fill them.
bool needs_sale_data(const OrderSession& order) {
    return order.type() == repair_type::warranty &&
           order.get(zakazka::typzaropr) != warranty_kind::pre_sale;
}

// `repair_type_left` hides the price for both of these types, so it cannot be demanded of them.
bool needs_price(const OrderSession& order) {
    return order.type() != repair_type::warranty && order.type() != repair_type::complaint;
}

// Both the letter in `v_povpol` and the condition must hold. With "PS" there, "príslušenstvo" and
// "st.-príjem" are asked of an order with a device, while "fax" is not.
OrderCondition with_letter(char letter, OrderCondition applies = always) {
    return [=](const OrderSession& order) {
        return order[v_povpol].contains(QLatin1Char(letter)) && applies(order);
    };
}

/// An item that is missing when it applies and any of its columns is empty.
Mandatory item(const char* name, std::vector<ColumnInfo> columns, OrderCondition applies = always) {
    ControlIds fields;
    for (const ColumnInfo& column : columns)
        fields.push_back(column);
    // The first column is the one to focus, so `columns` must not be empty. "PSČ" is missing when
    // only `mesto` is empty, and the focus still goes to `psc`.
    return {name, columns.front(),
            [=](const OrderSession& order) {
                return applies(order) &&
                       std::ranges::any_of(columns, [&](auto& one) { return order.empty(one); });
            },
            applies, fields};
}

}  // namespace

// An empty condition is replaced by `always`, since calling an empty function object would throw;
// `mandatory_item` does the same.
OrderCondition asked_by_letter(char letter, OrderCondition applies) {
    return with_letter(letter, applies ? std::move(applies) : OrderCondition(always));
}

Mandatory mandatory_item(const char* name, std::vector<ColumnInfo> columns,
                         OrderCondition applies) {
    return item(name, std::move(columns), applies ? std::move(applies) : OrderCondition(always));
}

// Assigns both lists outright, so items or gates that a form adds must be added after this call.
// The order of the items is the order of the names in the warning.
void add_save_gates(OrderProfile& profile) {
    profile.mandatory = {
        item("kategória", {zakazka::garkat}),
        item("dátum predaja", {zakazka::dat_predaj}, needs_sale_data),
        item("č. nákupného dokladu", {zakazka::zar_list}, with_letter('N', needs_sale_data)),
        item("predajca", {zakazka::predajca}, needs_sale_data),
        item("cena", {zakazka::cena}, needs_price),
        item("doprava", {zakazka::doprprij, zakazka::doprvyd}),
        item("technik", {zakazka::id_technik}, [](auto& order) { return order[v_ptpp]; }),
        item("výrobné číslo", {zakazka::vyr_cislo}, has_device),
        item("príslušenstvo", {zakazka::prislus}, with_letter('P', has_device)),
        item("st.-príjem", {zakazka::prij_stav}, with_letter('S', has_device)),
        item("vyj. tech", {zakazka::vyjadrenie}, with_letter('V', has_device)),
        item("popis", {zakazka::popis}, has_device),
        item("firma", {zakazka::firma, zakazka::adresa}),
        item("meno", {zakazka::meno}, with_letter('M')),
        item("tel.", {zakazka::telefon}, with_letter('T')),
        item("fax", {zakazka::telefax}, with_letter('F')),
        item("e-mail", {zakazka::e_mail}, with_letter('E')),
        item("PSČ", {zakazka::psc, zakazka::mesto}),
        item("IRIS", {zakazka::iris}, [](auto& order) { return order.flags.lpoviniris; }),
    };
    profile.gates = {STEP(has_qr_label), STEP(has_mandatory_items), STEP(has_number)};
}

}  // namespace ravik
