/*
 * Puts together the profile that the order form uses when it is given no other. The helpers make
 * bindings, pairs of functions through which a control reads and writes something other than its
 * plain column: a flag, a member of the session, or a column chosen at run time. `plain_profile`
 * fills in the fixed values and the bindings first, then hands the same object to one function per
 * subject, which extends it in place. No order is kept here, since every reader and writer
 * receives the session as an argument.
 */
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "forms/repair_profile.h"

namespace ravik {
namespace {

// The QR sheet needs "A4", `v_qrprn` and a workshop together. Any other format, an empty setting
// included, falls to `v_prijzak`, and so does "A4" outside a workshop even with `v_qrprn` on.
QString service_sheet_report(const OrderSession& order) {
    const QString format = order[v_typsl].trimmed();
    if (format == "2A4")
        return "v_prijzak2";
    if (format == "A5")
        return "v_prijzaka5";
    return format == "A4" && order[v_qrprn] && order.is_workshop() ? "v_prijzqr" : "v_prijzak";
}

QStringList columns_not_copied() {
    using namespace zakazka;
    return names_of({doprprij,   doprvyd,  doprprcena, termin,     dat_predaj, datreklam,
                     dat_repo,   dat_ukon, dat_hz,     ukoncenie,  id_techuk,  id_techozn,
                     id_techvyd, cena,     koncena,    firstch,    lastch,     cdokladu,
                     zaloha,     activity, kod_www,    intcgar,    hz0,        popis,
                     popisoprav, prislus,  prij_stav,  status_gar, vymkod,     vymtyp});
}

/// A field that shows one of the flags.
template <class T>
Binding flag(T EditFlags::*member) {
    // Captures a pointer to member, not an address within one order, so the binding works for
    // whichever session it is called with. The write goes straight to `flags`, past `put`, and so
    // is not held back while the order is only shown.
    return {
        [member](const OrderSession& order) { return Value(order.flags.*member); },
        [member](OrderSession& order, const Value& value) { order.flags.*member = value.as<T>(); }};
}

/// A field that shows a member of the session.
template <class T>
Binding property(T OrderSession::*member) {
    return {[member](const OrderSession& order) { return Value(order.*member); },
            [member](OrderSession& order, const Value& value) { order.*member = value.as<T>(); }};
}

/// A second field for a column.
Binding column(std::function<Column<QString>(const OrderSession&)> which) {
    // `which` is asked at each read and write, because the answer can depend on the session:
    // `cboservis` shows `stredisko` in a service network and `id_servis` otherwise.
    return {[which](const OrderSession& order) { return order.row().value(which(order)); },
            [which](OrderSession& order, const Value& value) {
                order.put(which(order), value.as<QString>());
            }};
}

/// When the sheet was made; where the suite hides the intake's own field, the intake.
Binding creation_time() {
    // The writer is empty, so a value entered in this field is dropped and neither column changes
    // through it.
    return {[](const OrderSession& order) {
                return order.row().value(order[lhide] ? zakazka::datum : zakazka::casvytvor);
            },
            [](OrderSession&, const Value&) {}};
}

/// A stored order without a repair type is shown as a paid repair, which it counts as.
Binding repair_type_shown() {
    // Only the display is filled in. A blank type stays blank in the row until a value is written,
    // so `order.type()` still answers the stored blank.
    return {[](const OrderSession& order) {
                const QString type = order.type();
                return Value(type.trimmed().isEmpty() ? QString(repair_type::paid) : type);
            },
            [](OrderSession& order, const Value& value) {
                order.put(zakazka::typopravy, value.as<QString>());
            }};
}

}  // namespace

OrderProfile plain_profile() {
    OrderProfile profile{
        .caption = "Servisný list",
        .creports = "P",
        .csignident = "ZP",
        .creport = service_sheet_report,
        .contract_texts = {{"ptextzmluvy", "zmluva.txt"},
                           {"pztextzmluvy", "zzmluva.txt"},
                           {"prtextzmluvy", "rzmluva.txt"},
                           {"pptextzmluvy", "pzmluva.txt"},
                           {"pgdpry", "gdpry.txt"},
                           {"pgdprn", "gdprn.txt"}},
        .is_warranty = repair_type::is_warranty,
        .not_copied = columns_not_copied(),
        .repair_code_captions = {{"S", "SEB"}, {"L", "DeL."}, {"E", "ETA"}},
        .bindings = {{control::cbozmeny, flag(&EditFlags::statusopr)},
                     {control::txtdni, flag(&EditFlags::days)},
                     {control::chksendmail, flag(&EditFlags::ltlexport)},
                     {control::chkviac, property(&OrderSession::is_wide)},
                     {control::txthlzak, property(&OrderSession::searched_number)},
                     {control::txtservm, property(&OrderSession::service_manual)},
                     {control::cboservis, column(&OrderSession::centre_column)},
                     {control::cboexservis, column([](auto&) { return zakazka::id_servis; })},
                     {control::chkuprloc, property(&OrderSession::is_location_panel_open)},
                     {control::edtvynkod, column([](auto&) { return zakazka::vynkod; })},
                     {zakazka::casvytvor, creation_time()},
                     {zakazka::typopravy, repair_type_shown()}},
    };
    // Each call changes the profile left by the ones before, so their sequence is part of the
    // result.
    add_order_modes(profile);
    add_order_choices(profile);
    add_repair_type(profile);
    add_device_fields(profile);
    add_customer_fields(profile);
    add_order_lookup(profile);
    add_serial_number(profile);
    add_order_dates(profile);
    add_order_display(profile);
    add_order_buttons(profile);
    add_order_number(profile);
    add_save_gates(profile);
    add_save_steps(profile);
    add_repair_actions(profile);
    add_order_deposit(profile);
    return profile;
}

}  // namespace ravik
