// What a scanned code does on the logistics form. While an order is entered or edited, a QR label
// gives it its web code and a plain code goes into the focused field. While orders are only shown,
// a command sheet drives the location panel, and any other code finds the order that carries it.
//
// A scanned text is data: it reaches the database only as a bound value.

#include "forms/logistics.h"
#include "forms/order_session.h"
#include "frame/error_handling.h"
#include "schema/order_sides.h"
#include "schema/service_staff.h"

#include <chrono>

namespace ravik {
namespace {

/// What precedes the web code on an order's QR label.
constexpr auto qr_marker = "?id_www=";
/// A web code marked so was printed by us: its label's source is "E".
constexpr auto printed_mark = "_et";
constexpr auto printed_label = "E";
constexpr auto command_mark = "CMD_";

struct Scanned {
    QString code;
    bool is_label = false;
    QString source;  ///< Of a label: "E" printed, "D" any other.
};

Scanned classify(const QString& text) {
    const qsizetype marker = text.indexOf(qr_marker);
    if (marker < 0)
        return {text.trimmed()};
    QString code = text.mid(marker + QString(qr_marker).size()).trimmed();
    const bool printed = code.contains(printed_mark);
    code.remove(printed_mark);
    return {code, true, printed ? printed_label : "D"};
}

// The command sheets.

/// Only to a place that the list of locations offers; a sheet of another shop, or of a centre or
/// technician that is no more, moves nothing.
void put_current_location(OrderSession& order, const QString& location) {
    order.fill(zakazka::loc_id);
    const Choices offered = order.control(zakazka::loc_id).choices.value_or(Choices{});
    const bool exists = std::ranges::any_of(offered, [&](const Choice& choice) {
        return choice.code.text().trimmed() == location.trimmed();
    });
    if (!exists) {
        order.dialogs().warn("Umiestnenie " + location.trimmed() + " neexistuje.", "Umiestnenie");
        return;
    }
    put_location(order, {{zakazka::loc_id, location}});
}

void clear_transfer(OrderSession& order) {
    put_location(order, {{zakazka::loc_tmp, QString(" ")}, {zakazka::roz_tmp, QString(" ")}});
    order.hide({zakazka::roz_tmp});
}

/// To the bench of the technician chosen in the order.
void to_chosen_technician(OrderSession& order, const QString&) {
    const QString id = order.get(zakazka::id_technik).trimmed();
    if (id.isEmpty()) {
        order.dialogs().warn("Zákazka nemá prideleného technika.", "Umiestnenie");
        return;
    }
    const auto technician =
        order.database().select_first(v_technik::table, v_technik::id_technik.equals_trimmed(id));
    const QString centre = technician ? technician->get(v_technik::stredisko).trimmed()
                                      : order.get(zakazka::stredisko).trimmed();
    put_current_location(order, centre + "_T_" + id);
}

void to_transfer_target(OrderSession& order, const QString& argument) {
    put_location(order, {{zakazka::loc_tmp, argument}});
    order.check(zakazka::loc_tmp, true);
    order.lintprevoz = true;
}

/// Only a way of transport that the order's list offers; a sheet of another shop's carrier, or a
/// cut one, changes nothing.
bool is_offered_transport(OrderSession& order, const QString& transport) {
    order.fill(zakazka::doprvyd);
    const Choices offered = order.control(zakazka::doprvyd).choices.value_or(Choices{});
    const bool exists = !transport.isEmpty() && std::ranges::any_of(offered, [&](const Choice& c) {
        return c.code.text().trimmed() == transport;
    });
    if (!exists)
        order.dialogs().warn(transport.isEmpty() ? QString("Sken neuvádza spôsob dopravy.")
                                                 : "Spôsob dopravy " + transport + " neexistuje.",
                             "Doprava");
    return exists;
}

/// Off the shelves; "CMD_SKL_O" with a carrier's code after it hands the device to that carrier.
void out_of_store(OrderSession& order, const QString& text) {
    const bool to_carrier = !text.startsWith("CMD_SKL_OUT");
    const QString carrier = text.mid(9).trimmed();
    if (to_carrier && !is_offered_transport(order, carrier))
        return;
    put_current_location(order, QString(" "));
    clear_transfer(order);
    if (to_carrier)
        put_location(order, {{zakazka::doprvyd, carrier}});
}

void by_transport(OrderSession& order, const QString& argument) {
    if (!is_offered_transport(order, argument.trimmed()))
        return;
    put_location(order, {{zakazka::doprvyd, argument}});
    if (const QString shelf = issue_shelf(order, argument); !shelf.isEmpty())
        put_current_location(order, shelf);
}

struct Command {
    const char* prefix;
    const char* unless;  ///< A text that holds this is not the command.
    bool takes_whole_text;
    void (*run)(OrderSession& order, const QString& argument_or_text);
};

/// Tried in this order; the first whose prefix the text begins with runs.
constexpr Command commands[] = {
    {"CMD_CMD_SAVE", nullptr, false,
     [](OrderSession& order, const QString&) { save_location_panel(order, true); }},
    {"CMD_CMD_CANCEL", nullptr, false,
     [](OrderSession& order, const QString&) { cancel_location_panel(order); }},
    {"CMD_CMD_NOTRANS", nullptr, false,
     [](OrderSession& order, const QString&) { clear_transfer(order); }},
    {"CMD_CMD_TECH", nullptr, false, to_chosen_technician},
    {"CMD_TMP", "NOTRANS", false, to_transfer_target},
    {"CMD_TMP_NOTRANS", nullptr, false,
     [](OrderSession& order, const QString&) { clear_transfer(order); }},
    {"CMD_SKL_O", nullptr, true, out_of_store},
    {"CMD_LIN", nullptr, false, by_transport},
    {"CMD_TEC", nullptr, false, put_current_location},
    {"CMD_AUT", nullptr, false, put_current_location},
    {"CMD_LOC", nullptr, false, put_current_location},
};

void run_command_sheet(OrderSession& order, const QString& text) {
    if (!order.is_location_panel_open && !text.contains("CMD_CMD_SAVE"))
        open_location_panel(order);
    if (!order.is_location_panel_open) {
        // With the panel closed, the sheet only says that the device waits on the issue shelf;
        // the order's next save stores it.
        const QString shelf = issue_shelf(order, order.get(zakazka::doprvyd));
        if (text.startsWith("CMD_CMD_SAVE") && !shelf.isEmpty()) {
            put_current_location(order, shelf);
            order.refresh();
        }
        return;
    }
    const auto command = std::ranges::find_if(commands, [&](const Command& one) {
        return text.startsWith(one.prefix) && !(one.unless && text.contains(one.unless));
    });
    if (command != std::end(commands))
        command->run(order, command->takes_whole_text ? text : text.mid(8).trimmed());
    if (order[v_qrasa] && order.is_location_panel_open)
        save_location_panel(order, true);
    order.refresh();
}

// Finding an order by its label.

/// Read from the server's clock, so that the stations' scans line up.
void log_scan(OrderSession& order) {
    Database& database = order.database();
    quietly(order.context().oapp, [&] {
        database.insert(zakazka_loclog::table, {{zakazka_loclog::zakazka, order.number()},
                                                {zakazka_loclog::datcas, database.server_time()},
                                                {zakazka_loclog::username, order.login()},
                                                {zakazka_loclog::zdroj, QString(printed_label)}});
    });
}

/// The order is shown whatever the form's filter, and an order that a server's other stations
/// stored since the form read its rows is read again.
bool show_scanned_order(OrderSession& order, const QString& number) {
    if (order.find(number))
        return true;
    order.row().set_filter({});
    if (order.find(number))
        return true;
    if (!order.database().is_server())
        return false;
    order.dialogs().notice("Aktualizácia...");
    order.row().refresh();
    const bool is_found = order.find(number);
    order.dialogs().notice({});
    return is_found;
}

void find_by_label(OrderSession& order, const Scanned& scanned) {
    const auto found = order.database().select_first(zakazka::table,
                                                     zakazka::kod_www.equals_trimmed(scanned.code));
    if (!found || !show_scanned_order(order, found->get(zakazka::zakazka).trimmed())) {
        order.dialogs().show(
            {.text = "Číslo servisného listu neexistuje (kód '" + scanned.code + "'...",
             .timeout = std::chrono::seconds(3)});
        return;
    }
    // Only this very scan of a printed label counts, never an earlier one.
    if (order[v_qrwsc] && scanned.is_label && scanned.source == printed_label &&
        order.database().is_server())
        log_scan(order);
    order.refresh();
}

}  // namespace

void add_scanner_commands(OrderProfile& profile) {
    profile.ean_assign = [plain = profile.ean_assign](OrderSession& order, const QString& text) {
        const Scanned scanned = classify(text);
        // A label without its web code is no code at all.
        if (scanned.code.isEmpty())
            return;
        if (order.lciupravuje()) {
            if (plain)
                plain(order, scanned.is_label ? qr_marker + scanned.code : scanned.code);
            return;
        }
        if (text.contains(command_mark))
            run_command_sheet(order, text.trimmed());
        else
            find_by_label(order, scanned);
    };
    // Without labels and command sheets no order could be scanned, so the shop prints its own.
    profile.menu.push_back({});
    // An order being typed waits for its label, so the labels are printed while it is typed too.
    profile.menu.push_back({.text = "Tlač QR štítkov",
                            .action = [](OrderSession& order) { order.host().run("v_qrstitky"); },
                            .while_editing = true});
    profile.menu.push_back({.text = "Tlač príkazov snímača",
                            .action = [](OrderSession& order) { order.host().run("v_qrprikazy"); },
                            .while_editing = true});
}

}  // namespace ravik
