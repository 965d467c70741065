/*
 * Connects names to the windows they open, so that callers need only a name and a list of
 * arguments. register_repair_dialogs() fills the openers that work on an open order, and
 * register_repair_forms() those that need just a context. Most openers build a dialog on the
 * stack, run it and answer with an empty value; a few answer with the dialog's result or with
 * whether something was done. Arguments are read by position, and what the first one means differs
 * from window to window.
 */
#include "servis/ui/repair_dialogs.h"

#include "forms/order_dialogs.h"
#include "forms/order_session.h"
#include "forms/portal_module.h"
#include "frame/form_registry.h"
#include "platform/os/process.h"
#include "servis/ui/action_dialog.h"
#include "servis/ui/device_history_dialog.h"
#include "servis/ui/lines_dialog.h"
#include "servis/ui/location_history_dialog.h"
#include "servis/ui/material_overview_dialog.h"
#include "servis/ui/order_import_dialog.h"
#include "servis/ui/order_movement_dialog.h"
#include "servis/ui/portal_dialogs.h"
#include "servis/ui/prepceny_dialog.h"
#include "servis/ui/rozvozy_dialog.h"

#include "servis/ui/status_dialog.h"
#include "servis/ui/supplementary_dialog.h"
#include "servis/ui/vydajsl_dialog.h"
#include "servis/ui/wages_dialog.h"

#include <QUrl>

namespace ravik {
namespace {

// The flag is the second argument; a call with fewer than two arguments gives false.
bool is_editable(const Values& arguments) {
    return arguments.size() > 1 && arguments[1].as<bool>();
}

/// (the order's number or a mode, the key[, device-type mode]); an empty key opens nothing.
Value device_history(const Context& context, const Values& arguments,
                     DeviceHistoryDialog::OpenOrder open_order) {
    // The mode follows from the presence of a third argument, not from its value: passing false as
    // the third one still turns it on. `open_order` is supplied by the caller because an order is
    // opened differently from an order window and from the form registry.
    const QString key = argument_text(arguments, 1).trimmed();
    if (key.isEmpty())
        return {};
    DeviceHistoryDialog dialog(context, key, arguments.size() > 2, std::move(open_order));
    dialog.run();
    return {};
}

/// The opener of a window of the order that answers nothing.
template <class Dialog>
OrderDialogs::Opener shown() {
    // Dialog must be constructible from the order alone. It lives only for the call, and the
    // arguments are ignored.
    return [](OrderSession& order, const Values&) {
        Dialog(order).run();
        return Value();
    };
}

/// The windows that show or change the order's own data.
void add_order_views(OrderDialogs& dialogs) {
    dialogs.add("o_zak", shown<LinesDialog>());
    dialogs.add("o_polobj", shown<MaterialOverviewDialog>());
    dialogs.add("o_zakmzdy", shown<WagesDialog>());
    // Written out instead of using shown() because the caller gets the dialog's `retval`.
    dialogs.add("v_zmstatus", [](OrderSession& order, const Values&) {
        StatusDialog dialog(order);
        dialog.run();
        return Value(dialog.retval);
    });
    dialogs.add("v_lochist", shown<LocationHistoryDialog>());
    dialogs.add("v_techzakakt", shown<OrderMovementDialog>());
    // (the mode, the serial number)
    dialogs.add("v_cierlistdet", [](OrderSession& order, const Values& arguments) {
        BlackListEntryDialog(order.context(), argument_text(arguments, 1)).run();
        return Value();
    });
    // `order` can be captured by reference because the dialog that uses the callback ends before
    // this opener returns.
    dialogs.add("v_zardet", [](OrderSession& order, const Values& arguments) {
        return device_history(order.context(), arguments, [&order](const Values& opening) {
            order.host().run("zakazka", opening);
        });
    });
    // Two names share one dialog class: false registers "v_zak_dudaje", true "v_zak_txtgspn". The
    // flag is captured by value since the openers run long after the loop.
    for (const bool gspn : {false, true}) {
        dialogs.add(gspn ? "v_zak_txtgspn" : "v_zak_dudaje",
                    [gspn](OrderSession& order, const Values& arguments) {
                        SupplementaryDialog(order, gspn, is_editable(arguments)).run();
                        return Value();
                    });
    }
    dialogs.add("v_zakimp", [](OrderSession& order, const Values&) {
        OrderImportDialog dialog(order, portal_module_not_installed());
        dialog.run();
        return Value(dialog.lretval);
    });
    dialogs.add("e_openurl", [](OrderSession&, const Values& arguments) {
        const QUrl address(argument_text(arguments, 1), QUrl::StrictMode);
        const bool is_web = address.scheme() == "http" || address.scheme() == "https";
        return Value(is_web && opens_on_desktop(address));
    });
    dialogs.add("v_zakexplog", shown<ZakexplogDialog>());
    dialogs.add("v_vydajsl", [](OrderSession& order, const Values& arguments) {
        VydajslDialog(order.context(), arguments).run();
        return Value();
    });
}

/// The windows that reach the guarantor's portal through `portal`.
void add_portal_dialogs(OrderDialogs& dialogs, const std::shared_ptr<PortalModule>& portal) {
    // A portal program that the save runs: the portal module does it, or says that it cannot.
    dialogs.add("impdirxlift", [portal](OrderSession& order, const Values& arguments) {
        // The program's name goes first, followed by the trimmed arguments: ("A", " 12 ") is sent
        // as "IMPDIRXLIFT", "A", "12". The answer is the portal's `done`.
        QStringList called{"IMPDIRXLIFT"};
        for (const Value& argument : arguments)
            called << argument.text().trimmed();
        return Value(
            portal->servexp(order, {.arguments = called, .zakeacem = order.row().to_record()})
                .done);
    });
    // Each opener here holds its own share of `portal`, which keeps the module alive as long as
    // the opener is registered.
    dialogs.add("prepceny", [portal](OrderSession& order, const Values&) {
        PrepcenyDialog(order, portal).run();
        return Value();
    });
    dialogs.add("v_zak_hodnzak", [portal](OrderSession& order, const Values&) {
        HodnzakDialog(order, portal).run();
        return Value();
    });
}

}  // namespace

// A null `portal` is replaced before anything captures it, so the openers can use it without a
// check.
void register_repair_dialogs(OrderDialogs& dialogs, std::shared_ptr<PortalModule> portal) {
    if (!portal)
        portal = portal_module_not_installed();
    for (const RepairAction& action : repair_actions()) {
        // The action is captured by reference, so the elements that repair_actions() hands out
        // have to outlive the registered openers. The answer tells whether the dialog has stored
        // anything.
        dialogs.add(action.name, [&action](OrderSession& order, const Values&) {
            ActionDialog dialog(order, action);
            dialog.run();
            return Value(dialog.has_stored());
        });
    }
    add_order_views(dialogs);
    add_portal_dialogs(dialogs, portal);
}

// "v_vydajsl" and "v_zardet" are registered here as well as among the order's windows, so they can
// also be opened without an order.
void register_repair_forms(FormRegistry& forms) {
    forms.add("rozvozy", [](const Context& context, const Values&) {
        RozvozyDialog(context).run();
        return Value();
    });
    forms.add("v_vydajsl", [](const Context& context, const Values& arguments) {
        VydajslDialog(context, arguments).run();
        return Value();
    });
    forms.add("v_zardet", [&forms](const Context& context, const Values& arguments) {
        // The context is copied into the callback, while the registry is referenced and must still
        // exist when an order is opened from the history.
        return device_history(context, arguments, [&forms, context](const Values& opening) {
            forms.open("zakazka", context, opening);
        });
    });
}

}  // namespace ravik
