/*
 * Runs the job table once, either as a batch that writes to the standard streams or with a
 * minimized window. Both ways build a clock, dialogs, a progress display and a Startapp, hand them
 * to E_autkom with the name the program was started under, and turn the result of its run into the
 * exit status. They differ in the Qt application object and in who shows the outcomes.
 */
#include "autkom/jobs/e_autkom.h"
#include "autkom/jobs/ui/runner_window.h"
#include "frame/command_line.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/console.h"
#include "platform/os/system.h"

#include <QApplication>
#include <iostream>

namespace ravik {
namespace {

const char* const usage =
    "Usage: riziver [-C PROGRAM_FOLDER] [--batch]\n\n"
    "Runs the jobs of the job table e_autkom once, company by company. The name it is started\n"
    "under chooses the jobs: riziver the web export, viruvav the SMS jobs, duzovudi the mail\n"
    "queue (with its history), eauteshop the e-shop jobs, and any other name the rest.\n"
    "Without a display, or with --batch, it waits for nobody: each job writes a line with its\n"
    "company, its code and its outcome, messages go to standard error, and the exit status is 1\n"
    "when a job failed.\n";

/// Each row's outcome as one line on standard output.
class ConsoleView : public RunnerView {
public:
    void describe_job(const QString&) override {}
    void outcome(const JobOutcome& outcome) override {
        const char* result = outcome.result == JobOutcome::Result::Done     ? "hotovo"
                             : outcome.result == JobOutcome::Result::Failed ? "zlyhalo"
                                                                            : "nič";
        // Three fields parted by tabs, for example company, job and "hotovo". Flushed at once, so
        // a reader of a pipe sees each outcome while later jobs are still running.
        std::cout << QString("%1\t%2\t%3\n").arg(outcome.company, outcome.job, result).toStdString()
                  << std::flush;
    }
};

int run_batch(const CommandLine& line) {
    SystemClock clock;
    ConsoleDialogs dialogs(std::cerr, line.yes);
    ConsoleProgress progress(std::cerr);
    ConsoleView view;
    // The clock, dialogs and progress are handed over from this function's locals, so they are
    // declared first and outlive the Startapp.
    Startapp oapp(line.program_folder, line.started_as, clock, dialogs, progress);
    return E_autkom(oapp, line.started_as, view).run() ? exit_success : exit_failure;
}

int run_window(const CommandLine& line) {
    WindowClock clock;
    WindowDialogs dialogs;
    // One window plays two parts: it is the Startapp's progress display and the view that E_autkom
    // reports outcomes to.
    RunnerWindow window;
    window.showMinimized();
    Startapp oapp(line.program_folder, line.started_as, clock, dialogs, window);
    return E_autkom(oapp, line.started_as, window).run() ? exit_success : exit_failure;
}

}  // namespace
}  // namespace ravik

int main(int argc, char** argv) {
    using namespace ravik;
    // Taken before either application object exists, since Qt removes its own options from argc
    // and argv.
    const QStringList words = words_of(argc, argv);
    const PrivateRuntimeFolder runtime;
    return run_command_line({"riziver", usage}, words, [&](const CommandLine& line) {
        // The jobs follow from the program's name, so any operand is a usage error, raised before
        // Qt is started.
        if (!line.arguments.isEmpty())
            throw UsageError("unexpected " + line.arguments.first());
        // The application object is chosen here because QApplication needs a display and
        // QCoreApplication does not. It has to stay alive until the run returns, hence one in each
        // branch.
        if (line.batch) {
            const QCoreApplication application(argc, argv);
            return run_batch(line);
        }
        QApplication application(argc, argv);
        return run_window(line);
    });
}
