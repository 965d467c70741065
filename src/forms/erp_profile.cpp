// The service sheet of a customer's fiscal cash register: the plain form without the fields of
// makers' warranties and portals, with the register's two numbers, repair types of its own, a
// deadline of 48 hours and a line of work that maintenance brings by itself.

#include "forms/code_choices.h"
#include "forms/generated_lines.h"
#include "forms/logistics.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "forms/repair_profile.h"
#include "frame/error_handling.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"

#include <QRegularExpression>

#include <algorithm>

namespace ravik {
namespace {

using namespace control;

namespace erp_type = register_repair_type;

constexpr int deadline_days = 2;

/// A register may wait 48 hours after its complaint, to the second before. The second is taken
/// from the time of day alone, so a complaint at midnight is due at the end of the second day.
DateTime deadline_after(DateTime complained) {
    return DateTime(complained.date().addDays(deadline_days), complained.time().addSecs(-1));
}

QString erp_sheet_report(const OrderSession& order) {
    const QString format = order[v_typsl].trimmed();
    if (format == "2A4")
        return "v_prijferp2";
    if (format == "A5")
        return "v_prijferp5";
    return "v_prijferp";
}

Choices erp_repair_types(OrderSession&) {
    return choices_of(register_repair_types);
}

const ControlIds sale_data = {zakazka::zar_list, zakazka::dat_predaj, zakazka::predajca};

bool erp_repair_type_left(OrderSession& order, bool /*changed*/) {
    const QString type = order.type();
    const bool warranty = type == repair_type::warranty;
    if (warranty || type == repair_type::complaint)
        order.hide({zakazka::cena, zakazka::zaloha});
    else
        order.show({zakazka::cena, zakazka::zaloha});
    // A complaint about a repair leaves the sale data as the order had them.
    if (type != repair_type::complaint)
        order.enable(sale_data, warranty);
    order.show({zakazka::id_garant, zakazka::preppausal}, warranty);
    // The guarantor's rule also sets back what an earlier guarantor left on the form.
    order.check(zakazka::id_garant, true);
    const QString priority = order.get(zakazka::priorita);
    const QString wanted =
        (priority.isEmpty() ? QString("1") : priority.left(1)) + order.priority_digit();
    if (wanted != priority)
        order.put(zakazka::priorita, wanted);
    return true;
}

/// A register's complaint is due 48 hours later, to the second before.
bool erp_complaint_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje())
        return true;
    const DateTime complained = order.get(zakazka::datreklam);
    if (!complained.is_empty() && complained.date() > order.intake_day()) {
        order.dialogs().inform("Dátum reklamácie nemôže byť vyšší ako dátum príjmu do opravy !",
                               "Ravik pre Windows");
        return false;
    }
    order.flags.days = deadline_days;
    if (!complained.is_empty())
        order.put(zakazka::termin, deadline_after(complained));
    order.refresh();
    return true;
}

/// The days that the days field shows for a stored deadline: those that the complaint rule gave it
/// while the deadline is still the complaint's, else the days from the intake.
int days_to_deadline(const OrderSession& order) {
    const DateTime complained = order.get(zakazka::datreklam);
    const DateTime deadline = order.get(zakazka::termin);
    if (!complained.is_empty() && deadline == deadline_after(complained))
        return deadline_days;
    return static_cast<int>(order.intake_day().daysTo(deadline.date()));
}

/// A sale date warns of an ending warranty by the guarantor's routine and by whole years; the
/// order keeps no mark of the second year. An empty one only clears the pending call.
bool erp_sale_date_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje())
        return true;
    const QDate sold = order.get(zakazka::dat_predaj);
    const QDate received = order.intake_day();
    if (sold.isValid() && sold > received) {
        order.dialogs().inform("Dátum predaja nemôže byť vyšší ako dátum príjmu do opravy !",
                               "Ravik");
        return false;
    }
    order.flags.lvolatgar = false;
    if (!sold.isValid())
        return true;
    const QString routine = order.flags.terms.cprgkvyrcis;
    if (order.type() == repair_type::warranty && !routine.isEmpty()) {
        const int answer = order
                               .ask_guarantor({Value(order.get(zakazka::vyr_cislo).trimmed()),
                                               Value(sold), Value("Z"), Value("DATVYR")})
                               .value_or(0);
        if (answer == 2)
            order.dialogs().warn("Zariadenie je mimo záručnej doby !!!", "Kontrola záručnej doby");
        if (answer == 3)
            order.dialogs().warn("Dátum predaja je starší ako dátum výroby !!!",
                                 "Kontrola dátumu predaja");
    }
    const qint64 years = sold.daysTo(received) / 365;
    if (years > 1) {
        order.dialogs().inform("Zariadenie je už zrejme mimo záručnej doby 2 rokov !!!",
                               "Kontrola záručnej doby");
    } else if (years == 1 && order.flags.terms.lk2rokzar) {
        order.dialogs().inform("Zariadenie je už zrejme v 2. roku záručnej doby...",
                               "Kontrola záručnej doby");
        order.flags.lvolatgar = true;
    }
    warn_of_repeated_repair(order, sold);
    return true;
}

/// The typed days count from the intake, to its midnight.
bool erp_days_left(OrderSession& order, bool /*changed*/) {
    if (order.lciupravuje())
        order.put(zakazka::termin, DateTime(order.intake_day().addDays(order.flags.days)));
    return true;
}

// The register's two numbers, which stand in for the plain form's serial number and IMEI.

bool may_lack_dkp(const OrderSession& order) {
    return order.type() == erp_type::into_operation || order.type() == repair_type::paid;
}

/// The register row that a typed number belongs to; deregistered ones are passed by.
std::optional<Record> registered(OrderSession& order, const Column<QString>& by,
                                 const QString& value) {
    std::optional<Record> found;
    // A lookup that fails only leaves the order as typed.
    const bool looked = quietly(order.context().oapp, [&] {
        found = order.database().select_first(
            part_kasy::table, by.equals_trimmed(value) && part_kasy::datodhlas.is_empty());
    });
    if (!looked)
        order.dialogs().warn("Údaje pokladnice sa nepodarilo vyhľadať.", "Kontrola pokladnice");
    return found;
}

/// A known register brings its customer and its type to a new order.
void fill_from_register(OrderSession& order, const Column<QString>& by, const QString& value) {
    if (!order.lcipridaj || value.trimmed().isEmpty())
        return;
    const auto kasa = registered(order, by, value);
    if (!kasa)
        return;
    order.put({{zakazka::vyr_cislo, kasa->get(part_kasy::vyr_cislo).trimmed()},
               {zakazka::imei, kasa->get(part_kasy::dkp).trimmed()}});
    if (!kasa->empty(part_kasy::partner)) {
        order.write(zakazka::partner, kasa->get(part_kasy::partner));
        order.check(zakazka::partner, true);
    }
    if (!kasa->empty(part_kasy::typ)) {
        order.write(zakazka::typ, kasa->get(part_kasy::typ).trimmed());
        order.check(zakazka::typ, true);
    }
}

/// A new register's serial number is typed without the separators of its label.
void clean_serial_number(OrderSession& order) {
    QString serial = order.get(zakazka::vyr_cislo).trimmed();
    serial.remove(QRegularExpression("[,;/*]"));
    if (serial != order.get(zakazka::vyr_cislo))
        order.put(zakazka::vyr_cislo, serial);
}

bool register_serial_left(OrderSession& order, bool changed) {
    if (!order.lciupravuje())
        return true;
    if (order.lcipridaj)
        clean_serial_number(order);
    if (order.get(zakazka::vyr_cislo).trimmed().isEmpty()) {
        order.dialogs().stop("Výrobné číslo zariadenia musí byť zadané !",
                             "Kontrola výrobného čísla");
        return false;
    }
    if (changed)
        fill_from_register(order, part_kasy::vyr_cislo, order.get(zakazka::vyr_cislo));
    return true;
}

/// The register's tax code as its field's mask takes it: up to 17 of the digits 0 to 9, so that
/// its register row holds it whole and a later lookup finds it.
constexpr int dkp_digits = 17;
constexpr auto dkp_form_message = "DKP pokladnice má najviac 17 číslic 0 až 9.";

bool is_dkp_typed_well(const QString& dkp) {
    return dkp.size() <= dkp_digits &&
           std::ranges::all_of(dkp, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// A DKP that came by the scanner or a copy and not through its field is checked again.
bool has_dkp_typed_well(OrderSession& order) {
    if (is_dkp_typed_well(order.get(zakazka::imei).trimmed()))
        return true;
    order.dialogs().stop(dkp_form_message, "Kontrola DKP");
    order.host().focus(zakazka::imei.name());
    return false;
}

bool dkp_left(OrderSession& order, bool changed) {
    if (!order.lciupravuje())
        return true;
    const QString dkp = order.get(zakazka::imei).trimmed();
    if (dkp.isEmpty() && !may_lack_dkp(order)) {
        order.dialogs().stop("DKP fiškálnej pokladnice musí byť zadané !", "Kontrola DKP");
        return false;
    }
    if (!is_dkp_typed_well(dkp)) {
        order.dialogs().stop(dkp_form_message, "Kontrola DKP");
        return false;
    }
    if (changed)
        fill_from_register(order, part_kasy::dkp, dkp);
    return true;
}

/// The register's own data can be shown once its DKP is known.
void offer_register_detail(OrderSession& order) {
    order.enable({cmdkasadet}, !order.get(zakazka::imei).trimmed().isEmpty());
}

// The device type's documents, each under the shop's common location.

struct TypeLink {
    ControlId label;
    const Column<QString>* document;
};

const TypeLink type_links[] = {{lblcennd, &v_typy::cenniknd},
                               {lblzoznd, &v_typy::cdmanual},
                               {lblservman, &v_typy::servmanual},
                               {lbluserman, &v_typy::usermanual}};

std::optional<Record> current_type(OrderSession& order) {
    const QString typ = order.get(zakazka::typ).trimmed();
    if (typ.isEmpty())
        return {};
    return order.database().select_first(v_typy::table, v_typy::typ.equals_trimmed(typ));
}

void offer_type_links(OrderSession& order) {
    const std::optional<Record> type = current_type(order);
    for (const TypeLink& link : type_links)
        order.enable({link.label}, type && !type->get(*link.document).trimmed().isEmpty());
}

OrderAction opening_document(const Column<QString>& document) {
    return [&document](OrderSession& order) {
        const std::optional<Record> type = current_type(order);
        const QString name = type ? type->get(document).trimmed() : QString();
        if (!name.isEmpty())
            order.host().run("shellexec", {QString(order[v_linkep]) + name});
    };
}

// The modes.

void name_register_fields(OrderSession& order) {
    order.set_caption(zakazka::imei, "KP");
    order.set_caption(zakazka::vymkod, "č. nalepenej plomby");
    order.set_caption(zakazka::typopravy, "Typ servisnej činnosti ");
    order.set_caption(zakazka::datreklam, "dátum a čas reklam.");
    order.set_caption(zakazka::zakazka, "Číslo");
    order.set_caption(zakazka::datum, "zo dňa");
    order.set_tooltip(cmdimport, "Import z diskety");
    order.is_wide = true;
}

/// A new register order is a maintenance received now, due 48 hours after its complaint.
void start_register_intake(OrderSession& order) {
    const DateTime now = order.context().clock.now();
    order.put({{zakazka::lfiserp, true},
               {zakazka::typopravy, QString(erp_type::maintenance)},
               {zakazka::datreklam, now}});
    order.disable({zakazka::vymkod});
    order.check(zakazka::datreklam);
    order.check(zakazka::typopravy);
}

/// A copy is a paid repair, due as the shop's own term says.
void start_register_copy(OrderSession& order) {
    order.flags.days = order[v_termin];
    order.put({{zakazka::typopravy, QString(repair_type::paid)},
               {zakazka::datreklam, DateTime(order.intake_day())},
               {zakazka::termin, DateTime(order.intake_day().addDays(order.flags.days))}});
    order.disable({zakazka::vymkod});
    order.check(zakazka::typopravy);
}

// The save.

/// The first order of a DKP registers the register, at once and outside the order's own
/// transaction, so that it stays when the order's save then fails. The insert itself asks whether
/// the DKP is there, so that no second row comes of a lookup that failed.
void register_cash_register(OrderSession& order) {
    if (!order.lcipridaj)
        return;
    const QString dkp = order.get(zakazka::imei).trimmed();
    if (dkp.isEmpty())
        return;
    const Record row{{part_kasy::dkp, dkp},
                     {part_kasy::vyr_cislo, order.get(zakazka::vyr_cislo).trimmed()},
                     {part_kasy::typ, order.get(zakazka::typ).trimmed()},
                     {part_kasy::partner, order.get(zakazka::partner)}};
    // A lookup that fails adds nothing; the order is saved all the same.
    quietly(order.context().oapp, [&] {
        Database& database = order.database();
        if (!database.exists(part_kasy::table, part_kasy::dkp.equals_trimmed(dkp)))
            database.insert(part_kasy::table, row);
    });
}

/// Only a warranty repair bills the guarantor, whatever the shop's way of billing warranties.
void bill_register_warranty(OrderSession& order) {
    order.flags.nmzdaprij = order.flags.nmzdavydaj = 0;
    if (order.type() == repair_type::warranty)
        garanthlas(order);
}

void add_automatic_work_line(OrderSession& order) {
    const QString type = order.type();
    if (type == erp_type::maintenance)
        add_priced_work_line(order, order[v_erppu]);
    else if (type == erp_type::into_operation)
        add_priced_work_line(order, order[v_erpup]);
    else if (type == erp_type::out_of_operation)
        add_priced_work_line(order, order[v_erpvp]);
}

bool needs_price(const OrderSession& order) {
    return order.type() != repair_type::complaint;
}

bool needs_sale_data(const OrderSession& order) {
    return order.type() == repair_type::warranty;
}

OrderCondition with_letter(char letter, OrderCondition applies) {
    return [=](const OrderSession& order) {
        return order[v_povpol].contains(QLatin1Char(letter)) && (!applies || applies(order));
    };
}

std::vector<Mandatory> erp_mandatory() {
    const OrderCondition device = &OrderSession::has_device;
    return {
        mandatory_item("kategória", {zakazka::garkat}),
        mandatory_item("dátum predaja", {zakazka::dat_predaj}, needs_sale_data),
        mandatory_item("zár. list", {zakazka::zar_list}, needs_sale_data),
        mandatory_item("predajca", {zakazka::predajca}, needs_sale_data),
        mandatory_item("cena", {zakazka::cena},
                       [](auto& order) {
                           return needs_price(order) && order.type() != repair_type::warranty;
                       }),
        mandatory_item("doprava", {zakazka::doprprij, zakazka::doprvyd}),
        mandatory_item("technik", {zakazka::id_technik}, [](auto& order) { return order[v_ptpp]; }),
        mandatory_item("výrobné číslo", {zakazka::vyr_cislo}, device),
        mandatory_item("DKP", {zakazka::imei},
                       [](auto& order) {
                           return order.has_device() && order.type() != erp_type::into_operation;
                       }),
        mandatory_item("príslušenstvo", {zakazka::prislus}, with_letter('P', device)),
        mandatory_item("st.-príjem", {zakazka::prij_stav}, with_letter('S', device)),
        mandatory_item("vyj. tech", {zakazka::vyjadrenie}, with_letter('V', device)),
        mandatory_item("popis", {zakazka::popis},
                       [](auto& order) {
                           const QString type = order.type();
                           return order.has_device() && type != erp_type::into_operation &&
                                  type != erp_type::out_of_operation;
                       }),
        mandatory_item("firma", {zakazka::firma, zakazka::adresa}),
        mandatory_item("meno", {zakazka::meno}, with_letter('M', {})),
        mandatory_item("tel.", {zakazka::telefon}, with_letter('T', {})),
        mandatory_item("fax", {zakazka::telefax}, with_letter('F', {})),
        mandatory_item("PSČ", {zakazka::psc, zakazka::mesto}),
    };
}

/// What the plain form has and this one leaves out: the maker's warranty and portals, the centres,
/// the signature and the logistics.
ControlIds left_out_controls() {
    using namespace zakazka;
    return {typzaropr,   cboservis, dat_repo,   chksendmail, cmdsign,    cmdiris,  iris,
            cmdzaloha,   cmdeacem,  cmdexplog,  cmdpdt,      cmdtxtgspn, cmdiqc,   cmdoqc,
            cmdsamshist, cmdlabels, cmdstav,    loc_id,      cmdlochist, cmdpohyb, cmdmapa,
            cmdineinf,   dat_visit, casvytvor,  vytvoril,    kod_hl,     vynkod,   edtvynkod,
            vymtyp,      hz0,       status_gar, firstch,     lastch,     lnodokl,  zar2r,
            nstzak,      stred_hl,  engcode,    potvobj,     txtservm};
}

ControlIds erp_left_out() {
    ControlIds ids = left_out_controls();
    std::ranges::copy(logistics_controls(), std::back_inserter(ids));
    return ids;
}

/// "COM1" to "COM9" in `v_scport` names the scanner's port; anything else leaves it be.
QString register_scanner_port(const OrderSession& order) {
    const QString setting = order[v_scport].trimmed().toUpper();
    if (setting.size() != 4 || !setting.startsWith("COM") || setting[3] < '1' || setting[3] > '9')
        return {};
    return setting + ':';
}

/// A code goes into the serial number while a new order waits for it, and otherwise finds the
/// order of that number.
void register_code_scanned(OrderSession& order, const QString& code) {
    if (code.trimmed().isEmpty())
        return;
    if (order.lciupravuje() && order.control(zakazka::vyr_cislo).enabled) {
        order.enter(zakazka::vyr_cislo, code);
        return;
    }
    order.searched_number = code.trimmed();
    order.press(cmdhlzak);
}

// The row of order actions. Each enabled button does what the item of the same action in the menu
// "Zákazka" does, and is offered as that item is: not while the order is typed, and not where the
// item is disabled or does not concern the order.

struct RowAction {
    ActionButton button;
    QString menu_item;  ///< Empty for a button that stays disabled.
};

const RowAction row_actions[] = {
    {{cmdvstcena, "Zmena typu opravy", {}}, "Zmena typu opravy"},
    {{cmdprerodp, "Zmena technika", {}}, "Zmena technika"},
    {{cmdvydajopr, "Výdaj opravy", {}}, {}},
    {{cmdukonopr, "Ukončenie opravy", {}}, "Ukončenie opravy"},
    {{cmdimportsl, "Import", "Import SL"}, {}},
    {{cmdoznam, "Oznam  zákazníkovi", {}}, {}},
    {{cmdzmcena, "Zmena ceny", {}}, "Zmena ceny opravy"},
    {{cmdpotvcena, "Potvrdenie ceny", {}}, "Potvrdenie vyjadrenia zákazníka"},
    {{cmdexpextserv, "Expedícia ext. servis", {}}, "Expedícia do ext. servisu"},
    {{cmdprijextserv, "Príjem ext. servis", {}}, "Príjem z ext. servisu"},
};

const MenuRow* menu_item(const OrderSession& order, const QString& text) {
    for (const MenuRow& row : order.profile().menu)
        if (row.text == text)
            return &row;
    return nullptr;
}

bool is_offered(const OrderSession& order, const MenuRow* row) {
    return row && (!order.lciupravuje() || row->while_editing) &&
           (!row->exists || row->exists(order)) && !(row->is_disabled && row->is_disabled(order));
}

void offer_action_row(OrderSession& order) {
    for (const RowAction& action : row_actions)
        if (!action.menu_item.isEmpty())
            order.enable({action.button.id}, is_offered(order, menu_item(order, action.menu_item)));
}

void add_action_row(OrderProfile& profile) {
    for (const RowAction& action : row_actions) {
        const bool has_item = std::ranges::any_of(
            profile.menu, [&](const MenuRow& row) { return row.text == action.menu_item; });
        if (!action.menu_item.isEmpty() && !has_item)
            continue;
        profile.action_row.push_back(action.button);
        if (action.menu_item.isEmpty()) {
            profile.disabled.push_back(action.button.id);
            continue;
        }
        profile.actions[action.button.id] = [text = action.menu_item](OrderSession& order) {
            const MenuRow* row = menu_item(order, text);
            if (is_offered(order, row))
                row->action(order);
        };
    }
    profile.on_display.append(STEP(offer_action_row));
    // The row's import is never enabled; it would import as the form's own button does.
    profile.actions[cmdimportsl] = profile.actions[cmdimport];
}

/// The form's own import button reads an order from a diskette into the new one, as it stands.
void import_from_diskette(OrderSession& order) {
    if (order.lcipridaj)
        order.host().run("v_zakimp");
}

std::vector<MenuRow> erp_menu(std::vector<MenuRow> rows) {
    const QStringList dropped = {"Zmena typu záručnej opravy", "Doplnenie informácií do zákazky",
                                 "Hodnotenie zákazníka"};
    std::erase_if(rows, [&](const MenuRow& row) { return dropped.contains(row.text); });
    for (MenuRow& row : rows) {
        if (row.text == "Ukončenie opravy")
            row.action = [](OrderSession& order) { open_order_dialog(order, "v_oprukerp"); };
        // This form has no portal of the guarantor to ask, so only a warranty repair asks the
        // guarantor, whatever portal the guarantor has.
        if (row.text == "Žiadosť o vyjadrenie garanta")
            row.action = [](OrderSession& order) { open_order_dialog(order, "v_oprvyjgz"); };
        if (row.text == "Žiadosť o vyjadrenie garanta" ||
            row.text == "Potvrdenie vyjadrenia garanta")
            row.exists = [exists = row.exists](const OrderSession& order) {
                return order.type() == repair_type::warranty && (!exists || exists(order));
            };
    }
    return rows;
}

/// What the register's fields offer and take.
void add_register_rules(OrderProfile& profile) {
    profile.lists[zakazka::typopravy] = erp_repair_types;
    profile.rules[zakazka::typopravy] = erp_repair_type_left;
    profile.rules[zakazka::datreklam] = erp_complaint_left;
    profile.rules[txtdni] = erp_days_left;
    profile.rules[zakazka::dat_predaj] = erp_sale_date_left;
    profile.days_to_deadline = days_to_deadline;
    profile.lists[zakazka::stav] = [](OrderSession&) { return choices_of(order_states); };
    profile.lists[zakazka::id_technik] = [](OrderSession& order) {
        return technicians_offered(order, {});
    };
    profile.sheet_names_guarantor = [](const Row& order) {
        return order.get(zakazka::typopravy) == repair_type::warranty;
    };
    profile.rules[zakazka::vyr_cislo] = register_serial_left;
    profile.rules[zakazka::imei] = dkp_left;
    profile.masks[zakazka::imei] = QString(dkp_digits, u'9');
    profile.rules.erase(zakazka::vyrobca);
}

/// The register's buttons, menu, scanner and links to its documents.
void add_register_actions(OrderProfile& profile) {
    profile.menu = erp_menu(std::move(profile.menu));
    profile.scanner_port = register_scanner_port;
    profile.actions[cmdkasadet] = [](OrderSession& order) {
        order.host().run("v_kasadet", {order.get(zakazka::imei).trimmed()});
    };
    // A blocked order's lines may not change.
    profile.actions[cmdprace] = [listing = profile.actions[cmdprace]](OrderSession& order) {
        if (order.get(zakazka::blok)) {
            order.dialogs().warn(
                "Táto oprava je blokovaná a nie je možné v nej uskutočňovať žiadne zmeny !",
                "Blokovanie opravy");
            return;
        }
        listing(order);
    };
    profile.ean_assign = register_code_scanned;
    add_action_row(profile);
    profile.actions[cmdimport] = import_from_diskette;

    profile.on_start.append(STEP(name_register_fields));
    profile.on_display.append(STEP(offer_register_detail));
    profile.on_display.append(STEP(offer_type_links));
    for (const TypeLink& link : type_links)
        profile.actions[link.label] = opening_document(*link.document);
}

/// The steps of the plain form that the register's intake and save do otherwise.
void change_register_steps(OrderProfile& profile) {
    profile.on_add.remove("date_complaint_if_wanted");
    profile.on_add.remove("preset_centre");
    profile.on_add.insert_after("start_intake", STEP(start_register_intake));
    profile.on_copy.replace("date_complaint", STEP(start_register_copy));

    profile.mandatory = erp_mandatory();
    profile.gates.remove("has_qr_label");
    profile.gates.insert_after("has_mandatory_items", STEP(has_dkp_typed_well));
    profile.before_storing.remove("note_warranty_progress");
    profile.before_storing.append(STEP(register_cash_register));
    profile.storing_new.replace("bill_warranty", STEP(bill_register_warranty));
    profile.storing_new.remove("unplace_announced_device");
    profile.storing_new.replace("add_transport_line", STEP(add_transport_line_by_beginning));
    profile.storing_new.insert_after("bill_register_warranty", STEP(add_automatic_work_line));
    profile.after_commit.remove("close_request");
    profile.after_commit.remove("accept_claim");
    profile.after_commit.remove("take_signature");
    profile.after_commit.remove("mail_sheet");
}

}  // namespace

OrderProfile erp_profile() {
    OrderProfile profile = plain_profile();
    profile.caption = "Servisný list - fiskálna pokladnica";
    // Its sheets are a group of their own, which the plain form does not offer.
    profile.creports = "F";
    profile.csignident.clear();
    profile.creport = erp_sheet_report;
    profile.contract_texts = {{"ptextzmluvy", "erpzmluva.txt"}, {"pztextzmluvy", "erpzmluva.txt"}};
    profile.is_warranty = [](const QString& type) { return type == repair_type::warranty; };
    profile.keeps_time_of_day = true;
    profile.device_types = v_typy::lfiserp == true;
    {
        using namespace zakazka;
        // A copy takes no text over, draws a web code of its own, and gets the seal of its visit.
        profile.not_copied =
            names_of({doprprij, doprvyd, doprprcena, termin,    dat_predaj, datreklam,  dat_repo,
                      dat_ukon, dat_hz,  ukoncenie,  id_techuk, id_techozn, id_techvyd, cena,
                      koncena,  firstch, lastch,     cdokladu,  zaloha,     activity,   kod_www,
                      vymkod,   popis,   popisoprav, prislus,   prij_stav,  vyjadrenie});
    }
    profile.left_out = erp_left_out();
    add_register_rules(profile);
    add_register_actions(profile);
    change_register_steps(profile);
    return profile;
}

OrderProfile profile_of_order(const Row& order, const Settings& settings) {
    return order.get_or(zakazka::lfiserp, false) ? erp_profile() : new_order_profile(settings);
}

}  // namespace ravik
