/*
 * Registers the commands that exchange data with a company's e-shop and that convert the cards'
 * e-shop texts. Both need a company to be named. For an exchange, the handler finds the shop's
 * warehouse in the company's register, sets up the exchange object, runs the operation, and then
 * reports a connection failure or the counts of imported orders.
 */
#include "apps/ravik/verb.h"
#include "platform/core/text.h"
#include "schema/web_exchange.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

void require_company(const Call& call) {
    if (!call.arguments.has("--company"))
        throw UsageError("the e-shop is the company's: name it with --company");
}

/// The warehouse whose stock goes to that e-shop, from the company's register of e-shops.
QString warehouse_of(Database& database, const QString& eshop) {
    // A company without the register table gets an empty warehouse instead of a failed query; a
    // shop that is not found ends the same way.
    if (!database.has_table(s_esh_shops::table))
        return {};
    // With no shop named, the choice falls on a shop of type WRV; otherwise the identifier is
    // compared without regard to padding.
    const Sql which = eshop.isEmpty() ? Sql(s_esh_shops::type_shop == "WRV")
                                      : Sql(s_esh_shops::id_shop.equals_trimmed(eshop));
    const auto shop = database.select_first(s_esh_shops::table, which, "id_riadok");
    return shop ? shop->get(s_esh_shops::sklad).trimmed() : QString();
}

bool eshop(const Call& call) {
    require_company(call);
    const Context& context = call.oapp.context();
    S_sqlproc exchange(context);
    // Trimmed so that a blank --eshop counts as none, both for the warehouse lookup and for the
    // exchange below.
    const QString id = call.arguments["--eshop"].trimmed();
    // The wholesale flag and the warehouse are passed as state of the exchange object, so they
    // must be set before the operation runs.
    exchange.eshop_vobchod = call.arguments.has("--wholesale");
    exchange.sklad = warehouse_of(context.database(), id);
    const QString cpol = call.arguments.has("CPOL") ? call.arguments["CPOL"] : QString("ALL");
    const bool done =
        exchange.aktualizuj_eshop(call.arguments["CODE"], cpol, call.arguments["CKON"],
                                  id.isEmpty() ? std::nullopt : std::optional(id));
    // Only a failed connection is shown here; a run that fails for another reason just returns
    // false.
    if (!done && !exchange.connection_failure().isEmpty())
        context.dialogs.stop(exchange.connection_failure(), "Pripojenie k web serveru");
    // The prefix test ignores case and also takes longer codes that begin with WEB_OBJIMP; the
    // counts come from rows the exchange object still holds after the run.
    if (done && upper(call.arguments["CODE"].trimmed()).startsWith("WEB_OBJIMP")) {
        print_line("Nové riadky objednávok: " + QString::number(exchange.web_bufimp.size()));
        print_line("Registrovaní objednávatelia: " +
                   QString::number(exchange.web_partner_rows.size()));
    }
    return done;
}

bool convert_texts(const Call& call) {
    require_company(call);
    S_sqlproc(call.oapp.context()).sql_convhtmltexty();
    return true;
}

}  // namespace

Verbs eshop_verbs() {
    return {
        {"eshop convert-texts", "[--company FOLDER]",
         "Move the cards' e-shop texts out of their notes into a table of their own; once done, "
         "it does nothing.",
         convert_texts},
        {"eshop", "[--company FOLDER] [--eshop ID] [--wholesale] CODE [CPOL [CKON]]",
         "Run an exchange with the company's linked e-shop: CODE is the operation (CIS, SPOL, "
         "SKU, SKE, SKD, SUP, STA, CEN, TOP, ACE, CMA, CZP, ODB, WPA_EXP, WPA_IMP, PAR, IMG, "
         "FAR, WEB_OBJIMP, WEB_OBJSTAT, ZAK), CPOL what it works on (ALL when left out), CKON a "
         "second item.",
         eshop},
    };
}

}  // namespace ravik
