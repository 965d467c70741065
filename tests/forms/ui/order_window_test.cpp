/*
 * Tests the order window from the outside: orders are typed by keyboard, scanned or found, and the
 * results are read from the widgets, the session behind them and the database. The fixture
 * supplies a device type, two guarantors and the helpers that a window is built with. Many tests
 * build their window after changing a setting or the application type, because the form is laid
 * out and marked according to them. Others keep one window and move its session between orders, to
 * check what must follow the order and what must stay as it was. The last tests cover the scanner,
 * several windows side by side, the repair code dialog and the search field.
 */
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
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace ravik {
namespace {

class OrderWindowTest : public LocalCompanyTest {
protected:
    const KeysSearchAlone keys_search_alone;

    OrderWindowTest() {
        database.insert(v_typy::table, {{v_typy::typ, "UE40"},
                                        {v_typy::druh, "Televízor"},
                                        {v_typy::vyrobca, "Samsung"},
                                        {v_typy::garkat, "TV"}});
        database.insert(v_garant::table, {{v_garant::id_garant, "SAM"},
                                          {v_garant::oznacenie, "Samsung"},
                                          {v_garant::pocdnigar, 14}});
        // With one guarantor alone, the form would choose it.
        database.insert(v_garant::table,
                        {{v_garant::id_garant, "LG"}, {v_garant::oznacenie, "LG"}});
    }

    // Throws when no order has this serial number, so a save that did not happen fails the test
    // here. The number is given as it is stored, in capitals.
    Record stored(const QString& serial) {
        return database.select_first(zakazka::table, zakazka::vyr_cislo == serial).value();
    }

    OrderDialogs order_dialogs;
    FormRegistry registry;
    // Holds pointers to the two members above, so it is declared after them. Windows that the
    // tests build as local variables are gone before these members are destroyed.
    OrderWindowSeams seams{.dialogs = &order_dialogs, .registry = &registry};
};

TEST_F(OrderWindowTest, TakesInAPaidAndAWarrantyRepairByKeyboardAlone) {
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open({}, Opening::New));
    show_window(window);
    EXPECT_LE(window.frameGeometry().width(), 1366);
    EXPECT_LE(window.frameGeometry().height(), 768);
    EXPECT_EQ(window.focused(), zakazka::typopravy.name());

    // The tabs are part of the test: from the company field they lead on through first name,
    // street, postcode, town and telephone, so a changed tab order would put the texts into the
    // wrong fields. Likewise the second "o" goes into the field after doprprij, which is doprvyd.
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
    // The number was typed as "sn-1001" and is found in capitals, which shows that the field
    // converts it.
    const Record paid = stored("SN-1001");
    EXPECT_EQ(paid.get(zakazka::typopravy), repair_type::paid);
    // Category and kind were not typed; they come from the UE40 row that the fixture inserted.
    EXPECT_EQ(paid.get(zakazka::garkat), "TV");
    EXPECT_EQ(paid.get(zakazka::druh), "Televízor");
    // The telephone was typed as "0905/123 456": the slash and the blank are dropped on the way to
    // the table.
    EXPECT_EQ(paid.get(zakazka::telefon), "0905123456");
    EXPECT_EQ(paid.get(zakazka::cena), Decimal(50));
    EXPECT_EQ(paid.get(zakazka::doprvyd), in_person);
    // A paid repair gets 23 here and the warranty repair below gets 22, from otherwise similar
    // intakes.
    EXPECT_EQ(paid.get(zakazka::priorita), "23");
    EXPECT_THAT(visible_text(window), Mentions("Prijatá"));
    screenshot(window, "order_paid_saved");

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
    // The price belongs to a paid repair, and the same window showed it for the order before, so
    // changing the type to Z has to hide it.
    EXPECT_FALSE(window.fields()["cena"].widget->isVisible());
    type_keys("{Ctrl+S}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    const Record warranty = stored("SN-2002");
    EXPECT_EQ(warranty.get(zakazka::typopravy), repair_type::warranty);
    EXPECT_EQ(warranty.get(zakazka::id_garant), "SAM");
    EXPECT_EQ(warranty.get(zakazka::typzaropr), warranty_kind::ordinary);
    EXPECT_EQ(warranty.get(zakazka::dat_predaj), QDate(2025, 12, 1));
    EXPECT_EQ(warranty.get(zakazka::priorita), "22");
    // The second intake must add a row and not overwrite the first one, which was saved from the
    // same window.
    EXPECT_EQ(database.count(zakazka::table), 2);
}

/// Every id that the profile names, or that its rules set a state for.
QStringList ids_of(const OrderSession& order) {
    const OrderProfile& profile = order.profile();
    QStringList ids;
    // Keeps the list free of repeats and passes over the ids that the profile leaves out, since
    // these are not expected to have a widget.
    const auto add = [&](const QString& id) {
        if (!ids.contains(id) && std::ranges::find(profile.left_out, id) == profile.left_out.end())
            ids << id;
    };
    // These states depend on the order's current type and guarantor, so a caller has to collect
    // the ids again after changing either.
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
    // Rules that depend on a setting touch their controls only when it is on, so these are
    // switched on before a window is built.
    for (const auto& setting : {v_nopar, v_prodb, v_intsl, v_www, v_povvyj, v_stavbt, v_rozv,
                                v_slsiet, v_zarpre, v_zokdo, v_emlp})
        settings.set(setting, true);
    // The application type is set before the window is created, and each type gets a window of its
    // own.
    for (const char* application : {"V", "T"}) {
        oapp.ctypapl = application;
        OrderWindow window(context, seams);
        ASSERT_TRUE(window.open({}, Opening::New));
        OrderSession& order = window.session();
        QStringList ids;
        // The ids are gathered over six repair types, since a rule may touch a control for one
        // type and not for another. Guarantor and warranty kind are entered again after each
        // change of type.
        for (const char* type : {"B", "Z", "P", "R", "O", "I"}) {
            order.enter(zakazka::typopravy, QString(type));
            order.enter(zakazka::id_garant, QString("SAM"));
            order.enter(zakazka::typzaropr, QString("I"));
            ids << ids_of(order);
        }
        ids.removeDuplicates();
        // Each id without a widget is reported by name, and the loop goes on, so one run lists
        // them all.
        for (const QString& id : ids)
            EXPECT_NE(window.fields().find(id), nullptr) << application << " " << id.toStdString();
    }
}

/// A field's caption as the window shows it, without the mark of a mandatory field.
QString caption_of(OrderWindow& window, const QString& id) {
    // `text()` returns a copy, so removing the mark leaves the window's label as it is. The
    // pattern takes one blank and the star at the end: "Garant  *" becomes "Garant ", whose own
    // trailing blank the expected caption keeps. A field without a label gives "(none)" instead of
    // a crash.
    const QLabel* label = window.fields()[id].label;
    return label ? label->text().remove(QRegularExpression(" \\*$")) : QString("(none)");
}

TEST_F(OrderWindowTest, FieldsCarryTheCaptionsOfTheSystem) {
    const std::pair<const ColumnInfo&, const char*> cases[] = {
        {zakazka::vyr_cislo, "Výr.č."},
        {zakazka::dat_predaj, "predaja"},
        {zakazka::datreklam, "dátum reklam."},
        {zakazka::datum, "dátum príjmu"},
        {zakazka::id_techpr, "Prijaté"},
        {zakazka::dat_hz, "oznám."},
        {zakazka::dat_ukon, "ukonč."},
        {zakazka::cdokladu, "Vyúčt."},
        {zakazka::termin, "Vydať"},
        {zakazka::ukoncenie, "vydané"},
        {zakazka::firstch, "rozpr."},
        {zakazka::casvytvor, "dátum a čas vytvorenia SL"},
        {zakazka::dat_visit, "dát. návštevy"},
        {zakazka::dat_repo, "Reportované dňa"},
        {zakazka::engcode, "Technik (hlás.)"},
        {zakazka::vyjadrenie, "Vyjadrenie"},
        {zakazka::telefax, "Fax"},
        {zakazka::id_garant, "Garant "},
        {zakazka::typzaropr, "Typ ZO"},
        {zakazka::hz0, "Č. RP pred."},
        {zakazka::kod_www, "Prístupový kód www"},
    };
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open({}, Opening::New));
    for (const auto& [column, caption] : cases)
        EXPECT_EQ(caption_of(window, column.name()), caption) << column.name().toStdString();
}

TEST_F(OrderWindowTest, MarksTheFieldsThatTheOrderMustHave) {
    struct Case {
        const char* v_povpol;
        const ColumnInfo& field;
        const char* caption;
    };
    // Each letter in v_povpol marks a field: F the fax, T the telephone and V the statement. The
    // company is marked even when the setting is empty, and the cases with an empty setting show
    // that the other marks come from the letters.
    const Case cases[] = {
        {"", zakazka::firma, "Firma *"},         {"", zakazka::telefax, "Fax"},
        {"FT", zakazka::telefax, "Fax *"},       {"FT", zakazka::telefon, "Tel. *"},
        {"", zakazka::vyjadrenie, "Vyjadrenie"}, {"V", zakazka::vyjadrenie, "Vyjadrenie *"},
    };
    for (const Case& c : cases) {
        // A new window is built for each case, after the setting has changed. The label is read
        // directly, as caption_of would strip the very star that is tested.
        settings.set(v_povpol, QString(c.v_povpol));
        OrderWindow window(context, seams);
        ASSERT_TRUE(window.open({}, Opening::New));
        EXPECT_EQ(window.fields()[c.field.name()].label->text(), c.caption) << c.v_povpol;
    }
}

TEST_F(OrderWindowTest, APostcodeIsTypedIntoItsMaskAndFillsTheTown) {
    database.insert(psc::table, {{psc::psc, "010 01"}, {psc::obec, "Žilina"}});
    // The same keys give "010 01" under application V and "01001" under T. The town must be found
    // in both cases, although the table holds the postcode with its blank.
    for (const auto& [application, shown] : {std::pair("V", "010 01"), {"T", "01001"}}) {
        oapp.ctypapl = application;
        OrderWindow window(context, seams);
        ASSERT_TRUE(window.open({}, Opening::New));
        show_window(window);
        window.focus(zakazka::psc.name());
        type_keys("01001{Tab}");
        EXPECT_EQ(window.session().get(zakazka::psc), shown) << application;
        EXPECT_EQ(window.session().get(zakazka::mesto), "Žilina") << application;
    }
}

TEST_F(OrderWindowTest, TheOrderMenuHasTheRowsOfTheOrderCurrentWhenTheFormWasActivated) {
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"},
                                     {zakazka::typopravy, QString(repair_type::paid)}});
    database.insert(zakazka::table, {{zakazka::zakazka, "26000002"},
                                     {zakazka::typopravy, QString(repair_type::warranty)}});
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open("26000001", Opening::Show));
    show_window(window);
    QMenu* menu = order_menu(window);
    ASSERT_NE(menu, nullptr);
    // Asks the menu to prepare itself, as it would on opening, and returns its rows without the
    // ampersands that mark their letters. Separators have no text and are exempt from the check
    // for a letter.
    const auto entries = [&] {
        Q_EMIT menu->aboutToShow();
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            EXPECT_TRUE(action->isSeparator() || action->text().contains('&'))
                << "each row has its letter";
            texts << QString(action->text()).remove('&');
        }
        return texts;
    };
    // The session moves to the warranty repair while the window stays active, so the menu must
    // keep the rows of the paid one.
    ASSERT_TRUE(window.session().find("26000002"));
    EXPECT_THAT(entries(), testing::Contains("Zmena ceny opravy"));
    EXPECT_THAT(entries(), testing::Not(testing::Contains("Zápis výnimky")));

    // The event is sent by hand, so the test does not depend on a window system to activate the
    // window. `sendEvent` delivers it before returning, which allows the event to live on the
    // stack.
    QEvent activated(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &activated);
    // The same order that lacked this row a moment ago has it now, so the activation and not the
    // change of order rebuilds the rows.
    EXPECT_THAT(entries(), testing::Contains("Zápis výnimky"));
}

TEST_F(OrderWindowTest, TabPassesTheWagesAndTheMaterialButtonsBy) {
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    oapp.ctypapl = "T";  // Which has the wages button too.
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open("26000001", Opening::Show));
    show_window(window);
    // Passing over a hidden button would prove nothing, so the wages button has to be visible
    // first.
    ASSERT_TRUE(window.fields()[control::cmdmzdy].widget->isVisible());
    // Starts on the button before the ones to be skipped; a single Tab must then land on the
    // labels button.
    window.fields()[control::cmdprace].widget->setFocus(Qt::TabFocusReason);
    type_keys("{Tab}");
    EXPECT_EQ(window.focused(), control::cmdlabels);
}

TEST_F(OrderWindowTest, AnOrderMenuItemRunsOnlyForAnOrderThatHasIt) {
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"},
                                     {zakazka::typopravy, QString(repair_type::paid)}});
    database.insert(zakazka::table, {{zakazka::zakazka, "26000002"},
                                     {zakazka::typopravy, QString(repair_type::warranty)}});
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open("26000001", Opening::Show));
    show_window(window);
    QMenu* menu = order_menu(window);
    ASSERT_NE(menu, nullptr);
    // Chooses a row by its text without the ampersand. It returns true right after triggering the
    // first match, and false when the menu has no such row, so a test can tell a refused action
    // from one that was not on offer.
    const auto choose = [&](const QString& text) {
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (QString(action->text()).remove('&') == text)
                return action->trigger(), true;
        return false;
    };
    // The price change is laid out for the paid repair; chosen on the warranty one, it does not
    // open the price dialog on that order.
    ASSERT_TRUE(window.session().find("26000002"));
    // No activation event was sent after the move, so the menu still offers the paid repair's row.
    // The refusal has to come from the action itself, and its message names the order that is now
    // current.
    ASSERT_TRUE(choose("Zmena ceny opravy"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa na zákazku 26000002 nevzťahuje")));
    ASSERT_TRUE(window.session().find("26000001"));
    ASSERT_TRUE(choose("Zmena ceny opravy"));
    // Other messages may appear on the paid repair; the one ruled out is the refusal.
    EXPECT_THAT(dialogs.take(), Not(Contains(Mentions("nevzťahuje"))));
}

TEST_F(OrderWindowTest, AFieldThatARuleHidesKeepsItsRoom) {
    // Gives the form a transport X to choose, under which the transport price is shown.
    database.insert(v_preprava::table, {{v_preprava::doprvyd, "X"}, {v_preprava::popis, "Kuriér"}});
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open({}, Opening::New));
    show_window(window);
    OrderSession& order = window.session();
    // Lets pending layout work finish, then notes where each visible editor stands relative to the
    // window. Hidden fields are left out, so the map also tells which fields were visible.
    const auto places = [&] {
        QApplication::processEvents();
        std::map<QString, QPoint> shown;
        for (const auto& [id, state] : order.controls()) {
            const Control* control = window.fields().find(id);
            if (control && control->editor && control->widget->isVisible())
                shown[id] = control->widget->mapTo(&window, QPoint());
        }
        return shown;
    };
    order.enter(zakazka::doprprij, QString("X"));
    const auto before = places();
    // The price field has to be visible at the start, or hiding it would test nothing.
    ASSERT_TRUE(before.contains(zakazka::doprprcena.name()));
    // The first step hides the transport price, the second changes the order to a warranty repair
    // and the third changes it back to a paid one. The positions are compared after each step.
    for (const auto& [field, value] : {std::pair(zakazka::doprprij, "O"),
                                       {zakazka::typopravy, "Z"},
                                       {zakazka::typopravy, "B"}}) {
        order.enter(field, QString(value));
        // A field that was not visible at the start has no place to compare with, so it is
        // compared with itself and passes. Each other field must stand where it stood before.
        for (const auto& [id, place] : places())
            EXPECT_EQ(place, before.contains(id) ? before.at(id) : place) << id.toStdString();
    }
    EXPECT_FALSE(window.fields()[zakazka::doprprcena.name()].widget->isVisible());
}

TEST_F(OrderWindowTest, ACodeFromTheScannerFindsItsOrderAndALostScannerSaysSoOnce) {
    for (const auto& [number, code] : {std::pair("26000001", "QR0001"), {"26000002", "QR0002"}})
        database.insert(zakazka::table, {{zakazka::zakazka, number}, {zakazka::kod_www, code}});
    Pty scanner;
    settings.set(e_scan, true);
    settings.set(e_scport, "COM7");
    settings.set(e_comporty, "COM7=" + scanner.device());
    OrderWindow window(context, seams);
    // Opens on the second order, so the scanned code of the first one has to cause a visible move.
    ASSERT_TRUE(window.open("26000002", Opening::Show));
    show_window(window);

    scanner.send("https://stav.example.sk/?id_www=QR0001\r\n");
    EXPECT_TRUE(wait_until([&] { return window.session().number() == "26000001"; }));
    EXPECT_THAT(dialogs.take(), IsEmpty());

    scanner.unplug();
    // The program switches the scanner setting off by itself once the line is lost, and the test
    // waits for that as the sign that it noticed.
    EXPECT_TRUE(wait_until([&] { return !settings[e_scan]; }));
    // The keyboard must still work after the loss: this key goes on from 26000001 to the next
    // order.
    type_keys("{Alt+Right}");
    EXPECT_EQ(window.session().number(), "26000002");
    // Exactly one message is allowed, even though the window was used again after the scanner was
    // lost.
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("snímača")));
}

TEST_F(OrderWindowTest, TheRegistryOpensOrdersSideBySideAndOneFromAnArchive) {
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}, {zakazka::firma, "Kováč"}});
    database.insert(zakazka::table, {{zakazka::zakazka, "26000002"}, {zakazka::firma, "Malá"}});
    const TempFolder archive;
    auto archived = oapp.database_in(archive.path());
    // The archive is an empty database in a folder of its own, so it gets the table's structure
    // before a row can go in.
    archived->create_table(database.structure(zakazka::table));
    archived->insert(zakazka::table, {{zakazka::zakazka, "24000009"}, {zakazka::firma, "Stará"}});

    register_order_forms(registry, order_dialogs);
    // The form's name is accepted in capitals too, and an empty number opens the last order,
    // 26000002.
    EXPECT_EQ(registry.open("ZAKAZKA", context, {Value("")}), Value("26000002"));
    EXPECT_EQ(registry.open("zakazka", context, {Value("26000001")}), Value("26000001"));
    // The third argument is the archive's folder. Order 24000009 exists only there, so finding it
    // shows that the window reads the archive and not the current data.
    EXPECT_EQ(
        registry.open("zakazka", context, {Value("24000009"), Value(""), Value(archive.path())}),
        Value("24000009"));
    // The windows are matched to their companies by number, so the check does not depend on the
    // order in which they are listed.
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
        // The orders differ in origin: the archived one must be read-only, and the two current
        // ones must not be.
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
    // The second of the seven parts changes from "2ABC" to "3QR". The comma typed in "3,QR" is
    // dropped, as it would otherwise split the code into eight parts. The result is read without
    // confirming the dialog.
    EXPECT_EQ(dialog.iris_vysl(), "1,3QR,PN1,R1,S01,D,X");
    EXPECT_THAT(visible_text(dialog), Mentions("1,3QR,PN1,R1,S01,D,X"));
    screenshot(dialog, "iris");
}

TEST_F(OrderWindowTest, EnterInTheNumberToFindShowsThatOrderAsTheButtonDoes) {
    for (const char* number : {"26000001", "26000002"})
        database.insert(zakazka::table, {{zakazka::zakazka, number}, {zakazka::firma, number}});
    OrderWindow window(context, seams);
    ASSERT_TRUE(window.open("26000001", Opening::Show));
    show_window(window);
    // The focus has to be in the search field, because Return is meant to act there as the button
    // does.
    window.fields()[control::txthlzak].widget->setFocus();
    type_keys("26000002{Return}");
    EXPECT_EQ(window.session().number(), "26000002");
    EXPECT_TRUE(window.isVisible()) << "Enter does not close the window";
}

}  // namespace
}  // namespace ravik
