#include "platform/core/device_reply.h"
#include "platform/core/error.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

TEST(DeviceReply, ReadsTheNumbersThatFit) {
    EXPECT_EQ(reply_number(u" 12,50 ", "suma"), Decimal::scaled(1250, 2));
    EXPECT_EQ(reply_number(u"-3.5 ks", "mnozstvo", ReplyReading::Leading), Decimal::scaled(-35, 1));
    EXPECT_EQ(reply_int(u"40 znakov", "15", ReplyReading::Leading), 40);
    EXPECT_EQ(reply_number(u"999999999999.99", "suma"), Decimal::scaled(99999999999999, 2));
}

TEST(DeviceReply, RefusesWhatIsNoNumberOrDoesNotFitAndNamesTheField) {
    const QString fifty(50, u'9');
    const struct {
        QString text;
        ReplyReading reading;
    } refused[] = {
        {fifty, ReplyReading::Whole},
        {fifty + " Kč", ReplyReading::Leading},
        {"3 ks", ReplyReading::Whole},
        {"ks", ReplyReading::Leading},
        {"", ReplyReading::Whole},
        {"1e30", ReplyReading::Whole},
        {"1000000000000", ReplyReading::Whole},
    };
    for (const auto& [text, reading] : refused) {
        try {
            reply_number(text, "FRMONEY", reading);
            ADD_FAILURE() << text.toStdString();
        } catch (const BadValue& error) {
            EXPECT_THAT(
                error.text().toStdString(),
                ::testing::StartsWith("Pokladnica vrátila neplatnú hodnotu v poli „FRMONEY“"));
            EXPECT_LT(error.text().size(), 100) << "a long reply is shown short";
        }
    }
    EXPECT_THROW(reply_int(u"2.5", "pocet"), BadValue);
    try {
        ReplyReader("Váha vrátila").number(u"7777777777777", "váha");
        ADD_FAILURE() << "a weight of thirteen digits";
    } catch (const BadValue& error) {
        EXPECT_EQ(error.text(), "Váha vrátila neplatnú hodnotu v poli „váha“: „7777777777777“.");
    }
    EXPECT_THROW(reply_int(u"1234567890", "pocet"), BadValue);
}

}  // namespace
}  // namespace ravik
