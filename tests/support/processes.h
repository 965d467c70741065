#pragma once

#include <QStringList>
#include <functional>

namespace ravik {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

/// Runs a program to its end. Throws when it is not installed.
Outcome run(const QString& program, const QStringList& arguments, const QByteArray& input = {});
/// What a script prints under Debian's Python, which has the independent readers. Throws when it
/// fails.
QString python(const QString& script, const QStringList& arguments = {});

/// A real second process, forked from the test. It inherits the test's open files, so it must open
/// its own databases and leave the test's alone. It is killed, if need be, when this object goes.
class ChildProcess {
public:
    /// `body` may call `ready` to release `wait_until_ready`. Throwing is failure.
    using Body = std::function<void(const std::function<void()>& ready)>;

    explicit ChildProcess(const Body& body);
    ~ChildProcess() { kill(); }
    Q_DISABLE_COPY_MOVE(ChildProcess)

    /// False when the process ended without being ready.
    [[nodiscard]] bool wait_until_ready() const;
    /// Waits for the end; true when the body returned.
    [[nodiscard]] bool succeeded();
    /// Pulls the plug: no destructor runs.
    void kill();

    /// For a body that holds something until it is killed.
    [[noreturn]] static void sleep_for_ever();

private:
    int process_ = 0;
    int ready_pipe_ = -1;
};

}  // namespace ravik
