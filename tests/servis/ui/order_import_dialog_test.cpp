/*
 * Transfers an order waiting at a partner's into the order being added here. The source chosen in
 * the box decides where the list comes from: the "PSV" service is read from the partner's database
 * on the central server, the "SIG" one is asked of the portal, which a fake answers. A transfer
 * copies the fields, puts the foreign number into intcgar, sets lretval and closes the dialog; a
 * refused one leaves the dialog open and intcgar empty. Marking is a separate step that sets
 * uzimport in the partner's table.
 */
#include "servis/ui/order_import_dialog.h"

#include "hlavna/grdgrid.h"
#include "schema/channels.h"
#include "schema/order_sources.h"
#include "schema/service_staff.h"
#include "schema/web_exchange.h"
#include "support/forms/fake_portal.h"
#include "support/forms/order_test.h"
#include "support/ui/windows.h"

#include <QComboBox>
#include <QPushButton>

namespace ravik {
namespace {

/// An order being added, and a partner's server on the central server with two orders for us.
class OrderImportWindow : public LocalOrderTest {
protected:
    OrderImportWindow() {
        oapp.sql_client = central.login.driver;
        settings.set(e_webdirsrv, central.login.server);
        settings.set(e_extuid, central.login.user);
        settings.set(e_extpwd, central.login.password);
        create_order_sources(*partner_db);
        database.insert(v_servisy::table, {{v_servisy::id_servis, "PS"},
                                           {v_servisy::servis, "Partner Servis"},
                                           {v_servisy::druhexser, "I"},
                                           {v_servisy::sposob, "PSV"}});
        database.insert(v_servisy::table, {{v_servisy::id_servis, "SG"},
                                           {v_servisy::servis, "Samsung GSPN"},
                                           {v_servisy::druhexser, "I"},
                                           {v_servisy::sposob, "SIG"},
                                           {v_servisy::id_garant, "SAM"}});
        // The first order has a complaint date (datreklam) and the second just datum; the list's
        // date column has to fall back on the latter.
        const Record waiting[] = {
            {{zakazka::zakazka, "501"},
             {zakazka::partner, "PS"},
             {zakazka::firma, "Kováčová Mária"},
             {zakazka::typ, "UE40"},
             {zakazka::vyr_cislo, "SN-501"},
             {zakazka::kod_www, "QR501"},
             {zakazka::popis, "Nejde obraz"},
             {zakazka::datreklam, DateTime(QDate(2026, 3, 4))}},
            {{zakazka::zakazka, "502"},
             {zakazka::partner, "PS"},
             {zakazka::firma, "Horváth Peter"},
             {zakazka::kod_www, "QR502"},
             {zakazka::datum, DateTime(QDate(2026, 3, 5))}},
        };
        for (const Record& row : waiting)
            partner_db->insert(zuv_zakexp::table, row);
        open();
        fill_paid_repair();
    }

    QStringList shown_numbers(Grdgrid& grid) const { return column_of(grid.rows(), 1); }

    const TestLogin central;
    // Uses central, so it has to be declared after it. The partner's database bears the name of
    // the login's user, which is how the dialog finds it with no database name in the settings.
    const std::shared_ptr<Database> partner_db = [this] {
        ServerLogin own = central.login;
        own.database = own.user;
        return Database::connect(own);
    }();
    const std::shared_ptr<FakePortal> portal = std::make_shared<FakePortal>();
};

TEST_F(OrderImportWindow, AnOrderIsMarkedFoundByItsLabelAndTransferred) {
    const QString number = order.number();
    OrderImportDialog dialog(order, portal);
    show_window(dialog);
    EXPECT_EQ(dialog.findChild<QComboBox*>()->currentText(), "Partner Servis");
    click(dialog, "Import");
    Grdgrid& grid = grid_of(dialog);
    EXPECT_THAT(shown_numbers(grid), ElementsAre("501", "502"));
    EXPECT_THAT(column_of(grid.rows(), 0), ElementsAre("04.03.2026", "05.03.2026"));
    screenshot(dialog, "order_import");

    // An order that has stopped waiting since it was listed is not taken, and the dialog stays.
    grid.setCurrentIndex(grid.rows().index(1, 1));
    partner_db->update(zuv_zakexp::table, {{web_zakexp::uzimport, true}},
                       zakazka::zakazka == "502");
    // The row was read before the update, so the dialog has to ask the server again before it
    // copies a field; the empty intcgar below shows that nothing was taken.
    click(dialog, "Prenos do SL");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("už nenachádza")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.lretval);
    EXPECT_EQ(order.get(zakazka::intcgar), "");

    // Order 502 carries the mark already. Setting it once more still counts as done, and the row
    // leaves the list.
    click(dialog, "Označiť ako importované");
    EXPECT_THAT(shown_numbers(grid), ElementsAre("501"));
    EXPECT_TRUE(partner_db->select_first(zuv_zakexp::table, zakazka::zakazka == "502")
                    ->get(web_zakexp::uzimport));

    // From a scanned address the code after id_www= is taken, as the message shows by naming QR404
    // alone; the bare code of the next scan has to work too.
    dialog.ean_assign("https://servis.example/stav?id_www=QR404");
    EXPECT_THAT(dialogs.take(), ElementsAre("Zákazka s kódom 'QR404' nebola nájdená..."));
    dialog.ean_assign("QR501");
    EXPECT_EQ(grid.currentIndex().row(), 0);
    click(dialog, "Prenos do SL");
    EXPECT_TRUE(dialog.lretval);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(order.get(zakazka::firma) + '/' + order.get(zakazka::vyr_cislo) + '/' +
                  order.get(zakazka::popis) + '/' + order.get(zakazka::intcgar),
              "Kováčová Mária/SN-501/Nejde obraz/501");
    EXPECT_EQ(order.number(), number) << "the order keeps its own number";
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(OrderImportWindow, WhatTheOrderCannotHoldIsToldWhenItIsTransferred) {
    // The partner keeps longer names than we do.
    partner_db->execute(Sql("DROP VIEW \"zuv_zakneimp\""));
    // PostgreSQL refuses to change the type of a column that a view uses, so the view goes first
    // and is made again afterwards, now with the wider column.
    partner_db->execute(Sql("ALTER TABLE \"zuv_zakexp\" ALTER COLUMN \"firma\" TYPE varchar(120)"));
    partner_db->execute(Sql("CREATE VIEW \"zuv_zakneimp\" AS SELECT * FROM \"zuv_zakexp\" WHERE "
                            "\"uzimport\" = 0"));
    // 41 characters twice make 82: they fit the partner's 120 and exceed our column, whose width
    // is read from the schema below.
    const QString long_name = QString("Obchodný dom Rozkvet, odbytové stredisko ").repeated(2);
    partner_db->execute(
        Sql("UPDATE \"zuv_zakexp\" SET \"firma\" = ? WHERE \"zakazka\" = '501'", {long_name}));
    OrderImportDialog dialog(order, portal);
    show_window(dialog);
    click(dialog, "Import");
    grid_of(dialog).setCurrentIndex(grid_of(dialog).rows().index(0, 1));
    click(dialog, "Prenos do SL");
    const int width = zakazka::firma.type().width;
    EXPECT_EQ(order.get(zakazka::firma), long_name.left(width).trimmed());
    EXPECT_THAT(
        dialogs.take(),
        ElementsAre(AllOf(Mentions("neprevzal"),
                          Mentions(QString("Firma / priezvisko: najviac %1 znakov").arg(width)))));
}

TEST_F(OrderImportWindow, APortalThatIsNotThereLeavesNothingToMark) {
    portal->answer = {.done = true, .aktzak = {Record{{zakazka::zakazka, "G1"}}}};
    OrderImportDialog dialog(order, portal);
    show_window(dialog);
    auto& source = *dialog.findChild<QComboBox*>();
    source.setFocus();
    type_keys("{Down}");
    EXPECT_EQ(source.currentText(), "Samsung GSPN");
    click(dialog, "Import");
    EXPECT_THAT(portal->calls, ElementsAre("expdirsam4 SAM SO_ACK_LIST"));
    EXPECT_THAT(shown_numbers(grid_of(dialog)), ElementsAre("G1"));
    // Marking writes to a partner's table, and an order from the portal has none, so the button is
    // off.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Označiť ako importované") {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    // Drops what the host has recorded so far, so that what follows is the button's work alone.
    host.take();
    click(dialog, "Poradie");
    EXPECT_THAT(host.take(), ElementsAre("ciselnik v_garant")) << "the guarantors' order";
    click(dialog, "Koniec");
    EXPECT_FALSE(dialog.lretval);
    EXPECT_EQ(order.get(zakazka::intcgar), "");
}

TEST_F(OrderImportWindow, ATransferTellsWhichTextsTheOrderCouldNotHoldWhole) {
    // 9 + 291 = 300 characters. Where the column cuts them behind the first word an x stands last,
    // so the expected text needs no trimming here.
    const QString long_name = QString("Družstvo ") + QString(291, u'x');
    portal->answer = {.done = true,
                      .aktzak = {Record{{zakazka::zakazka, "G1"},
                                        {zakazka::firma, long_name},
                                        {zakazka::mesto, "Žilina"}}}};
    OrderImportDialog dialog(order, portal);
    show_window(dialog);
    auto& source = *dialog.findChild<QComboBox*>();
    source.setFocus();
    type_keys("{Down}");
    click(dialog, "Import");
    dialogs.take();
    // No row is chosen first: the import has to leave its first row current.
    click(dialog, "Prenos do SL");
    EXPECT_TRUE(dialog.lretval);
    EXPECT_EQ(order.get(zakazka::firma), long_name.left(zakazka::firma.type().width));
    EXPECT_EQ(order.get(zakazka::mesto), "Žilina");
    // mesto fits whole and must not be listed, since the message names just the fields that were
    // cut.
    EXPECT_THAT(dialogs.take(),
                ElementsAre(AllOf(Mentions("neprevzal"), Mentions("Firma / priezvisko: najviac"),
                                  Not(Mentions("Mesto")))));
}

}  // namespace
}  // namespace ravik
