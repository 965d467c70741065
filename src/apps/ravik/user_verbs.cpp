/*
 * Adds users, lists them and changes their passwords through the installation's administration
 * functions. A new password comes from Call::password, that is from the standard input, so it
 * never stands among the command's words. The list tells whether a password is set, without
 * showing it.
 */
#include "apps/ravik/verb.h"
#include "install/administration.h"

namespace ravik {
namespace {

using namespace uzivatel;

bool add(const Call& call) {
    const Arguments& given = call.arguments;
    // Without --password-stdin, password() gives an empty text, and the user is added with an
    // empty `heslo`.
    add_user(call.oapp,
             {{username, given["LOGIN"]},
              {meno, given["NAME"]},
              {cuserinic, given["--initials"]},
              {heslo, call.password()}},
             given.has("--admin"));
    return true;
}

bool list(const Call& call) {
    std::vector<QStringList> rows;
    for (const Record& user : Registers(call.oapp).nacitajuser()) {
        // The level is asked for the service program only; at administrator_level or above the
        // user is listed as "správca".
        const bool is_administrator =
            access_level(user, service_application) >= administrator_level;
        rows.push_back({user.get(username), user.get(meno), user.get(cuserinic),
                        is_administrator ? "správca" : "", user.empty(heslo) ? "bez hesla" : ""});
    }
    print_table(rows);
    return true;
}

bool password(const Call& call) {
    // An empty text would come back without --password-stdin, which is why the synopsis lists that
    // option without brackets.
    set_password(call.oapp, call.arguments["LOGIN"], call.password());
    return true;
}

}  // namespace

Verbs user_verbs() {
    return {
        {"user add", "LOGIN NAME --initials XX [--admin] [--password-stdin]",
         "Add a user of the service program; the initials are the technician's id.", add},
        {"user list", "", "List the users.", list},
        {"user password", "LOGIN --password-stdin",
         "Set a user's password to the first line of the standard input.", password},
    };
}

}  // namespace ravik
