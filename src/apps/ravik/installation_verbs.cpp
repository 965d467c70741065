/*
 * Sets up a program folder, on request with invented demo data, and brings an existing
 * installation's tables to the structures of this version. The table at the end ties the two
 * functions to their verbs; run() in main.cpp picks one and calls it with a Startapp already
 * built.
 */
#include "apps/ravik/verb.h"
#include "install/administration.h"
#include "install/demo.h"

namespace ravik {
namespace {

constexpr int most_demo_orders = 999'999;  ///< What the order number's counter holds.

int demo_orders(const Arguments& arguments) {
    if (!arguments.has("--orders"))
        return usual_demo_orders;
    bool is_number = false;
    const int orders = arguments["--orders"].toInt(&is_number);
    // toInt gives 0 with is_number false for text such as "ten", so the flag is tested beside the
    // range: 0 and 999999 pass, -1 and 1000000 do not.
    if (!arguments.has("--demo") || !is_number || orders < 0 || orders > most_demo_orders)
        throw UsageError(QString("--orders goes with --demo, and takes a number up to %1")
                             .arg(most_demo_orders));
    return orders;
}

bool init(const Call& call) {
    // Read before the folder is touched, so that a wrong --orders stops the verb with nothing set
    // up.
    const int orders = demo_orders(call.arguments);
    initialise_installation(call.oapp);
    return !call.arguments.has("--demo") || add_demo(call.oapp, orders);
}

bool upgrade(const Call& call) {
    upgrade_installation(call.oapp);
    print_line("Tabuľky inštalácie majú štruktúry tejto verzie.");
    return true;
}

}  // namespace

Verbs installation_verbs() {
    // The closing false clears needs_installation, so run() in main.cpp skips the account check
    // for a folder that is only now being set up.
    return {{"init", "[--demo] [--orders N]",
             "Set up the program folder; with --demo also an invented company and its user DEMO.",
             init, false},
            {"installation upgrade", "",
             "Bring the installation's own tables, such as the tax-form templates, to the "
             "structures of this version; each company's tables are upgraded by company upgrade.",
             upgrade}};
}

}  // namespace ravik
