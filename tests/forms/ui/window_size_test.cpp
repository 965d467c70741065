#include "forms/order_profile.h"
#include "forms/ui/order_window.h"
#include "install/demo.h"
#include "schema/serviini.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace ravik {
namespace {

/// A laptop's 1366 × 768, less a title bar and the desktop's panel.
constexpr QSize laptop{1366, 700};

bool within(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

class OrderWindowSizes : public LocalCompanyTest {
protected:
    OrderWindowSizes() { fill_demo_company(database, clock.today(), 12, progress); }

    OrderDialogs order_dialogs;
    OrderWindowSeams seams{.dialogs = &order_dialogs};
};

TEST_F(OrderWindowSizes, EachConfigurationOpensAndShrinksWithinALaptopsScreen) {
    // The settings that show more of the form.
    settings.set(v_emlp, true);
    settings.set(v_www, true);
    settings.set(v_intsl, true);
    settings.set(v_stavbt, true);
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
            screenshot(window, QString::fromStdString(name).replace(", ", "_").replace(' ', '_'));
            const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
            EXPECT_TRUE(within(least, laptop))
                << name << ": shrinks to " << least.width() << " × " << least.height();
            // The screen of the tests may be smaller than a laptop's.
            const QSize screen = window.screen()->availableGeometry().size().expandedTo(least);
            EXPECT_TRUE(within(window.size(), screen))
                << name << ": opens at " << window.width() << " × " << window.height();
            EXPECT_LE(window.width(), laptop.width()) << name;
            const auto* category =
                qobject_cast<QLineEdit*>(window.fields()[zakazka::garkat.name()].widget);
            ASSERT_TRUE(category);
            EXPECT_GE(category->width() - 12,
                      category->fontMetrics().horizontalAdvance("POKLADNICA"))
                << name << ": a category's code is cut";
            for (QPushButton* button : window.findChildren<QPushButton*>()) {
                if (button->text() == "Zapísať" || button->text() == "Zavrieť") {
                    const QRect place(button->mapTo(&window, QPoint()), button->size());
                    EXPECT_TRUE(window.rect().contains(place) || !button->isVisible()) << name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace ravik
