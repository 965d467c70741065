#include "forms/order_profile.h"
#include "forms/ui/order_window.h"
#include "install/demo.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace ravik {
namespace {

/// Set in the run of the test that is on the framed screen.
constexpr auto on_screen = "RAVIK_FRAMED_SCREEN";

/// A laptop's screen under a real window manager, for as long as it lives.
class FramedScreen {
public:
    FramedScreen() {
        // The server takes a display number that is free and tells it.
        server_.start("Xvfb",
                      {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        server_.waitForReadyRead(10000);
        display_ = ':' + QString::fromLatin1(server_.readLine()).trimmed();
        const QString started = ready_ / "openbox";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        manager_.setProcessEnvironment(environment);
        manager_.start("openbox", {"--sm-disable", "--startup", "touch " + started});
        is_up_ =
            display_.size() > 1 && QTest::qWaitFor([&] { return QFile::exists(started); }, 10000);
    }
    ~FramedScreen() {
        for (QProcess* process : {&manager_, &server_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
    FramedScreen(const FramedScreen&) = delete;
    FramedScreen& operator=(const FramedScreen&) = delete;

    bool is_up() const { return is_up_; }
    QString display() const { return display_; }
    QString why_not() {
        return "Xvfb: " + QString::fromLocal8Bit(server_.readAllStandardError()) +
               "\nopenbox: " + QString::fromLocal8Bit(manager_.readAllStandardError());
    }

private:
    QProcess server_;
    QProcess manager_;
    TempFolder ready_;
    QString display_;
    bool is_up_ = false;
};

/// Runs this very test again on a framed screen, where the windows of the xcb platform get a title
/// bar from the window manager; the offscreen platform of the other tests has none.
void run_on_framed_screen() {
    FramedScreen screen;
    ASSERT_TRUE(screen.is_up()) << screen.why_not().toStdString();
    QProcess test;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", screen.display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert(on_screen, "1");
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::MergedChannels);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    test.start(QCoreApplication::applicationFilePath(),
               {QString("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    ASSERT_TRUE(test.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(test.readAll());
    EXPECT_EQ(test.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

class OrderWindowFrames : public LocalCompanyTest {
protected:
    OrderWindowFrames() {
        if (qEnvironmentVariableIsSet(on_screen))
            fill_demo_company(database, clock.today(), 12, progress);
    }

    OrderDialogs order_dialogs;
    OrderWindowSeams seams{.dialogs = &order_dialogs};
};

TEST_F(OrderWindowFrames, EachConfigurationOpensWithItsTitleBarWithinTheScreen) {
    if (!qEnvironmentVariableIsSet(on_screen)) {
        run_on_framed_screen();
        return;
    }
    const QString stored = database.select_first(zakazka::table)->get(zakazka::zakazka);
    struct Case {
        const char* name;
        OrderProfile (*profile)();
    };
    const Case cases[] = {
        {"plain", plain_profile}, {"logistics", logistics_profile}, {"cash register", erp_profile}};
    for (const Case& c : cases) {
        for (const auto& [number, opening] :
             {std::pair{QString(), Opening::New}, std::pair{stored, Opening::Show}}) {
            const std::string name = std::string(c.name) + (number.isEmpty() ? ", new" : ", shown");
            OrderWindow window(context, seams, {}, c.profile());
            ASSERT_TRUE(window.open(number, opening)) << name;
            show_window(window);
            // The frame is known once the window manager has put the window into it.
            ASSERT_TRUE(wait_until([&] {
                return window.frameGeometry().top() < window.geometry().top();
            })) << name
                << ": never framed";
            QTest::qWait(100);  // Any move that the window makes of itself.
            const QRect room = window.screen()->availableGeometry();
            const QRect frame = window.frameGeometry();
            EXPECT_TRUE(room.contains(frame))
                << name << ": the frame " << frame.x() << ", " << frame.y() << ", " << frame.width()
                << " × " << frame.height() << " leaves the screen " << room.width() << " × "
                << room.height();
            // Most of the screen is used: the window is not shrunk by a frame guessed too large.
            EXPECT_GE(frame.width(), room.width() - 4) << name;
        }
    }
}

}  // namespace
}  // namespace ravik
