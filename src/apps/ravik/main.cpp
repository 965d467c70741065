/*
 * Runs one administration verb from the command line and turns its result into the exit status.
 * The verb tables of all groups are joined into one list, which serves both the help text and the
 * search for the verb. Once the verb is found, the remaining words are parsed by its synopsis, the
 * account is checked, the Startapp is built, the company is opened if one is named, and the verb's
 * function is called.
 */
#include "apps/ravik/verb.h"
#include "install/administration.h"
#include "platform/core/console.h"
#include "platform/core/text.h"
#include "platform/os/system.h"

#include <QGuiApplication>

namespace ravik {
namespace {

Verbs all_verbs() {
    Verbs all;
    // The order of the groups is the order of the verbs in the help and of the search in
    // take_verb.
    for (const Verbs& group : {installation_verbs(), company_verbs(), user_verbs(), data_verbs(),
                               backup_verbs(), print_verbs(), mail_verbs(), eshop_verbs(),
                               centrala_verbs(), books_verbs(), fdf_verbs(), stock_verbs()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

ProgramHelp help_for(const Verbs& verbs) {
    QString usage =
        "Usage: ravik [-C PROGRAM_FOLDER] [--yes] VERB ...\n\n"
        "Administers an installation of RAVIK. It asks for no login: it trusts the system\n"
        "account that can read the installation's key file, and refuses any other.\n\n"
        "Verbs:\n";
    // A verb without operands would end in a blank after its name, which rtrim takes off.
    for (const Verb& verb : verbs)
        usage += rtrim(QString("  %1 %2").arg(verb.name, verb.synopsis)) + "\n      " +
                 verb.summary + '\n';
    return {"ravik", usage};
}

/// The verb that `words` begin with, which loses its name.
const Verb& take_verb(const Verbs& verbs, QStringList& words) {
    // Whole words are compared, and the first match wins: "stock sql_aktstav --card 5" leaves
    // "--card 5", and "stock sql_aktstav_sklcis" does not match "stock sql_aktstav". When there
    // are fewer words than the name has, mid returns a shorter list and the comparison fails. The
    // result refers into `verbs`, which must outlive it.
    for (const Verb& verb : verbs) {
        const QStringList name = QString(verb.name).split(' ');
        if (words.mid(0, name.size()) == name) {
            words.remove(0, name.size());
            return verb;
        }
    }
    throw UsageError(words.isEmpty() ? "a verb is missing"
                                     : "unknown verb " + words.mid(0, 2).join(' '));
}

int run(const Verbs& verbs, const CommandLine& line) {
    QStringList words = line.arguments;
    const Verb& verb = take_verb(verbs, words);
    const Arguments arguments(verb.synopsis, words);

    SystemClock clock;
    // A person at a terminal changes diskettes and settles doubts; `--yes` does neither.
    ConsoleDialogs dialogs(std::cerr, line.yes,
                           input_is_terminal() ? ConsoleDialogs::ReadLine(read_input_line)
                                               : ConsoleDialogs::ReadLine());
    ConsoleProgress progress(std::cerr);
    // Stands before the Startapp is built, so a refused account gets no further into the
    // installation.
    if (verb.needs_installation)
        require_trusted_account(line.program_folder);
    Startapp oapp(line.program_folder, "RAVIK", clock, dialogs, progress);
    // No login takes place, so the user's name and level are set here, before a company is opened
    // or the verb runs.
    oapp.cusername = oapp.cuserloginname = "RAVIK";
    oapp.cpristup = administrator_level;
    if (arguments.has("--company"))
        oapp.open_company(facts_of(registered_company(oapp, arguments["--company"])));
    return verb.run({oapp, arguments}) ? exit_success : exit_failure;
}

}  // namespace
}  // namespace ravik

int main(int argc, char** argv) {
    using namespace ravik;
    // Copied before QGuiApplication is constructed, because Qt removes the options it recognises
    // from argc and argv.
    const QStringList words = words_of(argc, argv);
    // Reports are drawn with fonts, but never on a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must follow the platform setting, which Qt reads in the application's constructor. Being
    // declared before the application, the folder also outlives it.
    const PrivateRuntimeFolder runtime;
    const QGuiApplication application(argc, argv);
    const Verbs verbs = all_verbs();
    return run_command_line(help_for(verbs), words,
                            [&](const CommandLine& line) { return run(verbs, line); });
}
