// An order that a partner registered on its server is taken into a new order and saved, as the
// desk does it: the company set up by the administrator's command, the desktop program's windows in
// this process, and the partner's server a real database beside the company.

#include "forms/order_dialogs.h"
#include "forms/ui/order_forms.h"
#include "forms/ui/order_window.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "platform/os/files.h"
#include "schema/order_sources.h"
#include "schema/web_exchange.h"
#include "schema/zakazka.h"
#include "servis/ui/repair_dialogs.h"
#include "suite/servis_shell.h"
#include "suite/suite_forms.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/scripted.h"
#include "support/store/engines.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>

namespace ravik {
namespace {

// The commands run as separate processes and the windows in this one; they meet in the `program`
// folder, passed to the first as -C and to the second through Startapp.
class OrderImportDay : public testing::TestWithParam<Engine> {
protected:
    // The registry is filled before the shell is built from it. Nothing is printed here, so the
    // order forms get a null in place of a printing object.
    OrderImportDay() {
        apply_look(*qApp);
        register_suite(registry);
        register_repair_dialogs(order_dialogs);
        register_repair_forms(registry);
        register_order_forms(registry, order_dialogs, nullptr);
    }
    // `oapp` is still null if the test ended before the program was started. The program goes down
    // before the databases are dropped, so it no longer uses them.
    ~OrderImportDay() override {
        if (oapp)
            oapp->destroy();
        if (GetParam() == Engine::Server)
            drop_test_databases(company);
    }

    // ASSERT_EQ needs a void function and returns from this one only, with the command's output in
    // the message. `input` goes to the child's standard input, which keeps passwords out of the
    // arguments.
    void succeed(const QStringList& words, const QByteArray& input = {}) const {
        const Outcome outcome =
            run(program_path("ravik"), QStringList{"-C", program.path()} + words, input);
        ASSERT_EQ(outcome.status, 0) << words.join(' ').toStdString() << '\n'
                                     << outcome.out.toStdString() << outcome.err.toStdString();
    }

    /// The administrator's part: the company, its user, the central server's login and the
    /// partner as a source of imported orders.
    void set_up_the_company() {
        succeed({"init"});
        const ServerLogin server = test_server();
        if (GetParam() == Engine::Server)
            succeed({"company", "add", company, "Servis Tatry", "--server", server.server,
                     "--driver", server.driver, "--login", server.user, "--password-stdin"},
                    server.password.toUtf8() + '\n');
        else
            succeed({"company", "add", company, "Servis Tatry"});
        succeed(
            {"user", "add", "jana", "Jana Malá", "--initials", "JM", "--admin", "--password-stdin"},
            "tajne\n");
        // This is the login from which the test later derives the partner's connection, so the
        // program looks for orders on the server where the test puts them.
        succeed({"set", "ravikini.ini", "e_sqldriver=" + central.login.driver,
                 "e_webdirsrv=" + central.login.server, "e_extuid=" + central.login.user, "--stdin",
                 "e_extpwd"},
                central.login.password.toUtf8() + '\n');
        // The id PS matches `partner` in the order inserted later.
        write_file(work / "servisy.csv",
                   "id_servis,servis,druhexser,sposob\nPS,Partner Servis,I,PSV\n");
        succeed({"import", "--company", company, "v_servisy", work / "servisy.csv"});
    }

    TempFolder program;
    TempFolder work;
    const QString company = GetParam() == Engine::Server ? unique_database_name() : "SERVIS";
    const TestLogin central;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    // Built in the test and not with the fixture, because the company and its settings must exist
    // first.
    std::unique_ptr<Startapp> oapp;
    FormRegistry registry;
    OrderDialogs order_dialogs;
    // Declared after `oapp` and `registry`, both of which it is built from: members are destroyed
    // in reverse order, so the shell goes first.
    std::unique_ptr<ServisShell> shell;
};
ON_BOTH_ENGINES(OrderImportDay);

TEST_P(OrderImportDay, APartnersOrderBecomesANewOrderAndIsSaved) {
    set_up_the_company();
    const auto partner_db = [&] {
        ServerLogin own = central.login;
        // The partner's tables go into a database named after the login's user.
        own.database = own.user;
        return Database::connect(own);
    }();
    create_order_sources(*partner_db);
    // `intcgar` is what finds the saved order at the end, since its own number must differ from
    // P-77.
    partner_db->insert(zuv_zakexp::table, {{zakazka::zakazka, "P-77"},
                                           {zakazka::partner, "PS"},
                                           {zakazka::intcgar, "PS-2026-77"},
                                           {zakazka::typ, "UE40"},
                                           {zakazka::garkat, "TV"},
                                           {zakazka::vyrobca, "Samsung"},
                                           {zakazka::vyr_cislo, "SN-7700"},
                                           {zakazka::popis, "Nejde obraz"},
                                           {zakazka::firma, "Kováč"},
                                           {zakazka::meno, "Ľubomír"},
                                           {zakazka::adresa, "Hlavná 12"},
                                           {zakazka::psc, "010 01"},
                                           {zakazka::mesto, "Žilina"},
                                           {zakazka::telefon, "0905123456"},
                                           {zakazka::doprprij, "O"},
                                           {zakazka::doprvyd, "O"},
                                           {zakazka::cena, 50}});

    oapp = std::make_unique<Startapp>(program.path(), "SERVIS", clock, dialogs, progress);
    shell = std::make_unique<ServisShell>(*oapp, registry);
    oapp->plug_in(*shell);
    ModalUser user;
    // The keys are queued before login(), which runs the window that receives them.
    user.types("jana{Tab}tajne{Return}");
    ASSERT_TRUE(oapp->login());
    show_window(shell->window());

    type_keys("{Ctrl+Shift+N}");
    OrderWindow* window = nullptr;
    // The key press returns no window, so the new one is sought among the top-level widgets; the
    // visibility check passes over those that exist but are not shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<OrderWindow*>(widget); found && found->isVisible())
            window = found;
    ASSERT_TRUE(window);
    // Queued ahead of the click on "Import SL", which opens the dialog these steps work in.
    user.then([](QWidget& import) {
        click(import, "Import");
        EXPECT_THAT(visible_text(import), Mentions("Zákazky pripravené na import"));
        // The whole column is compared, so an extra order in the list would fail here too.
        EXPECT_THAT(column_of(grid_of(import).rows(), 1), ElementsAre("P-77"));
        screenshot(import, "day_order_import");
        click(import, "Prenos do SL");
    });
    click(*window, "Import SL");
    screenshot(*window, "day_imported_order");
    click(*window, "Zapísať");
    // An empty list means that neither the import nor the save raised a message.
    EXPECT_THAT(dialogs.take(), IsEmpty());

    Database& database = oapp->context().database();
    const auto saved = database.select_first(zakazka::table, zakazka::intcgar == "PS-2026-77");
    // On failure, the count of stored orders tells an order that was not saved at all (0) from one
    // saved without the partner's reference.
    ASSERT_TRUE(saved) << database.select(zakazka::table).size();
    // The serial number and the name come from the partner's row; `stav` was not set there, so "P"
    // is the program's own value for the new order.
    EXPECT_EQ(saved->get(zakazka::vyr_cislo) + '/' + saved->get(zakazka::firma) + '/' +
                  saved->get(zakazka::stav),
              "SN-7700/Kováč/P");
    EXPECT_NE(saved->get(zakazka::zakazka), "P-77") << "the order has a number of its own";
    // The import leaves the partner's row waiting: marking it is the user's own step.
    EXPECT_FALSE(partner_db->select_first(zuv_zakexp::table)->get(web_zakexp::uzimport));
}

}  // namespace
}  // namespace ravik
