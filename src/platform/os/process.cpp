/*
 * Runs other programs in three ways: waited for under a time limit with their output collected,
 * let go at once, or let go but watched for a short while. The first two share a `QProcess` setup.
 * The third forks twice and learns the exit code through a pipe. Opening things on the desktop
 * builds on the third way and treats an early non-zero exit code as a failure. A program that
 * cannot be started, crashes or overruns its limit in `run_program` ends in a `ProgramError`.
 */
#include "platform/os/process.h"

#include "platform/os/files.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ravik {
namespace {

void prepare(QProcess& process, const Command& command) {
    // A path is made absolute from our own current folder, before the working directory of the
    // child can give it another meaning. A bare name is left for `QProcess` to find on the search
    // path.
    const bool is_path = command.program.contains('/') || command.program.contains('\\');
    process.setProgram(is_path ? QFileInfo(resolve_path(command.program)).absoluteFilePath()
                               : command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(resolve_path(command.folder));
}

ProgramError failure(const Command& command, const char* what) {
    return ProgramError(QString("Program %1 %2.").arg(command.program, what));
}

}  // namespace

ProgramResult run_program(const Command& command, std::chrono::milliseconds limit,
                          const QByteArray& input) {
    QProcess process;
    prepare(process, command);
    // The child leads a process group of its own, numbered like its process id. The kill below can
    // then reach what it has started without hitting this process.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        throw failure(command, "sa nedá spustiť");
    // Taken now, because `QProcess` gives 0 once the process has ended.
    const auto group = static_cast<pid_t>(process.processId());
    process.write(input);
    // Closing the channel tells a program that reads its input to the end that there is no more;
    // otherwise it would wait until the limit.
    process.closeWriteChannel();
    // A negative time would mean waiting for ever, so it becomes 0. The upper bound, about 24
    // days, is what an int holds in milliseconds.
    process.waitForFinished(static_cast<int>(std::clamp<qint64>(limit.count(), 0, INT_MAX)));
    // The state is asked, not the result of the wait, which is false also for a program that had
    // already ended.
    if (process.state() != QProcess::NotRunning) {
        ::kill(-group, SIGKILL);
        process.waitForFinished();
        throw failure(command, "neskončil včas a bol zastavený");
    }
    // Only an end by a signal throws here. A non-zero exit code is handed to the caller as a
    // result.
    if (process.exitStatus() == QProcess::CrashExit)
        throw failure(command, "havaroval");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void start_program(const Command& command) {
    QProcess process;
    prepare(process, command);
    if (!process.startDetached())
        throw failure(command, "sa nedá spustiť");
}

std::optional<int> start_program_watched(const Command& command, std::chrono::milliseconds watch) {
    const bool is_path = command.program.contains('/') || command.program.contains('\\');
    // `execv` does not search the path, so a bare name is looked up here. This also reports a
    // missing program before anything is forked.
    const QString program = is_path ? QFileInfo(resolve_path(command.program)).absoluteFilePath()
                                    : QStandardPaths::findExecutable(command.program);
    if (program.isEmpty())
        throw failure(command, "sa nedá spustiť");
    // Everything the forked processes use is made before they exist: a fork of a process with
    // threads may do no more than the system's own calls.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : command.arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // The pointers lead into `texts`, which must stay unchanged from here until `execv`.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const QByteArray folder =
        command.folder.isEmpty() ? QByteArray() : QFile::encodeName(resolve_path(command.folder));
    const timespec pause{0, 20'000'000};
    // One look for every pause of 20 ms: 3 seconds make 150 looks. Even a `watch` of zero gets
    // one.
    const long long looks = std::max<long long>(1, watch.count() / 20);

    int report[2];
    // The program must not inherit the pipe: while it held the writing end, a watcher that died
    // without reporting would leave the reader below waiting.
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw failure(command, "sa nedá spustiť");
    const pid_t watcher = ::fork();
    if (watcher < 0) {
        ::close(report[0]);
        ::close(report[1]);
        throw failure(command, "sa nedá spustiť");
    }
    if (watcher == 0) {
        // The watcher starts the program and ends before it, which leaves the program to live on
        // by itself.
        ::close(report[0]);
        // -1 stands for "still running". Exit codes run from 0 to 255, so it cannot be mistaken
        // for one.
        int code = -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::setsid();
            // A folder that cannot be entered counts as a program that cannot be run. `_exit`
            // leaves out the exit handlers and buffers copied from the parent, which are not the
            // child's to run or flush.
            if (!folder.isEmpty() && ::chdir(folder.constData()) != 0)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (child < 0)
            code = 127;
        for (long long look = 0; child > 0 && look < looks; ++look) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                // A death by signal is told as shells tell it: signal 9 becomes 137.
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            ::nanosleep(&pause, nullptr);
        }
        [[maybe_unused]] const ssize_t written = ::write(report[1], &code, sizeof code);
        ::_exit(0);
    }
    ::close(report[1]);
    int code = -1;
    ssize_t got = 0;
    // This blocks until the program ends or the watch is over. Our own writing end is closed
    // first, so a watcher that dies early gives an end of file.
    do
        got = ::read(report[0], &code, sizeof code);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Collects the watcher, which would otherwise stay behind as a zombie. The program is no child
    // of ours and needs no collecting.
    while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got != sizeof code)
        throw failure(command, "sa nedá spustiť");
    return code < 0 ? std::nullopt : std::optional<int>(code);
}

void open_on_desktop(const QUrl& address, const QString& folder) {
    // A local file is made absolute, since the opener runs in `folder` and would take a relative
    // one from there a second time.
    const QString target =
        !address.isLocalFile()
            ? address.toString(QUrl::FullyEncoded)
            : QFileInfo(QDir(resolve_path(folder)), address.toLocalFile()).absoluteFilePath();
    const Command opener{"xdg-open", {target}, folder};
    if (const auto ended = start_program_watched(opener, std::chrono::seconds{3}); ended && *ended)
        throw ProgramError(
            QString("Program xdg-open nenašiel, čím otvoriť %1 (skončil s kódom %2).")
                .arg(target)
                .arg(*ended));
}

bool opens_on_desktop(const QUrl& address) {
    try {
        open_on_desktop(address);
        return true;
    } catch (const ProgramError&) {
        return false;
    }
}

}  // namespace ravik
