/*
 * Checks that the payment dialog works out the cash in hand from the stored movements of its own
 * register.
 */
#include "ekasa/register_fixture.h"
#include "ekasa/s_posden.h"
#include "ekasa/ui/payment_dialog.h"
#include "support/ui/windows.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

class Payment : public LocalCompanyTest, public RegisterDesk {
protected:
    // LocalCompanyTest is the first base, so it is built before RegisterDesk receives it.
    Payment() : RegisterDesk(static_cast<Workstation&>(*this)) {}
};

TEST_F(Payment, TheDialogShowsTheCashOfTheRegistersOpenDay) {
    ekasa::s_posden(context, "1", movement::sale, "1", 100, 30, 0, "", "");
    ekasa::s_posden(context, "1", movement::cash, "2", -20, 0, 0, "", "výber");
    ekasa::s_posden(context, "2", movement::sale, "1", 500, 0, 0, "", "");
    PaymentDialog dialog(context, [](const QString&, const Values&) -> Value { return {}; },
                         {"FA2026001", 120, "0001"});
    show_window(dialog);
    // 100 - 30 - 20 = 50; the 500 belongs to register "2".
    EXPECT_THAT(visible_text(dialog).toStdString(), testing::HasSubstr("Stav hotovosti\n50,00"));
}

}  // namespace
}  // namespace ravik
