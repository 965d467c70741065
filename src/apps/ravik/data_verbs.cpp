/*
 * Registers the commands that write or list settings and that import rows into a table. Setting
 * changes are first collected and checked as name and value pairs, and are handed over in a single
 * call only once all of them have passed. Secret values take a separate path through standard
 * input.
 */
#include "apps/ravik/verb.h"
#include "install/administration.h"
#include "install/settings_editing.h"

#include <iostream>

namespace ravik {
namespace {

void list_settings(Startapp& oapp, const SettingsDeclaration& file) {
    std::vector<QStringList> rows;
    for (const auto& [setting, text] : shown_settings(oapp, file, oapp.current_folder()))
        rows.push_back({setting->name + ('=' + text), setting->meaning});
    print_table(rows);
}

/// A secret's value never stands on a command line, where every account can see it.
QString secret_from_input(const Call& call, const SettingsDeclaration& file) {
    const QString name = call.arguments["--stdin"];
    const SettingInfo* setting = file.find(name);
    // An unknown name is refused here as well as a setting that is not secret, so --stdin accepts
    // declared secrets only.
    if (!setting || !setting->secret)
        throw UsageError(name + " is no secret setting of " + file.name +
                         "; give it as NAME=VALUE");
    std::string line;
    // An empty first line is accepted and gives an empty value; the error comes only when the
    // input ends before any character is read.
    if (!std::getline(std::cin, line))
        throw BadValue(QString("Na štandardnom vstupe nie je hodnota nastavenia %1.").arg(name));
    // Input with CRLF line ends leaves the carriage return behind, and it would become part of the
    // secret.
    if (line.ends_with('\r'))
        line.pop_back();
    return QString::fromStdString(line);
}

bool set(const Call& call) {
    const SettingsDeclaration& file = settings_file(call.arguments["FILE"]);
    std::vector<std::pair<QString, QString>> changes;
    for (const QString& pair : call.arguments.further()) {
        if (!pair.contains('='))
            throw UsageError("a setting is written NAME=VALUE");
        // Only the first equals sign separates: A=B=C gives the name A and the value B=C, and A=
        // gives A an empty value.
        const QString name = pair.section('=', 0, 0);
        // The pair is refused even though its value has already been typed; the message repeats
        // the name and the file but not the value.
        if (const SettingInfo* setting = file.find(name); setting && setting->secret) {
            const QString company = call.arguments.has("--company")
                                        ? "--company " + call.arguments["--company"] + ' '
                                        : QString();
            throw UsageError(
                QString("%1 is a secret, which a command line would show to every "
                        "account; give it on standard input: ravik set %2%3 --stdin %1")
                    .arg(name, company, call.arguments["FILE"]));
        }
        changes.emplace_back(name, pair.section('=', 1));
    }
    // Standard input is read after the loop, so a bad pair is reported before the command waits
    // for a secret.
    if (call.arguments.has("--stdin"))
        changes.emplace_back(call.arguments["--stdin"], secret_from_input(call, file));
    // An INI file is read from several folders, but saved variables only from their home.
    if (file.is_saved_variables())
        require_home(call.oapp, file.home, "Súbor " + file.name);
    // No pairs and no --stdin means the user wants the list; this is decided after the home check,
    // which therefore applies to listing too.
    if (changes.empty())
        list_settings(call.oapp, file);
    else
        change_settings(call.oapp, file, changes, call.oapp.current_folder());
    return true;
}

bool import(const Call& call) {
    const qint64 count = import_file(call.oapp, call.arguments["TABLE"], call.arguments["FILE"]);
    print_line("Pridané záznamy: " + QString::number(count));
    return true;
}

}  // namespace

Verbs data_verbs() {
    return {
        {"set", "[--company FOLDER] FILE [--stdin NAME] [NAME=VALUE ...]",
         "Write settings into an INI or *.mem file; without pairs, list them with their meanings. "
         "A secret's value comes as the first line of standard input, after --stdin NAME.",
         set},
        {"import", "[--company FOLDER] TABLE FILE",
         "Add rows from DBF, or from UTF-8 CSV with a header row, ISO dates and 0/1 for logicals.",
         import},
    };
}

}  // namespace ravik
