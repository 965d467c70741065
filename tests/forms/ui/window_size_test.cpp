/*
 * Opens the order window in each listed configuration over a filled demo company and measures it
 * against a laptop's screen. For every opening it checks the smallest size the window can shrink
 * to, the size it opens at, the room for a category's code and the place of the two main buttons.
 * The settings are made before the first window is built.
 */
#include "forms/order_profile.h"
#include "forms/ui/order_openings.h"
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

// Compares each side by itself, limits included: 1366 × 700 fits the laptop, 1367 × 600 does not.
bool within(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

class OrderWindowSizes : public LocalCompanyTest {
protected:
    // The demo data must hold at least one order, because the test dereferences the first one
    // without a check.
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
    for (const OrderOpening& o : order_openings(stored)) {
        OrderWindow window(context, seams, {}, o.profile());
        ASSERT_TRUE(window.open(o.number, o.opening)) << o.name;
        show_window(window);
        // The comma with its space is replaced first, so a name like "cash register, new" becomes
        // "cash_register_new". In the other order a comma would remain.
        screenshot(window, QString::fromStdString(o.name).replace(", ", "_").replace(' ', '_'));
        // Takes the larger value on each side: 1200 × 650 and 1300 × 600 give 1300 × 650.
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        EXPECT_TRUE(within(least, laptop))
            << o.name << ": shrinks to " << least.width() << " × " << least.height();
        // The screen of the tests may be smaller than a laptop's.
        const QSize screen = window.screen()->availableGeometry().size().expandedTo(least);
        EXPECT_TRUE(within(window.size(), screen))
            << o.name << ": opens at " << window.width() << " × " << window.height();
        // Needed besides the check above, since the screen of the tests may also be wider than a
        // laptop's.
        EXPECT_LE(window.width(), laptop.width()) << o.name;
        const auto* category =
            qobject_cast<QLineEdit*>(window.fields()[zakazka::garkat.name()].widget);
        ASSERT_TRUE(category);
        // If the code is 90 pixels wide, the field needs at least 102.
        EXPECT_GE(category->width() - 12, category->fontMetrics().horizontalAdvance("POKLADNICA"))
            << o.name << ": a category's code is cut";
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == "Zapísať" || button->text() == "Zavrieť") {
                // Maps the button's top left corner into the window, as its own position is
                // relative to its parent.
                const QRect place(button->mapTo(&window, QPoint()), button->size());
                EXPECT_TRUE(window.rect().contains(place) || !button->isVisible()) << o.name;
            }
        }
    }
}

}  // namespace
}  // namespace ravik
