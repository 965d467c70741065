/*
 * Registers the command that runs one exchange between a head office and a branch for the company
 * named on the command line. The handler refuses to start without a company, may look up a peer in
 * the company's database, and then passes the operation code to the exchange object, whose result
 * becomes its own.
 */
#include "apps/ravik/verb.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

bool centrala(const Call& call) {
    if (!call.arguments.has("--company"))
        throw UsageError("the exchange is the company's: name it with --company");
    const Context& context = call.oapp.context();
    S_sqlproc exchange(context);
    if (call.arguments.has("--peer")) {
        const QString number = call.arguments["--peer"];
        const std::optional<Record> peer = S_sqlproc::find_peer(context.database(), number);
        if (!peer) {
            context.dialogs.stop("Partner " + number.trimmed() + " nie je v tabuľke terminal.",
                                 "Komunikácia s centrálou");
            return false;
        }
        // The peer has to be set before the exchange runs; without --peer the exchange object
        // keeps its own choice of partner.
        exchange.take_peer(*peer);
    }
    return exchange.aktualizuj_centrala(call.arguments["CODE"],
                                        call.arguments.has("--head-office"));
}

}  // namespace

Verbs centrala_verbs() {
    return {
        {"centrala", "[--company FOLDER] [--head-office] [--peer N] CODE",
         "Run an exchange between a head office and a branch: CODE is the operation (KAR, AKC, "
         "KAF, KEY, SKU, ODB, PAR, VYD, OBJ, SYN, SYP, SFA, UCT); --head-office says that this "
         "company is the head office; --peer N reaches the peer of number N in the company's "
         "table terminal, else the head office that the e-shop register names.",
         centrala},
    };
}

}  // namespace ravik
