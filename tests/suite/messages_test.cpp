#include "frame/tmrapl.h"
#include "hlavna/grdgrid.h"
#include "schema/environment.h"
#include "suite/suite_forms.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

class Messages : public LocalCompanyTest {
protected:
    Messages() { register_suite(registry); }
    FormRegistry registry;
};

TEST_F(Messages, ALiveLoginGetsWhatIsSentToItAndNobodyElseDoes) {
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

}  // namespace
}  // namespace ravik
