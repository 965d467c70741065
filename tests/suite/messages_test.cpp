/*
 * Checks messages between logins and SMS messages sent through a gateway. For the first, a form
 * addresses one live login and each workstation then polls for what is its own. For the second, a
 * scripted peer on the local machine records the requests, which are inspected after the form has
 * closed.
 */
#include "frame/tmrapl.h"
#include "hlavna/grdgrid.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "suite/suite_forms.h"
#include "support/frame/company_test.h"
#include "support/net/scripted_peer.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

class Messages : public LocalCompanyTest {
protected:
    Messages() { register_suite(registry); }
    FormRegistry registry;
};

TEST_F(Messages, ALiveLoginGetsWhatIsSentToItAndNobodyElseDoes) {
    // Both log in before the form opens, so that they are there to be chosen. Peter is the one who
    // must receive nothing.
    Workstation jana{installation(), "jana"};
    Workstation peter{installation(), "peter"};
    ModalUser user;
    user.then([](QWidget& logins) {
        screenshot(logins, "e_aktlog");
        Grdgrid& grid = grid_of(logins);
        grid.setFocus();
        EXPECT_TRUE(choose_row(grid, "jana"));
        type_keys("{Tab}{Tab}Príďte k pultu.");
        click(logins, "Poslať");
    });
    registry.open(forms::e_aktlog, context);

    // Polling is started by hand for both, so peter's empty list means that nothing was addressed
    // to him, not that he never looked.
    jana.oapp.start_polling().zistispravu();
    peter.oapp.start_polling().zistispravu();
    EXPECT_THAT(jana.shell.calls,
                testing::ElementsAre("e_message Príďte k pultu. Správca " + jana.oapp.idlogin));
    EXPECT_THAT(peter.shell.calls, testing::IsEmpty());
}

TEST_F(Messages, NobodySendsWhenMessagesAreOff) {
    settings.set(e_nosprava, true);
    EXPECT_EQ(error_of([&] { registry.open(forms::e_aktlog, context); }),
              "Posielanie správ je vypnuté v nastaveniach prostredia.");
}

TEST_F(Messages, AnSmsGoesToTheTypedNumberAndAFailedOneIsToldWithTheWindowKept) {
    ScriptedPeer gateway{{"\x1c\x01\x10"}};
    settings.set(e_smstyp, "GSMBRANA");
    settings.set(e_smsip, "127.0.0.1");
    // The port is known only once the peer exists, so the settings follow its construction.
    settings.set(e_smspor, QString::number(gateway.port()));
    ModalUser user;
    user.then([](QWidget& form) {
        screenshot(form, "e_sms");
        click(form, "Odoslať");  // Nothing typed: nothing is sent.
        type_keys("0905 123 456{Tab}Zariadenie je opravené.");
        click(form, "Odoslať");
    });
    registry.open(forms::e_sms, context);
    // Two clicks but one request: the empty form was stopped before the gateway was reached.
    ASSERT_EQ(gateway.requests().size(), 1);
    // The number was typed with spaces and must arrive without them. The text expected below stops
    // before its accented letter, whose bytes depend on the encoding.
    EXPECT_TRUE(gateway.requests()[0].contains("0905123456")) << gateway.requests()[0].data();
    EXPECT_TRUE(gateway.requests()[0].contains("Zariadenie je opraven"));
    EXPECT_THAT(dialogs.take(), testing::ElementsAre("Napíšte telefónne číslo a text správy."));
    EXPECT_THAT(dialogs.notices, testing::Contains("SMS bola odoslaná."));

    settings.set(e_smspor, QString::number(closed_port));
    bool still_open = false;
    user.then([&](QWidget& form) {
        type_keys("0905123456{Tab}Text");
        click(form, "Odoslať");
        // Noted inside the step, because the window is closed by the time the test can check it.
        still_open = form.isVisible();
        click(form, "Zavrieť");
    });
    registry.open(forms::e_sms, context);
    EXPECT_TRUE(still_open);
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("SMS na číslo 0905123456 sa neodoslala"))
        << told[0].toStdString();
}

}  // namespace
}  // namespace ravik
