#include "frame/command_line.h"

#include "platform/core/text.h"
#include "platform/core/version.h"
#include "platform/os/files.h"
#include "platform/os/system.h"

namespace ravik {
namespace {

constexpr auto common_options = R"(
Common options:
  -C FOLDER   the program folder (default: the current folder); ~ is the home folder
  --batch     wait for nobody: messages go to standard error, questions take their default
  --yes       answer Yes to questions when nobody is asked
  --help      show this help
  --version   show the version

Exit status: 0 success, 1 failure, 2 wrong command line.
)";

struct Request {
    CommandLine line;
    bool help = false;
    bool version = false;
};

/// A desktop's menu entry runs the program with no shell, which would have read "~/ravik".
QString in_home(const QString& folder) {
    if (folder == "~" || folder.startsWith("~/"))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

Request parse(QStringList words) {
    Request request;
    CommandLine& line = request.line;
    line.started_as = upper(QFileInfo(words.takeFirst()).completeBaseName());
    line.batch = !has_display();
    const QMap<QString, bool*> switches{{"--batch", &line.batch},
                                        {"--yes", &line.yes},
                                        {"--help", &request.help},
                                        {"--version", &request.version}};
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word == "--")
            break;
        if (word == "-C" && words.isEmpty())
            throw UsageError("-C needs a folder");
        if (word == "-C")
            line.program_folder = words.takeFirst();
        else if (switches.contains(word))
            *switches[word] = true;
        else
            line.arguments << word;
    }
    line.arguments << words;
    line.program_folder = resolve_path(QDir(in_home(line.program_folder)).absolutePath());
    return request;
}

}  // namespace

int run_command_line(const ProgramHelp& help, const QStringList& words,
                     const std::function<int(const CommandLine&)>& body, std::ostream& out,
                     std::ostream& err) {
    const std::string name = help.name.toStdString();
    try {
        const Request request = parse(words.isEmpty() ? QStringList{help.name} : words);
        if (request.help)
            out << help.usage.trimmed().toStdString() << '\n' << common_options;
        else if (request.version)
            out << name << ' ' << version().toStdString() << '\n';
        else
            return body(request.line);
        return exit_success;
    } catch (const UsageError& error) {
        err << name << ": " << error.what() << " (see " << name << " --help)\n";
        return exit_usage;
    } catch (const std::exception& error) {
        err << name << ": " << error.what() << '\n';
        return exit_failure;
    }
}

QStringList words_of(int argc, char** argv) {
    QStringList words;
    for (const char* word : std::span(argv, argc))
        words << QString::fromUtf8(word);
    return words;
}

}  // namespace ravik
