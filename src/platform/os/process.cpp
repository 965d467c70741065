#include "platform/os/process.h"

#include "platform/os/files.h"

#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace ravik {
namespace {

void prepare(QProcess& process, const Command& command) {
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
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        throw failure(command, "sa nedá spustiť");
    const auto group = static_cast<pid_t>(process.processId());
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(static_cast<int>(std::clamp<qint64>(limit.count(), 0, INT_MAX)));
    if (process.state() != QProcess::NotRunning) {
        ::kill(-group, SIGKILL);
        process.waitForFinished();
        throw failure(command, "neskončil včas a bol zastavený");
    }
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

}  // namespace ravik
