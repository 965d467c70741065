#include "forms/ui/iris_dialog.h"
#include "forms/ui/order_forms.h"
#include "forms/ui/order_window.h"
#include "schema/channels.h"
#include "schema/guarantors.h"
#include "schema/service_lists.h"
#include "support/files.h"
#include "support/forms/ui/order_typing.h"
#include "support/frame/company_test.h"
#include "support/serial/pty.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QTest>

namespace ravik {
namespace {

class OrderWindowTest : public LocalCompanyTest {
protected:
    OrderWindowTest() {
        database.insert(v_typy::table, {{v_typy::typ, "UE40"},
                                        {v_typy::druh, "Televízor"},
                                        {v_typy::vyrobca, "Samsung"},
                                        {v_typy::garkat, "TV"}});
        database.insert(v_garant::table, {{v_garant::id_garant, "SAM"},
                                          {v_garant::oznacenie, "Samsung"},
                                          {v_garant::pocdnigar, 14}});
    }

    Record stored(const QString& serial) {
        return database.select_first(zakazka::table, zakazka::vyr_cislo == serial).value();
    }

    OrderDialogs order_dialogs;
    FormRegistry registry;
    OrderWindowSeams seams{.dialogs = &order_dialogs, .registry = &registry};
};

TEST_F(OrderWindowTest, TakesInAPaidAndAWarrantyRepairByKeyboardAlone) {
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open({}, Opening::New));
    show_window(window);
    EXPECT_LE(window.frameGeometry().width(), 1366);
    EXPECT_LE(window.frameGeometry().height(), 768);
    EXPECT_EQ(window.focused(), zakazka::typopravy.name());

    type_order(window, {{zakazka::typ, "ue40{Tab}"},
                        {zakazka::vyr_cislo, "sn-1001{Tab}"},
                        {zakazka::popis, "Nejde obraz"},
                        {zakazka::firma,
                         "Kováč{Tab}Ľubomír{Tab}Hlavná 12{Tab}010 01{Tab}Žilina{Tab}0905/123 456"},
                        {zakazka::cena, "50"},
                        {zakazka::doprprij, "o{Tab}o{Tab}"}});
    screenshot(window, "order_paid_intake");
    type_keys("{Ctrl+S}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    const Record paid = stored("SN-1001");
    EXPECT_EQ(paid.get(zakazka::typopravy), repair_type::paid);
    EXPECT_EQ(paid.get(zakazka::garkat), "TV");
    EXPECT_EQ(paid.get(zakazka::druh), "Televízor");
    EXPECT_EQ(paid.get(zakazka::telefon), "0905123456");
    EXPECT_EQ(paid.get(zakazka::cena), Decimal(50));
    EXPECT_EQ(paid.get(zakazka::doprvyd), in_person);
    EXPECT_EQ(paid.get(zakazka::priorita), "23");
    EXPECT_THAT(visible_text(window), Mentions("Prijatá"));
    screenshot(window, "order_paid_saved");

    // A list searches on from what was typed within the interval, and people type slower.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);

    // The next order begins from the toolbar's key, as a warranty repair of the guarantor.
    type_keys("{Ctrl+N}");
    EXPECT_EQ(window.focused(), zakazka::typopravy.name());
    type_keys("z{Tab}");
    type_order(window,
               {{zakazka::typ, "ue40"},
                {zakazka::vyr_cislo, "sn-2002"},
                {zakazka::popis, "Nezapne sa"},
                {zakazka::firma, "Horváthová{Tab}Eva{Tab}Štúrova 3{Tab}811 02{Tab}Bratislava"},
                {zakazka::id_garant, "s{Tab}"},
                {zakazka::typzaropr, "z{Tab}"},
                {zakazka::dat_predaj, "1.12.2025{Tab}"},
                {zakazka::predajca, "Elektro Mráz"},
                {zakazka::doprprij, "o{Tab}o{Tab}"}});
    screenshot(window, "order_warranty_intake");
    EXPECT_FALSE(window.fields()["cena"].widget->isVisible());
    type_keys("{Ctrl+S}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    const Record warranty = stored("SN-2002");
    EXPECT_EQ(warranty.get(zakazka::typopravy), repair_type::warranty);
    EXPECT_EQ(warranty.get(zakazka::id_garant), "SAM");
    EXPECT_EQ(warranty.get(zakazka::typzaropr), warranty_kind::ordinary);
    EXPECT_EQ(warranty.get(zakazka::dat_predaj), QDate(2025, 12, 1));
    EXPECT_EQ(warranty.get(zakazka::priorita), "22");
    EXPECT_EQ(database.count(zakazka::table), 2);
}

/// Every id that the profile names, or that its rules set a state for.
QStringList ids_of(const OrderSession& order) {
    const OrderProfile& profile = order.profile();
    QStringList ids;
    const auto add = [&](const QString& id) {
        if (!ids.contains(id) && std::ranges::find(profile.left_out, id) == profile.left_out.end())
            ids << id;
    };
    for (const auto& [id, state] : order.controls())
        add(id);
    for (const ControlIds& listed : {profile.hidden, profile.disabled})
        std::ranges::for_each(listed, add);
    for (const FieldLock& lock : profile.locks)
        add(lock.id);
    for (const Mandatory& item : profile.mandatory)
        add(item.id);
    for (const auto& [id, rule] : profile.rules)
        add(id);
    for (const auto& [id, action] : profile.actions)
        add(id);
    for (const auto& [id, list] : profile.lists)
        add(id);
    // Not on the form: the program's menu bar, and the frame's own save and cancel.
    for (const char* frames : {control::menu_bar, control::cmdzapis, control::cmdstorno})
        ids.removeAll(frames);
    return ids;
}

TEST_F(OrderWindowTest, EveryControlThatARuleTouchesHasItsWidget) {
    for (const auto& setting : {v_nopar, v_prodb, v_intsl, v_www, v_povvyj, v_stavbt, v_rozv,
                                v_slsiet, v_zarpre, v_zokdo, v_emlp})
        settings.set(setting, true);
    for (const char* application : {"V", "T"}) {
        oapp.ctypapl = application;
        OrderWindow window(context, seams);
        ASSERT_TRUE(window.open({}, Opening::New));
        OrderSession& order = window.session();
        QStringList ids;
        for (const char* type : {"B", "Z", "P", "R", "O", "I"}) {
            order.enter(zakazka::typopravy, QString(type));
            order.enter(zakazka::id_garant, QString("SAM"));
            order.enter(zakazka::typzaropr, QString("I"));
            ids << ids_of(order);
        }
        ids.removeDuplicates();
        for (const QString& id : ids)
            EXPECT_NE(window.fields().find(id), nullptr) << application << " " << id.toStdString();
    }
}

TEST_F(OrderWindowTest, ACodeFromTheScannerFindsItsOrderAndALostScannerSaysSoOnce) {
    for (const auto& [number, code] : {std::pair("26000001", "QR0001"), {"26000002", "QR0002"}})
        database.insert(zakazka::table, {{zakazka::zakazka, number}, {zakazka::kod_www, code}});
    Pty scanner;
    settings.set(e_scan, true);
    settings.set(e_scport, "COM7");
    settings.set(e_comporty, "COM7=" + scanner.device());
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open("26000002", Opening::Show));
    show_window(window);

    scanner.send("https://stav.example.sk/?id_www=QR0001\r\n");
    EXPECT_TRUE(wait_until([&] { return window.session().number() == "26000001"; }));
    EXPECT_THAT(dialogs.take(), IsEmpty());

    scanner.unplug();
    EXPECT_TRUE(wait_until([&] { return !settings[e_scan]; }));
    type_keys("{Alt+Right}");
    EXPECT_EQ(window.session().number(), "26000002");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("snímača")));
}

TEST_F(OrderWindowTest, TheRegistryOpensOrdersSideBySideAndOneFromAnArchive) {
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}, {zakazka::firma, "Kováč"}});
    database.insert(zakazka::table, {{zakazka::zakazka, "26000002"}, {zakazka::firma, "Malá"}});
    const TempFolder archive;
    auto archived = oapp.database_in(archive.path());
    archived->create_table(database.structure(zakazka::table));
    archived->insert(zakazka::table, {{zakazka::zakazka, "24000009"}, {zakazka::firma, "Stará"}});

    register_order_forms(registry, order_dialogs);
    EXPECT_EQ(registry.open("ZAKAZKA", context, {Value("")}), Value("26000002"));
    EXPECT_EQ(registry.open("zakazka", context, {Value("26000001")}), Value("26000001"));
    EXPECT_EQ(
        registry.open("zakazka", context, {Value("24000009"), Value(""), Value(archive.path())}),
        Value("24000009"));
    const QMap<QString, QString> firms{
        {"26000001", "Kováč"}, {"26000002", "Malá"}, {"24000009", "Stará"}};
    const auto windows = QApplication::topLevelWidgets();
    std::vector<OrderWindow*> open;
    for (QWidget* widget : windows) {
        if (auto* order = dynamic_cast<OrderWindow*>(widget); order && order->isVisible())
            open.push_back(order);
    }
    ASSERT_EQ(open.size(), 3);
    for (OrderWindow* window : open) {
        const QString number = window->session().number();
        EXPECT_EQ(window->session().is_read_only(), number == "24000009");
        EXPECT_THAT(visible_text(*window), Mentions(firms.value(number))) << number;
        window->close();
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(OrderWindowTest, TheRepairCodeTakesWhatIsTypedIntoTheSymptomFieldAtOnce) {
    IrisDialog dialog(context, "1,2ABC,PN1,R1,S01,D,X", "B");
    show_window(dialog);
    dialog.fields().focus("symc");
    type_keys("{Ctrl+A}3,QR{Tab}");
    EXPECT_EQ(dialog.iris_vysl(), "1,3QR,PN1,R1,S01,D,X");
    EXPECT_THAT(visible_text(dialog), Mentions("1,3QR,PN1,R1,S01,D,X"));
    screenshot(dialog, "iris");
}

}  // namespace
}  // namespace ravik
