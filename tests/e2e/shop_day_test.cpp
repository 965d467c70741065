// One day of a shop, as a new user lives it: the desktop program's windows in this process, the
// unattended run and the administrator's command as the real programs, and real peers.

#include "backup/ui/register_backup.h"
#include "ekasa/ui/register_ekasa.h"
#include "forms/order_dialogs.h"
#include "forms/ui/order_forms.h"
#include "forms/ui/order_window.h"
#include "frame/startapp.h"
#include "frame/ui/about_window.h"
#include "hlavna/look.h"
#include "platform/os/files.h"
#include "platform/report/document.h"
#include "print/printing.h"
#include "print/ui/print_forms.h"
#include "schema/cash_registers.h"
#include "schema/order_codes.h"
#include "schema/order_lines.h"
#include "schema/zakazka.h"
#include "servis/ui/repair_dialogs.h"
#include "suite/login_form.h"
#include "suite/servis_shell.h"
#include "suite/suite_forms.h"
#include "support/ekasa/llarik_agent.h"
#include "support/files.h"
#include "support/forms/ui/order_typing.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/processes.h"
#include "support/scripted.h"
#include "support/store/engines.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QMenu>
#include <QPdfWriter>
#include <QToolButton>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes what would go to the printer into a PDF file, for independent readers.
struct PdfDevices : PrintDevices {
    bool print(const ReportDocument& document, const Printer&) override {
        QPdfWriter writer(pdf);
        print_document(document, writer);
        return true;
    }
    void preview(const Context&, const ReportDocument&, const QString&) override {}
    void print_raw(const std::vector<QByteArray>&, const QString&) override {}
    void browse(const Context&, const QString&, const QString&, const QString&) override {}
    void design(const Context&, const QString&, const QString&) override {}
    void export_rows(const Context&, const QString&) override {}

    QString pdf;
};

/// An item's caption as people read it, without the mark of its letter.
QString caption_of(const QAction& action) {
    return QString(action.text()).replace("&&", "\x01").remove('&').replace('\x01', '&');
}

/// Chooses a row of the order window's menu "Zákazka", as a click on it would.
void choose(QWidget& window, const QString& caption) {
    for (auto* button : window.findChildren<QToolButton*>()) {
        QMenu* menu = button->menu();
        if (!menu || !button->isVisible())
            continue;
        Q_EMIT menu->aboutToShow();  // The rows are made for the order as it is now.
        for (QAction* action : menu->actions())
            if (caption_of(*action) == caption) {
                ASSERT_TRUE(action->isEnabled()) << caption.toStdString();
                action->trigger();
                return;
            }
    }
    FAIL() << "No menu row " << caption.toStdString();
}

/// Chooses a command of the main window, from its menus or its toolbar.
void command(QWidget& main, const QString& caption) {
    for (QAction* action : main.findChildren<QAction*>())
        if (caption_of(*action) == caption && action->isEnabled()) {
            action->trigger();
            return;
        }
    FAIL() << "No command " << caption.toStdString();
}

/// The desktop program as `servis` puts it together, on an empty program folder; only its printer
/// is a PDF file.
class ShopDay : public testing::Test {
protected:
    ShopDay() {
        apply_look(*qApp);
        printing.choose_file = [this](const QString&) { return devices.pdf; };
        register_suite(registry);
        register_backup(registry);
        register_print_forms(registry, printing);
        register_repair_dialogs(order_dialogs);
        register_repair_forms(registry);
        register_ekasa_dialogs(order_dialogs);
        register_ekasa_forms(registry);
        register_order_forms(registry, order_dialogs, &printing);
        register_about(registry);
        oapp.plug_in(shell);
        clock.on_pause = [this] {
            agent.tick();
            QApplication::processEvents();
        };
    }
    ~ShopDay() override {
        oapp.destroy();
        if (used_server)
            drop_test_databases(server_company);
    }

    OrderWindow& order_window() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<OrderWindow*>(widget); window && window->isVisible())
                return *window;
        throw Error("No order window is open.");
    }
    Record order(Database& database) const {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }
    void succeed(const QString& program_name, const QStringList& words,
                 const QByteArray& input = {}) const {
        const Outcome outcome =
            run(program_path(program_name), QStringList{"-C", program.path()} + words, input);
        EXPECT_EQ(outcome.status, 0)
            << program_name.toStdString() << ' ' << words.join(' ').toStdString() << '\n'
            << outcome.out.toStdString() << outcome.err.toStdString();
    }

    TempFolder program;
    TempFolder work;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    Startapp oapp{program.path(), "SERVIS", clock, dialogs, progress};
    PdfDevices devices;
    Printing printing{devices};
    FormRegistry registry;
    OrderDialogs order_dialogs;
    ServisShell shell{oapp, registry};
    TempFolder exchange;
    LlarikAgent agent{exchange.path()};
    const QString number = "26000001";
    const QString server_company = unique_database_name();
    bool used_server = false;  ///< Without a test server the day fails before it gets there.
};

TEST_F(ShopDay, FromTheFirstStartToARestoreOnTheServer) {
    // The first start asks for the company and its administrator, then for the login.
    ModalUser user;
    user.types("SERVIS{Tab}Servis Tatry{Tab}jana{Tab}Jana Malá{Tab}jm{Tab}tajne{Tab}tajne{Return}");
    user.types("jana{Tab}tajne{Return}");
    ASSERT_TRUE(first_start(oapp));
    {
        // The cash register of this computer, as the administrator sets it up; it is read at login.
        succeed("ravik", {"set", "--company", "SERVIS", "retaxini.ini", "r_kasa=1"});
        const auto company = Database::open_local(program / "SERVIS");
        company->insert(s_kasy::table, {{s_kasy::kasa, "1"},
                                        {s_kasy::typfm, "LLARIK"},
                                        {s_kasy::rport, exchange.path()},
                                        {s_kasy::kp, "88812345678900001"},
                                        {s_kasy::ip_adresa, "10.0.0.5:5000"},
                                        {s_kasy::username, "pokladna"},
                                        {s_kasy::password, oapp.seal("tajné")}});
    }
    ASSERT_TRUE(oapp.login());
    MainWindow& main = shell.window();
    show_window(main);
    EXPECT_LE(main.minimumSizeHint().width(), 1366);
    EXPECT_LE(main.minimumSizeHint().height(), 768);
    Database& database = oapp.context().database();

    // A repair taken in by keyboard alone, from the main window's key.
    type_keys("{Ctrl+Shift+N}");
    OrderWindow& window = order_window();
    EXPECT_LE(window.frameGeometry().width(), 1366);
    EXPECT_LE(window.frameGeometry().height(), 768);
    // A type that the list does not know names the device, and leaves its category to be typed.
    type_order(window, {{zakazka::typ, "UE40{Tab}"},
                        {zakazka::garkat, "TV"},
                        {zakazka::vyrobca, "Samsung"},
                        {zakazka::vyr_cislo, "sn-1001"},
                        {zakazka::popis, "Nejde obraz"},
                        {zakazka::firma,
                         "Kováč{Tab}Ľubomír{Tab}Hlavná 12{Tab}010 01{Tab}Žilina{Tab}0905/123 456"},
                        {zakazka::cena, "50"},
                        {zakazka::doprprij, "o{Tab}o{Tab}"}});
    screenshot(window, "day_intake");
    type_keys("{Ctrl+S}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_EQ(order(database).get(zakazka::vyr_cislo), "SN-1001");
    EXPECT_EQ(order(database).get(zakazka::telefon), "0905123456");

    // Its sheet, read back by independent readers.
    devices.pdf = work / "sheet.pdf";
    type_keys("{Ctrl+P}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    const QString sheet = run("pdftotext", {"-layout", devices.pdf, "-"}).out;
    EXPECT_THAT(sheet.toStdString(), HasSubstr("Kováč Ľubomír"));
    EXPECT_THAT(sheet.toStdString(), HasSubstr("Nejde obraz"));
    EXPECT_THAT(sheet.toStdString(), HasSubstr("Servis Tatry"));
    run("pdftoppm", {"-r", "200", "-png", "-singlefile", devices.pdf, work / "sheet"});
    EXPECT_THAT(run("zbarimg", {"-q", work / "sheet.png"}).out.toStdString(),
                HasSubstr(number.toStdString()));

    // A deposit through the register's agent.
    const QByteArray deposit =
        "ENC;windows-1250\r\nSET;88812345678900001;http://10.0.0.5:5000;pokladna;tajn\xe9\r\n"
        "JOB;REGISTER_RECEIPT\r\nAMOUNT;20.00\r\nCARD_AMOUNT;0\r\n"
        "INVOICE_NUMBER;Preddavok 26000001\r\n\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
        "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";
    agent.expect({deposit, "OK\r\n"});
    user.then([](QWidget& dialog) {
        type_keys("{Ctrl+A}20");
        click(dialog, "Hotovosť");
    });
    click(window, "Vytlačí doklad o prijatej zálohe cez ERP");
    EXPECT_EQ(agent.received(), std::vector{deposit});
    EXPECT_THAT(dialogs.take(), ElementsAre("Zápis o úhrade faktúry bol uskutočený..."));
    EXPECT_EQ(order(database).get(zakazka::zaloha), Decimal(20));

    // A work and a material line, and the repair finished.
    user.then([](QWidget& lines) {
        type_keys("{Tab}{Tab} {Tab}Diagnostika{Tab}{Ctrl+A}1{Tab}{Ctrl+A}25{Tab}");
        click(lines, "Pridať");
        type_keys("ZDR-1{Tab}{Tab}{Tab}Zdroj 12 V{Tab}{Ctrl+A}2{Tab}{Ctrl+A}12,50{Tab}");
        click(lines, "Pridať");
        screenshot(lines, "day_lines");
        EXPECT_THAT(visible_text(lines),
                    Mentions("Práca: 25,00    Materiál: 25,00    Spolu: 50,00"));
        click(lines, "Zavrieť");
    });
    choose(window, "Úprava položiek");
    user.then([](QWidget& finishing) {
        type_keys("Vymenený zdroj{Tab}");
        click(finishing, "Zapísať");
    });
    choose(window, "Ukončenie opravy");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_EQ(order(database).get(zakazka::stav), order_state::finished);
    QStringList lines;
    for (const Record& line : database.select(o_polozky::table, o_polozky::id_obj == number))
        lines << line.get(o_polozky::druh) + " " + line.get(o_polozky::cena).text(2);
    EXPECT_THAT(lines, ElementsAre("Diagnostika 25.00", "Zdroj 12 V 12.50"));

    // The unattended run tells the customer by SMS and sends the web export by FTP.
    ScriptedPeer gateway{{"\x1c\x01\x10"}};
    FtpServer ftp;
    write_file(work / "jobs.csv", "typprenosu,firma,adresar\n_www,Servis Tatry,SERVIS\n"
                                  "_sms,Servis Tatry,SERVIS\n");
    succeed("ravik", {"import", "e_autkom", work / "jobs.csv"});
    succeed("ravik", {"set", "ravikini.ini", "e_smstyp=GSMBRANA", "e_smsip=127.0.0.1",
                      "e_smspor=" + QString::number(gateway.port())});
    succeed("ravik", {"set", "--company", "SERVIS", "v_gsm.mem", "v_gsmon=0"});
    succeed("ravik",
            {"set", "--company", "SERVIS", "v_wwwzak.mem", "v_wwszak=web.txt", "v_wwspos=3",
             QString("v_wwserv=") + PythonServer::host, "v_wwport=" + QString::number(ftp.port()),
             QString("v_wwuser=") + PythonServer::user, "--stdin", "v_wwpass"},
            QByteArray(PythonServer::password) + '\n');
    succeed("viruvav", {"--batch"});
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_TRUE(gateway.requests()[0].contains("0905123456")) << gateway.requests()[0].data();
    succeed("riziver", {"--batch"});
    EXPECT_TRUE(ftp.root.read("web.txt").startsWith(number.toUtf8() + '\t'));
    EXPECT_EQ(order(database).get(zakazka::stav), order_state::notified);

    // Handed over: what is left to pay is shown, and the order is closed.
    user.then([](QWidget& handing_over) {
        EXPECT_THAT(visible_text(handing_over), Mentions("Zostáva zaplatiť: 30,00"));
        click(handing_over, "Zapísať");
    });
    choose(window, "Výdaj a uzatvorenie opravy");
    EXPECT_EQ(order(database).get(zakazka::stav), order_state::handed_over);
    window.close();

    // Backed up through the window onto a disk of its own, into its own folder there.
    const QString disk = make_folder(work / "zaloha");
    user.then([&](QWidget& backup) {
        type_keys("{Tab}" + disk + "{Tab}");  // A folder typed is the target.
        click(backup, "Zálohovať");
        EXPECT_THAT(visible_text(backup), Mentions(disk + "/RAVIKZAL/SERVIS\nJe tu záloha z"));
        click(backup, "Zavrieť");
    });
    command(main, "Záloha a obnova");
    EXPECT_THAT(dialogs.take(), ElementsAre("Údaje boli zálohované."));

    // A company on the server, opened in the program and restored there from that backup's folder.
    const ServerLogin server = test_server();
    used_server = true;
    succeed("ravik",
            {"company", "add", server_company, "Servis Tatry", "--server", server.server,
             "--driver", server.driver, "--login", server.user, "--password-stdin"},
            server.password.toUtf8() + '\n');
    user.then([&](QWidget& choosing) {
        type_keys("{End}");
        EXPECT_THAT(visible_text(choosing), Mentions(server_company));
        click(choosing, "Otvoriť");
    });
    command(main, "Zmeniť firmu");
    ASSERT_EQ(oapp.caktfirma, server_company);
    user.then([&](QWidget& restore) {
        type_keys("{Tab}" + disk + "/RAVIKZAL/SERVIS{Tab}");
        screenshot(restore, "day_restore");
        EXPECT_THAT(visible_text(restore), Mentions(disk + "/RAVIKZAL/SERVIS\nJe tu záloha z"));
        dialogs.answers = {Answer::Yes};
        click(restore, "Obnoviť");
        click(restore, "Zavrieť");
    });
    command(main, "Záloha a obnova");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("nachádza nasledujúca záloha"),
                                            "Údaje boli obnovené zo zálohy."));
    const auto restored = Database::connect(test_server(server_company));
    EXPECT_EQ(order(*restored).get(zakazka::stav), order_state::handed_over);
    EXPECT_EQ(restored->count(o_polozky::table, o_polozky::id_obj == number), 2);
    EXPECT_EQ(order(*restored).get(zakazka::zaloha), Decimal(20));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik
