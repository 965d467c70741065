/*
 * Runs programs to their end and forks test bodies into a second process. A child reports that it
 * is ready with one byte through a pipe, and its exit is collected once, in succeeded, which kill
 * also uses.
 */
#include "support/processes.h"

#include "platform/core/error.h"

#include <QProcess>
#include <csignal>
#include <iostream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravik {

Outcome run(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error("Cannot start " + program);
    process.write(input);
    // A program that reads its input to the end would wait for ever if the channel stayed open.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    // An exit code of 3 is returned as 3, while a crash gives -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString python(const QString& script, const QStringList& arguments) {
    const Outcome outcome =
        run("/usr/bin/python3", QStringList{"-Xutf8", "-c", script} + arguments);
    if (outcome.status != 0)
        throw Error(outcome.err);
    return outcome.out;
}

ChildProcess::ChildProcess(const Body& body) {
    int ends[2];
    if (pipe(ends) != 0 || (process_ = fork()) < 0)
        throw Error("Cannot fork.");
    if (process_ == 0) {
        // The kernel kills the child when the thread that forked it ends, so an aborted test
        // leaves no orphan.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        try {
            body([&] {
                if (write(ends[1], "!", 1) != 1)
                    throw Error("The test is gone.");
            });
            // Leaves without running the destructors and exit handlers inherited from the test,
            // and never returns into the test runner.
            _exit(0);
        } catch (const std::exception& error) {
            std::cerr << "Child process: " << error.what() << std::endl;
            _exit(1);
        }
    }
    // While the parent held a writing end, read would not see the end of the pipe, and
    // wait_until_ready would hang on a child that died early.
    close(ends[1]);
    ready_pipe_ = ends[0];
}

bool ChildProcess::wait_until_ready() const {
    char sign = 0;
    return read(ready_pipe_, &sign, 1) == 1;
}

bool ChildProcess::succeeded() {
    int status = -1;
    if (process_ > 0) {
        // Clearing process_ keeps a second call from waiting again; it returns false, since the
        // status stays -1.
        waitpid(std::exchange(process_, 0), &status, 0);
        close(ready_pipe_);
    }
    return status == 0;
}

void ChildProcess::kill() {
    if (process_ > 0)
        ::kill(process_, SIGKILL);
    std::ignore = succeeded();
}

void ChildProcess::sleep_for_ever() {
    for (;;)
        pause();
}

}  // namespace ravik
