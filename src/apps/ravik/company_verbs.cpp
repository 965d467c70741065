/*
 * Registers the commands that create, list, upgrade and reindex companies. The handlers turn
 * command-line arguments into a company record or a folder name and leave the work to the
 * administration functions, so what stays here is checking option combinations and printing
 * results.
 */
#include "apps/ravik/verb.h"
#include "install/administration.h"

namespace ravik {
namespace {

using namespace firmy;

bool add(const Call& call) {
    const Arguments& given = call.arguments;
    Record company{{adresar, given["FOLDER"]}, {firma, given["NAME"]}};
    // Checked before anything reads the password, so a wrong combination fails without waiting for
    // input.
    if (given.has("--password-stdin") && !given.has("--login"))
        throw UsageError("--password-stdin needs --login");
    if (given.has("--server")) {
        // The last field is true exactly when no --login was given, which marks a connection under
        // the system account.
        company.merge({{nsql, on_server},
                       {sqlserver, given["--server"]},
                       {sqluser, given["--login"]},
                       {sqlpass, call.password()},
                       {sqlprip, !given.has("--login")}});
    } else if (given.has("--driver") || given.has("--login")) {
        // A local company has no server fields to hold these, so they are refused rather than
        // dropped silently.
        throw UsageError("--driver and --login need --server");
    }
    return add_company(call.oapp, company, given["--driver"]);
}

bool list(const Call& call) {
    std::vector<QStringList> rows;
    for (const Record& company : Registers(call.oapp).nacitajzoznam())
        rows.push_back({company.get(adresar), company.get(firma),
                        is_on_server(company) ? "server " + company.get(sqlserver) : "lokálna"});
    print_table(rows);
    return true;
}

bool upgrade(const Call& call) {
    return upgrade_company(call.oapp, call.arguments["FOLDER"]);
}

bool reindex(const Call& call) {
    const auto results = reindex_company(call.oapp, call.arguments["FOLDER"]);
    // Each result is reported, so one failed table does not hide the outcome of those after it.
    for (const Index::Result& result : results) {
        if (result.is_ok)
            print_line(result.cvysledok);
        else
            call.oapp.dialogs.stop(result.cvysledok);
    }
    // One failure makes the whole command fail; an empty result list counts as success.
    return std::ranges::all_of(results, &Index::Result::is_ok);
}

}  // namespace

Verbs company_verbs() {
    return {
        {"company add",
         "FOLDER NAME [--server HOST[:PORT] --driver ODBC_DRIVER --login USER --password-stdin]",
         "Create a company, local or on a server; without --login, as the system account.", add},
        {"company list", "", "List the companies.", list},
        {"company upgrade", "FOLDER", "Bring a company's tables to the structures of this version.",
         upgrade},
        {"company reindex", "FOLDER",
         "Pack a company's tables and rebuild their indexes; duplicates move to DEL tables.",
         reindex},
    };
}

}  // namespace ravik
