#pragma once

#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "support/scripted.h"
#include "support/store/engines.h"

namespace ravik {

/// Windows that only keep what they were asked for.
class ScriptedShell : public Shell {
public:
    bool e_login(Startapp& oapp) override { return on_login && on_login(oapp); }
    void run_program(const QString& name) override { calls << name; }
    void open_form(const QString& name, const Values& parameters) override;
    std::optional<ActiveForm> active_form() override;
    void close_active_form() override { forms.pop_back(); }
    void end_event_loop() override { ended = true; }
    void e_scrrclick(const ScreenMenu& menu) override { screen_menu = menu; }
    void set_caption(const QString& text) override { caption = text; }
    void ehelpweb(const QString& topic) override { calls << "ehelpweb " + topic; }
    void set_help_file(const QString& file) override { help_file = file; }

    std::function<bool(Startapp&)> on_login;
    QStringList calls;              ///< Programs and forms, each with its parameters after blanks.
    std::vector<ActiveForm> forms;  ///< The last one is active.
    ScreenMenu screen_menu;
    QString caption;
    std::optional<QString> help_file;  ///< Empty: help switched off.
    bool ended = false;
};

/// A program folder with one company. Both hold every declared table with its starting rows.
class TestInstallation {
public:
    explicit TestInstallation(Engine engine);
    /// Drops the server databases whose names begin with a company's, so archives go too.
    ~TestInstallation();

    const TestInstallation& installation() const { return *this; }
    /// One more company of the same kind.
    CompanyFacts add_company();

    const TempFolder program;
    CompanyFacts company;

private:
    Engine engine_;
    QStringList server_databases_;
};

/// The program SERVIS on one computer, logged in to the installation's company as the application
/// type "V". Each has connections of its own. The user's initials are the first two letters of the
/// login name, in capitals. Tables open without the loading notice.
class Workstation {
public:
    explicit Workstation(const TestInstallation& installation, const QString& login = "admin");

    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    ScriptedShell shell;
    Startapp oapp;
    Settings& settings = oapp.settings;

private:
    DataWorkspace form_;

public:
    const Context context = form_;
    Workspace& workspace = context.workspace;
    Database& database = context.database();
};

/// The fixture of everything above the frame:
///
///     class Orders : public CompanyTest {};
///     ON_BOTH_ENGINES(Orders);
///     TEST_P(Orders, ...) { Workstation other{installation(), "jana"}; opendbf(context, ...); }
class CompanyTest : public testing::TestWithParam<Engine>,
                    public TestInstallation,
                    public Workstation {
protected:
    CompanyTest() : TestInstallation(GetParam()), Workstation(installation()) {}
};

/// The same for `TEST_F`, where the engine makes no difference.
class LocalCompanyTest : public testing::Test, public TestInstallation, public Workstation {
protected:
    LocalCompanyTest() : TestInstallation(Engine::Local), Workstation(installation()) {}
};

}  // namespace ravik
