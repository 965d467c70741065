// The service sheet of a shop that collects devices, keeps track of where each one is and delivers
// it back: the plain form with a warranty of its own ("Z" only), its mandatory fields, its menu and
// the fields of transport and of the device's way through the service.

#include "forms/generated_lines.h"
#include "forms/logistics.h"
#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "forms/repair_profile.h"
#include "frame/error_handling.h"
#include "frame/opendbf.h"
#include "schema/environment.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

using namespace control;

Choices logistics_repair_types(OrderSession& order) {
    return {{"Bežná oprava", QString(repair_type::paid)},
            {order.is_head_office() ? "Hradí garant" : "Záručná oprava",
             QString(repair_type::warranty)},
            {"Reklamácia opravy", QString(repair_type::complaint)},
            {"Objednávka materiálu", QString(repair_type::material)},
            {"Inštalácia", QString(repair_type::installation)}};
}

QString logistics_sheet_report(const OrderSession& order) {
    const QString format = order[v_typsl].trimmed();
    if (format == "2A4")
        return "v_prijzak2";
    if (format == "A5")
        return "v_prijzaka5";
    return "v_prijzak";
}

/// A copy takes no text over, and none of what belongs to the first order's repair.
QStringList columns_not_copied() {
    using namespace zakazka;
    return names_of({doprprij, doprvyd,    doprprcena, termin,     datreklam,  dat_repo, dat_ukon,
                     dat_hz,   ukoncenie,  id_techuk,  id_techozn, id_techvyd, cena,     koncena,
                     firstch,  lastch,     cdokladu,   zaloha,     activity,   kod_www,  intcgar,
                     popis,    popisoprav, prislus,    prij_stav,  vyjadrenie});
}

Choices external_services_offered(OrderSession& order) {
    Choices choices{{"Nie", QString(" ")}};
    for (const Record& row : order.database().select(v_servisy::table))
        choices.push_back(
            {row.get(v_servisy::servis).trimmed(), row.get(v_servisy::id_servis).trimmed()});
    return choices;
}

// The fields of the repair type.

/// Unlike the plain form, the guarantor and the kind of warranty repair can be chosen for every
/// repair type; only a warranty repair has the lump sum of transport and the activity.
FieldRule logistics_repair_type(FieldRule plain) {
    return [plain](OrderSession& order, bool changed) {
        plain(order, changed);
        order.show({zakazka::id_garant, zakazka::typzaropr});
        order.show({cmdstav}, !order.lzakstatus);
        if (order.type() != repair_type::warranty)
            order.hide({zakazka::preppausal, zakazka::activity});
        return true;
    };
}

// The opening.

/// Until the technician's row says otherwise, states may not be changed; a head office may.
void lock_states(OrderSession& order) {
    order.lzakstatus = !order.is_head_office();
}

/// Some of this form's captions are Czech.
void name_logistics_fields(OrderSession& order) {
    order.set_caption(zakazka::datum, "datum a čas příjmu");
    order.set_caption(chksendmail, "Odeslat e-mail notifikaci");
    order.set_caption(cmdprace, "Súpis materiálu a prác");
    order.set_caption(cmdmaterial, "Mat.");
    order.set_caption(zakazka::zakaz_tel, "Neoslovovat");
}

/// A Czech shop looks its postcodes up among the Czech ones, which an older company may not have.
void ready_czech_postcodes(OrderSession& order) {
    if (order[e_region].trimmed() == "CZ")
        guarded(order.context(), [&] { rvtabini(order.context(), psc::czech_table); });
}

void show_logistics_fields(OrderSession& order) {
    order.show({zakazka::loc_id, cmdlochist, chkuprloc, cmdexppr, cmdexpvy});
    order.show({cmdmaterial}, order.is_administrator());
}

/// An order made without a priority and without an intake date is completed as if it were new.
void take_unfinished(OrderSession& order) {
    order.flags.lkontnew = order.empty(zakazka::priorita) && order.empty(zakazka::datum);
    order.flags.clocidold = order.get(zakazka::loc_id);
}

// The modes.

/// The location panel changes a stored order at once, so it is closed while one is entered.
void lock_location_panel(OrderSession& order) {
    order.is_location_panel_open = false;
    order.disable({chkuprloc});
}

void free_location_panel(OrderSession& order) {
    order.enable({chkuprloc});
}

/// The QR label's code and the delivery may be typed while an order is entered, copied or edited.
void open_transport_fields(OrderSession& order) {
    order.enable({zakazka::kod_www, zakazka::doprvyd, cborozvoz});
}

/// A copy is a new paid repair of the same device, received now.
void start_copy(OrderSession& order) {
    order.put(zakazka::priorita, progress_status::entered + order.priority_digit());
}

// What the form shows.

/// Each showing of the order forgets the warranty status until the sale date is checked again.
void clear_warranty_status(OrderSession& order) {
    order.flags.statuszar = warranty_status::none;
    show_warranty_status(order);
}

/// The guarantor may be chosen for any repair type, so the list stays; a warranty repair's own
/// fields follow the type.
void keep_guarantor_shown(OrderSession& order) {
    order.show({zakazka::id_garant});
    if (!order.lciupravuje() && order.type() != repair_type::warranty) {
        order.hide({zakazka::typzaropr, zakazka::preppausal});
        order.show({zakazka::hz0}, order[v_intsl]);
    }
}

void show_logistics_marks(OrderSession& order) {
    order.set_caption(lblblok, " SL je zablokovaný...");
    order.show({cmdstav}, !order.lzakstatus);
    order.show({zakazka::zar2r}, order.type() == repair_type::warranty);
    order.enable({chkuprloc}, !order.lciupravuje());
}

/// In a service network the technician stays shown beside the service of a device that is away.
void keep_technician_in_network(OrderSession& order) {
    if (!order.is_head_office() && order[v_slsiet])
        order.show({zakazka::id_technik});
}

/// A received order has no material to speak of yet.
void hide_progress_of_received(OrderSession& order) {
    if (order.state() == order_state::received)
        order.hide({cbozmeny});
}

/// This form knows no 3C portal: its guarantors' program is only a name.
void without_3c_portal(OrderSession& order) {
    if (order.flags.terms.portal == Portal::Sony3C)
        order.flags.terms.portal = Portal::Eacem;
}

// The save.

/// A shop with a scanner saves no order without its QR label, which gives the order its web code.
bool has_scanned_label(OrderSession& order) {
    if (!order[v_rozv] || !order.is_workshop() || cscport(order).isEmpty() ||
        !order.empty(zakazka::kod_www))
        return true;
    order.dialogs().stop("Nemáte načten QR kód. Nasnímejte a až pak opravu uložte !!!",
                         "Kontrola QR kódu");
    return false;
}

bool needs_sale_data(const OrderSession& order) {
    return order.type() == repair_type::warranty &&
           order.get(zakazka::typzaropr).trimmed() != warranty_kind::pre_sale;
}

/// In the order in which the message lists them; the names are the form's own, partly Czech.
std::vector<Mandatory> logistics_mandatory() {
    const OrderCondition device = &OrderSession::has_device;
    return {
        mandatory_item("kategorie", {zakazka::garkat}),
        mandatory_item("požadavka zákazníka", {zakazka::custreq}),
        mandatory_item("datum prodeje", {zakazka::dat_predaj}, needs_sale_data),
        mandatory_item("zár. list", {zakazka::zar_list}, needs_sale_data),
        mandatory_item("prodejce", {zakazka::predajca}, needs_sale_data),
        mandatory_item("cena", {zakazka::cena},
                       [](auto& order) {
                           return order.type() != repair_type::warranty &&
                                  order.type() != repair_type::complaint;
                       }),
        mandatory_item("doprava", {zakazka::doprprij, zakazka::doprvyd}),
        mandatory_item("technik", {zakazka::id_technik}, [](auto& order) { return order[v_ptpp]; }),
        mandatory_item("výrobné číslo", {zakazka::vyr_cislo}, device),
        mandatory_item("príslušenstvo", {zakazka::prislus}, asked_by_letter('P', device)),
        mandatory_item("st.-príjem", {zakazka::prij_stav}, asked_by_letter('S', device)),
        mandatory_item("vyj. tech", {zakazka::vyjadrenie}, asked_by_letter('V', device)),
        mandatory_item("popis", {zakazka::popis}, device),
        mandatory_item("firma", {zakazka::firma, zakazka::adresa}),
        mandatory_item("meno", {zakazka::meno}, asked_by_letter('M')),
        mandatory_item("tel.", {zakazka::telefon}, asked_by_letter('T')),
        mandatory_item("fax", {zakazka::telefax}, asked_by_letter('F')),
        mandatory_item("PSČ", {zakazka::psc, zakazka::mesto}),
        mandatory_item("IRIS", {zakazka::iris}, [](auto& order) { return order.flags.lpoviniris; }),
    };
}

/// A new order is received when it is saved; one made elsewhere without its intake when it is first
/// completed.
void stamp_intake(OrderSession& order) {
    if (order.lcipridaj || order.empty(zakazka::datum))
        order.put(zakazka::datum, order.context().clock.now());
}

/// The descriptions are stored as they were typed, without the blanks around them.
void trim_descriptions(OrderSession& order) {
    order.put({{zakazka::popis, order.get(zakazka::popis).trimmed()},
               {zakazka::popisoprav, order.get(zakazka::popisoprav).trimmed()}});
}

// The menu "Zákazka".

/// Hands the order over to an external service; where it is then taken and by which route, the
/// route is shown.
void doexpextservis(OrderSession& order) {
    open_order_dialog(order, "v_oprextsexp");
    if (!order.empty(zakazka::roz_tmp) && !order.empty(zakazka::loc_tmp))
        order.show({zakazka::roz_tmp});
}

/// The plain menu without what belongs to the extended warranty, the 3C portal and the rating of
/// customers; the guarantor's statement is always asked for in the common dialog.
std::vector<MenuRow> logistics_menu(std::vector<MenuRow> rows) {
    const QStringList dropped = {"Zmena typu záručnej opravy", "Hodnotenie zákazníka"};
    std::erase_if(rows, [&](const MenuRow& row) { return dropped.contains(row.text); });
    // The first pair of the guarantor's statement is the 3C portal's, for paid repairs.
    for (const char* text : {"Žiadosť o vyjadrenie garanta", "Potvrdenie vyjadrenia garanta"})
        rows.erase(std::ranges::find(rows, QString(text), &MenuRow::text));
    for (MenuRow& row : rows) {
        if (row.text == "Žiadosť o vyjadrenie garanta")
            row.action = [](OrderSession& order) { open_order_dialog(order, "v_oprvyjgz"); };
        if (row.text == "Expedícia do ext. servisu")
            row.action = doexpextservis;
    }
    return rows;
}

}  // namespace

OrderProfile logistics_profile() {
    OrderProfile profile = plain_profile();
    profile.creports = "P1";
    profile.csignident.clear();
    profile.lzakazzmaz = true;
    profile.creport = logistics_sheet_report;
    profile.contract_texts = {{"ptextzmluvy", "zmluva.txt"},
                              {"pztextzmluvy", "zzmluva.txt"},
                              {"prtextzmluvy", "rzmluva.txt"}};
    profile.is_warranty = [](const QString& type) { return type == repair_type::warranty; };
    profile.guarantor_terms_for_every_type = true;
    profile.waiting_for_work = {order_state::received};
    profile.has_czech_postcodes = true;
    profile.portal_send = "SO_CHANGE";
    profile.repair_code_captions = {{"S", "SEB"}};
    profile.not_copied = columns_not_copied();
    for (const ControlId& id : logistics_controls())
        std::erase(profile.left_out, id);
    profile.left_out.push_back(cmdimport);
    // A new order's intake is stamped when it is saved, so the creation stamp would say the same.
    profile.left_out.push_back(zakazka::casvytvor);
    profile.hidden.push_back(zakazka::roz_tmp);
    profile.untabbed.push_back(zakazka::zakazka);
    profile.lists[zakazka::typopravy] = logistics_repair_types;
    profile.lists[cboexservis] = external_services_offered;
    profile.lists[zakazka::id_garant] = [plain = profile.lists[zakazka::id_garant]](auto& order) {
        Choices guarantors = plain(order);
        guarantors.front().text = "Není";
        return guarantors;
    };
    profile.rules[zakazka::typopravy] = logistics_repair_type(profile.rules[zakazka::typopravy]);
    profile.rules[zakazka::dat_predaj] = logistics_sale_date_left;
    profile.menu = logistics_menu(std::move(profile.menu));
    OrderSteps portal_steps{STEP(without_3c_portal)};
    for (const auto& step : profile.on_portal)
        portal_steps.append(step);
    profile.on_portal = std::move(portal_steps);

    profile.on_start.insert_after("load_contract_texts", STEP(lock_states));
    profile.on_start.append(STEP(name_logistics_fields));
    profile.on_start.append(STEP(show_logistics_fields));
    profile.on_start.append(STEP(ready_czech_postcodes));
    profile.on_current.append(STEP(take_unfinished));
    profile.on_browse.append(STEP(free_location_panel));
    profile.on_add.append(STEP(open_transport_fields));
    profile.on_add.append(STEP(lock_location_panel));
    profile.on_copy.append(STEP(start_copy));
    profile.on_copy.append(STEP(open_transport_fields));
    profile.on_copy.append(STEP(lock_location_panel));
    profile.on_edit.append(STEP(take_unfinished));
    profile.on_edit.append(STEP(open_transport_fields));
    profile.on_edit.append(STEP(lock_location_panel));
    profile.on_display.remove("mark_ending_warranty");
    // Deposits are not taken through the register here.
    profile.on_display.remove("enable_deposit");
    profile.disabled.push_back(cmdzaloha);
    // The portal's quality checks only show their state here, and attachments are not sent.
    profile.disabled.insert(profile.disabled.end(), {cmdiqc, cmdoqc, cmdpdt});
    profile.on_display.insert_after("show_fields_of_repair_type", STEP(keep_guarantor_shown));
    profile.on_display.insert_after("show_marks", STEP(show_logistics_marks));
    profile.on_display.insert_after("show_progress_or_activity", STEP(hide_progress_of_received));
    profile.on_display.insert_after("show_who_repairs", STEP(keep_technician_in_network));
    profile.on_display.append(STEP(clear_warranty_status));

    profile.mandatory = logistics_mandatory();
    profile.gates.replace("has_qr_label", STEP(has_scanned_label));
    profile.before_storing.append(STEP(stamp_intake));
    profile.before_storing.append(STEP(trim_descriptions));
    profile.storing_new.replace("add_document_row", STEP(add_document_row_of_day));
    profile.after_commit.remove("close_request");
    profile.after_commit.remove("take_signature");

    add_logistics_planning(profile);
    add_logistics_status(profile);
    add_logistics_maps(profile);
    add_logistics_controls(profile);
    add_device_locations(profile);
    add_scanner_commands(profile);
    return profile;
}

OrderProfile new_order_profile(const Settings& settings) {
    return settings[v_rozv] && !settings[lhide] ? logistics_profile() : plain_profile();
}

}  // namespace ravik
