#pragma once

#include "platform/core/error.h"

#include <QStringList>
#include <functional>
#include <iostream>

namespace ravik {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

/// A wrong command line. Like the help, its text is English.
class UsageError : public Error {
public:
    using Error::Error;
};

/// What all our programs take. These options may stand anywhere before "--".
struct CommandLine {
    QString started_as;      ///< The name of the executable or of the link to it, in capitals.
    QString program_folder;  ///< `-C`; absolute, and by default the current folder.
    bool batch = false;      ///< `--batch`, or there is no display: nothing waits for a person.
    bool yes = false;        ///< `--yes`: questions are answered Yes.
    QStringList arguments;   ///< All the rest, in order.
};

struct ProgramHelp {
    QString name;
    QString usage;  ///< The whole help but the common options, which are added below it.
};

/// The whole of a `main`: answers `--help` and `--version`, or runs `body` and gives its exit
/// code. A `UsageError` or any other exception becomes one line on `err` and the code for it.
/// `words` begin with the program's path. It needs no application object of Qt's.
int run_command_line(const ProgramHelp& help, const QStringList& words,
                     const std::function<int(const CommandLine&)>& body,
                     std::ostream& out = std::cout, std::ostream& err = std::cerr);
QStringList words_of(int argc, char** argv);

}  // namespace ravik
