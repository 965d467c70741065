#include "forms/order_dialogs.h"
#include "frame/command_line.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/guarded_application.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/os/system.h"
#include "print/ui/print_forms.h"
#include "skl_fm/drivers.h"
#include "suite/login_form.h"
#include "suite/program_forms.h"
#include "suite/servis_shell.h"

#include <QKeyEvent>

namespace ravik {
namespace {

const ProgramHelp help{
    "servis",
    "Usage: servis [-C PROGRAM_FOLDER]\n\n"
    "The desktop program of RAVIK: service orders from intake to hand-over. A program folder\n"
    "without a company or a user first asks for the company and its administrator.\n"};

/// The keys pressed while a fiscal module's driver waits: a key ends its pause. Meanwhile the
/// other input of the windows is held back, so that nothing else starts in the middle.
class DriverKeys : public QObject {
public:
    std::optional<int> take() {
        looking_ = true;
        QCoreApplication::processEvents();
        looking_ = false;
        return std::exchange(key_, {});
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!looking_)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            key_ = key == Qt::Key_Escape ? 27 : key;
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        default: return QObject::eventFilter(watched, event);
        }
    }

    bool looking_ = false;
    std::optional<int> key_;
};

int run(const CommandLine& line, int argc, char** argv) {
    if (!line.arguments.isEmpty())
        throw UsageError("unknown argument " + line.arguments.first());
    if (line.batch)
        throw Error("servis needs a display; the command line program is ravik.");
    GuardedApplication application(argc, argv);
    apply_look(application);
    DriverKeys keys;
    application.installEventFilter(&keys);
    plug_in_fiscal_modules([&keys] { return keys.take(); });
    WindowClock clock;
    WindowDialogs dialogs;
    Frm_tepl progress;
    Startapp oapp(line.program_folder, "SERVIS", clock, dialogs, progress);
    application.on_escape = [&oapp](const std::exception& error) { e_errhand(oapp, error); };
    const auto unguarded = qScopeGuard([&application] { application.on_escape = {}; });
    WindowPrinting printing;
    FormRegistry registry;
    OrderDialogs dialogs_of_orders;
    register_program_forms(registry, dialogs_of_orders, printing);
    ServisShell shell(oapp, registry, &printing);
    oapp.plug_in(shell);
    CaptionTranslator captions([&oapp](const QString& text) { return lncap(oapp, text); });
    QApplication::installTranslator(&captions);
    if (!first_start(oapp) || !oapp.login())
        return exit_success;  // The user left before working; failures have been shown.
    oapp.start_polling();
    const int result = application.exec();
    oapp.destroy();
    plug_in_fiscal_modules();  // No driver made later reads the keys of a loop that has ended.
    return result == 0 ? exit_success : exit_failure;
}

}  // namespace
}  // namespace ravik

int main(int argc, char** argv) {
    using namespace ravik;
    const PrivateRuntimeFolder runtime;
    return run_command_line(help, words_of(argc, argv),
                            [&](const CommandLine& line) { return run(line, argc, argv); });
}
