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

bool set(const Call& call) {
    QStringList pairs = call.arguments.further();
    // A password given as an argument would stand in the list of processes; from the standard
    // input it goes nowhere but into the file, sealed.
    if (call.arguments.has("--stdin")) {
        for (std::string line; std::getline(std::cin, line);) {
            if (line.ends_with('\r'))
                line.pop_back();
            if (!line.empty())
                pairs.append(QString::fromStdString(line));
        }
    }
    std::vector<std::pair<QString, QString>> changes;
    for (const QString& pair : pairs) {
        if (!pair.contains('='))
            throw UsageError("a setting is written NAME=VALUE");
        changes.emplace_back(pair.section('=', 0, 0), pair.section('=', 1));
    }
    const SettingsDeclaration& file = settings_file(call.arguments["FILE"]);
    // An INI file is read from several folders, but saved variables only from their home.
    if (file.is_saved_variables())
        require_home(call.oapp, file.home, "Súbor " + file.name);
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
        {"set", "[--company FOLDER] FILE [NAME=VALUE ...] [--stdin]",
         "Write settings into an INI or *.mem file, with --stdin also one NAME=VALUE a line from "
         "the standard input; without pairs, list them with their meanings.",
         set},
        {"import", "[--company FOLDER] TABLE FILE",
         "Add rows from DBF, or from UTF-8 CSV with a header row, ISO dates and 0/1 for logicals.",
         import},
    };
}

}  // namespace ravik
