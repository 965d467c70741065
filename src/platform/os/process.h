#pragma once

#include "platform/core/error.h"

#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

namespace ravik {

/// A program cannot be started, crashed or ran out of time.
class ProgramError : public Error {
public:
    using Error::Error;
};

/// A program with its arguments, which reach it as they are: no shell ever reads them.
struct Command {
    QString program;  ///< A path, or a name to look for on the search path.
    QStringList arguments;
    QString folder;  ///< Where it runs; empty: the current folder.
};

struct ProgramResult {
    int exit_code = 0;
    QByteArray output;
    QByteArray errors;
};

/// Waits for the program's end. Past `limit` it is killed, with whatever it has started.
ProgramResult run_program(const Command& command, std::chrono::milliseconds limit,
                          const QByteArray& input = {});
/// Starts a program that lives on by itself.
void start_program(const Command& command);
/// Starts a program that lives on by itself, and gives its exit code when it ends within `watch`;
/// nothing when it still runs then. A program that cannot be run ends with 127.
std::optional<int> start_program_watched(const Command& command, std::chrono::milliseconds watch);

/// Hands a file, or a web or mail address, to the desktop, which opens it in the program that the
/// user chose for it; no shell ever reads it. The desktop's opener hands it on and ends, and one
/// that goes on waiting for the program it started has done its part. Throws a `ProgramError` when
/// nothing took it: there is no opener, or it ended with an error. A relative file is taken from
/// `folder`, where the opener also runs.
void open_on_desktop(const QUrl& address, const QString& folder = {});
/// `open_on_desktop`, with false where that throws.
bool opens_on_desktop(const QUrl& address);

}  // namespace ravik
