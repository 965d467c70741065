// Where an order's device is: the location panel, which moves a stored order at once, its lists,
// and the log of the moves that the panel and the order's own save write.

#include "forms/logistics.h"
#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "schema/order_sides.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

using namespace control;

/// What the panel changes; they are enabled only while it is open or the order is edited.
const ControlIds panel_fields = {zakazka::loc_id, zakazka::loc_tmp, zakazka::roz_tmp,
                                 zakazka::doprvyd, cborozvoz};

bool is_driver_location(const QString& location) {
    return location.contains("_A_");
}

void append_log_row(OrderSession& order, const QString& location, const QString& old) {
    order.database().insert(zakazka_loclog::table,
                            {{zakazka_loclog::zakazka, order.number()},
                             {zakazka_loclog::datcas, order.context().clock.now()},
                             {zakazka_loclog::loc_id, location},
                             {zakazka_loclog::loc_id_old, old},
                             {zakazka_loclog::username, order.login()}});
}

void show_panel(OrderSession& order, bool open) {
    order.is_location_panel_open = open;
    order.enable({cmdlocsave, cmdloccancel, cboprijat}, open);
    order.show({cboprijat}, open);
    if (!order.lciupravuje())
        order.enable(panel_fields, open);
}

void close_panel(OrderSession& order) {
    order.received_to.clear();
    order.lintprevoz = false;
    show_panel(order, false);
}

// The lists.

Choices shelves_received_to(OrderSession& order) {
    Choices choices;
    for (const Record& centre : order.database().select(v_servs::table)) {
        if (!centre.get(v_servs::lservis))
            continue;
        const QString code = centre.get(v_servs::kod_serv).trimmed();
        choices.push_back({"Sklad - k osobnímu odběru", code + "_S_VO"});
        choices.push_back({"Sklad - výdej k přepravě", code + "_S_VP"});
        choices.push_back({"Sklad - navrátit výrobci", code + "_S_NV"});
    }
    choices.push_back({"Mimo servisu", QString(" ")});  // As the location's list says it.
    return choices;
}

Choices transfer_targets(OrderSession& order) {
    Choices choices{{"Není", QString(" ")}};
    for (const Record& service : order.database().select(v_servisy::table)) {
        if (!service.get(v_servisy::rozvoz).trimmed().isEmpty())
            choices.push_back({"Převoz - " + service.get(v_servisy::servis).trimmed(),
                               service.get(v_servisy::id_servis).trimmed()});
    }
    return choices;
}

/// A retired route line is offered no more, except to the order that has it.
Choices route_lines(OrderSession& order) {
    const Column<bool> retired{"nepouzivat", types::logical};
    const bool has_value = !order.get(zakazka::roz_tmp).trimmed().isEmpty();
    Choices choices{{"Není", QString(" ")}};
    for (const Record& line : order.database().select(skl_rozv::table)) {
        if (!has_value && line.get_or(retired, false))
            continue;
        const QString code = line.get(skl_rozv::rozvoz);
        choices.push_back({code + " " + line.get(skl_rozv::nazov), code});
    }
    return choices;
}

// The rules.

/// A transfer target proposes its service's route line; none takes the line away.
bool transfer_target_left(OrderSession& order, bool /*changed*/) {
    const QString target = order.get(zakazka::loc_tmp).trimmed();
    order.show({zakazka::roz_tmp}, !target.isEmpty());
    if (target.isEmpty()) {
        put_location(order, {{zakazka::roz_tmp, QString(" ")}});
        return true;
    }
    const auto service = order.database().select_first(v_servisy::table,
                                                       v_servisy::id_servis.equals_trimmed(target));
    if (service)
        put_location(order, {{zakazka::roz_tmp, service->get(v_servisy::rozvoz)}});
    order.fill(zakazka::roz_tmp);
    return true;
}

bool panel_switched(OrderSession& order, bool /*changed*/) {
    if (order.is_location_panel_open) {
        order.is_location_panel_open = false;
        open_location_panel(order);
    } else {
        cancel_location_panel(order);
    }
    return true;
}

/// The panel's own values go into the row while the order is only shown.
Binding panel_binding(const ColumnInfo& column) {
    return {[column](const OrderSession& order) { return order.row().value(column); },
            [column](OrderSession& order, const Value& value) {
                put_location(order, {Cell(column.name(), value)});
            }};
}

// The events.

/// The route line is shown exactly when a transfer target is set.
void show_route_line(OrderSession& order) {
    order.show({zakazka::roz_tmp}, !order.get(zakazka::loc_tmp).trimmed().isEmpty());
    order.show({cboprijat}, order.is_location_panel_open);
    if (!order.lciupravuje())
        order.enable(panel_fields, order.is_location_panel_open);
    order.enable({cmdlocsave, cmdloccancel, cboprijat}, order.is_location_panel_open);
}

/// Another order, or the start of an edit: what the panel held for the last one is dropped.
void forget_panel(OrderSession& order) {
    if (order.is_location_panel_open && !order.lciupravuje())
        order.row().revert();
    close_panel(order);
}

// The save of the order, in its transaction.

void log_new_location(OrderSession& order) {
    append_log_row(order, order.get(zakazka::loc_id), {});
}

void log_changed_location(OrderSession& order) {
    const QString old = stored_location(order);
    const QString location = order.get(zakazka::loc_id);
    if (location.trimmed() != old)
        append_log_row(order, location, old);
}

}  // namespace

void put_location(OrderSession& order, const Record& values) {
    if (order.lciupravuje())
        return order.put(values);
    if (!order.row().at_end() && !order.is_read_only())
        order.row().set(values);
}

QString stored_location(const OrderSession& order) {
    if (order.number().isEmpty())
        return {};
    const auto stored = order.database().select_first(
        zakazka::table, zakazka::zakazka.equals_trimmed(order.number()));
    return stored ? stored->get(zakazka::loc_id).trimmed() : QString();
}

QString issue_shelf(const OrderSession& order, const QString& transport) {
    const QString home = order[v_cservst].trimmed();
    if (home.isEmpty())
        return {};
    return home + (transport.startsWith('O') ? "_S_VO" : "_S_VP");
}

void open_location_panel(OrderSession& order) {
    if (order.is_location_panel_open || order.lciupravuje() || order.row().at_end() ||
        order.is_read_only())
        return;
    order.fill(cboprijat);
    order.received_to.clear();
    if (order.get(zakazka::doprvyd).startsWith('O'))
        order.received_to = issue_shelf(order, order.get(zakazka::doprvyd));
    show_panel(order, true);
    order.refresh();
}

bool save_location_panel(OrderSession& order, bool by_scanner) {
    if (!order.is_location_panel_open)
        return false;
    // Reading the stored location can fail as well as storing; either keeps the panel open.
    try {
        const QString old = stored_location(order);
        QString location = order.get(zakazka::loc_id).trimmed();
        // A device that leaves the driver's van ends its transfer, unless the transfer was just
        // scanned.
        if (!order.lintprevoz && location != old && is_driver_location(old) &&
            !is_driver_location(location))
            put_location(order, {{zakazka::loc_tmp, QString(" ")}});
        if (!by_scanner && !order.received_to.isEmpty()) {
            location = order.received_to.trimmed();
            put_location(order, {{zakazka::loc_id, order.received_to}});
        }
        Transaction storing{order.context().workspace};
        if (location != old)
            append_log_row(order, location.isEmpty() ? QString(" ") : location, old);
        order.row().commit_row(OnConflict::Overwrite);
        storing.commit();
    } catch (const Error& error) {
        order.dialogs().stop("Umiestnenie zariadenia sa nepodarilo uložiť.\r\r" + error.text(),
                             "Umiestnenie");
        order.refresh();
        return false;
    }
    close_panel(order);
    order.refresh();
    return true;
}

void cancel_location_panel(OrderSession& order) {
    if (!order.lciupravuje() && !order.row().at_end())
        order.row().revert_row();
    close_panel(order);
    order.refresh();
}

void add_device_locations(OrderProfile& profile) {
    profile.lists[cboprijat] = shelves_received_to;
    profile.lists[zakazka::loc_tmp] = transfer_targets;
    profile.lists[zakazka::roz_tmp] = route_lines;
    profile.bindings[cboprijat] = {
        [](const OrderSession& order) { return Value(order.received_to); },
        [](OrderSession& order, const Value& value) { order.received_to = value.as<QString>(); }};
    for (const ColumnInfo& column :
         {zakazka::loc_id, zakazka::loc_tmp, zakazka::roz_tmp, zakazka::doprvyd})
        profile.bindings[column] = panel_binding(column);
    // The planning area's delivery list shows the same issue transport.
    profile.bindings[cborozvoz] = panel_binding(zakazka::doprvyd);
    profile.rules[zakazka::loc_tmp] = transfer_target_left;
    profile.rules[chkuprloc] = panel_switched;
    profile.actions[cmdlocsave] = [](OrderSession& order) { save_location_panel(order, false); };
    profile.actions[cmdloccancel] = cancel_location_panel;
    profile.hidden.push_back(cboprijat);

    profile.on_current.append(STEP(forget_panel));
    profile.on_edit.append(STEP(forget_panel));
    profile.on_display.append(STEP(show_route_line));
    profile.storing_new.append(STEP(log_new_location));
    profile.storing_changed.append(STEP(log_changed_location));
}

}  // namespace ravik
