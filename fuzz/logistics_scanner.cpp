// The logistics order form's scanner: QR labels, plain codes and command sheets. Whatever is
// scanned, the form stays on an order that exists.

#include "harness.h"
#include "serial_peer.h"

#include "forms/logistics.h"
#include "forms/order_host.h"
#include "forms/order_profile.h"
#include "forms/order_session.h"
#include "frame/data_workspace.h"
#include "frame/shell.h"
#include "frame/startapp.h"
#include "platform/store/database.h"
#include "schema/creation.h"
#include "schema/environment.h"
#include "schema/eshop.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

#include <QTemporaryDir>

namespace ravik::fuzz {
namespace {

/// The form's host answers every question with nothing.
class QuietHost : public OrderHost {
public:
    std::optional<Record> pick(const RowPick&) override { return {}; }
    std::optional<QString> edit_text(const QString&, const QString&, bool) override { return {}; }
    Value run(const QString&, const Values&) override { return {}; }
    void beep() override {}
    void focus(const QString& id) override { focused_ = id; }
    QString focused() const override { return focused_; }
    void type(const QString&) override {}
    bool take_drafts() override { return true; }
    void tlac(int) override {}
    void tlexport(const QString&) override {}
    void signcreate(const QString&) override {}
    bool lsigned(const QString&) override { return false; }
    void signview(const QString&) override {}
    bool print_from(const QString&, const QString&, const QString&) override { return true; }

private:
    QString focused_;
};

/// A shop in logistics mode with its centre, a driver, an external service and two orders, made
/// once for the whole run.
class Shop : public Shell {
public:
    // The order of the steps matters: the program tables and the company folder with its tables
    // exist before login() runs, e_login() selects that folder, and the workspace is made only
    // then, since the rows below go into the database that it gives.
    Shop() : oapp(folder.path(), "SERVIS", clock, dialogs, progress) {
        create_declared_tables(*Database::open_local(folder.path()), Home::Program);
        QDir(folder.path()).mkdir("SHOP");
        create_declared_tables(*Database::open_local(folder.path() + "/SHOP"), Home::CompanyFolder);
        create_declared_tables(*Database::open_local(folder.path() + "/SHOP"), Home::Company);
        oapp.settings.set(lgnowait, true);
        oapp.plug_in(*this);
        oapp.login();
        workspace.emplace(oapp);
        Database& database = workspace->context().database();
        oapp.settings.set(v_rozv, true);
        oapp.settings.set(v_cservst, "A01");
        database.insert(v_servs::table, {{v_servs::kod_serv, "A01"}, {v_servs::lservis, true}});
        database.insert(v_technik::table, {{v_technik::id_technik, "XY"},
                                           {v_technik::technik, "Vodič"},
                                           {v_technik::stredisko, "A01"},
                                           {v_technik::lvodic, true}});
        database.insert(v_servisy::table, {{v_servisy::id_servis, "B02"},
                                           {v_servisy::servis, "Servis Brno"},
                                           {v_servisy::rozvoz, "R1"}});
        database.insert(skl_rozv::table, {{skl_rozv::rozvoz, "R1"}, {skl_rozv::nazov, "Morava"}});
        // Each tuple gives one order's number, label and location. The label goes into kod_www, so
        // QR0001 belongs to 26000001 and QR0002 to 26000002.
        for (const auto& [number, label, location] :
             {std::tuple{"26000001", "QR0001", "A01_S_PP"}, {"26000002", "QR0002", "A01_A_XY"}})
            database.insert(zakazka::table, {{zakazka::zakazka, QString(number)},
                                             {zakazka::kod_www, QString(label)},
                                             {zakazka::loc_id, QString(location)},
                                             {zakazka::datum, DateTime(QDate(2026, 3, 2))},
                                             {zakazka::stav, QString("P")},
                                             {zakazka::doprvyd, QString("O")}});
    }

    // The menus' programs and forms are not there; the form needs none of them.
    void run_program(const QString&) override {}
    void open_form(const QString&, const Values&) override {}

    // Stands in for a login dialog: it fills in the user without asking and picks the SHOP folder,
    // which the constructor has made by then.
    bool e_login(Startapp& app) override {
        app.ctypapl = "V";
        app.cusername = app.cuserloginname = "admin";
        app.cuzivatel = "Správca";
        app.cuserinicname = "AD";
        app.select_company({.caktfirma = "SHOP", .cmenofirmy = "Servis"});
        return true;
    }

    // Startapp is constructed from the folder, clock, dialogs and progress, so these are declared
    // before it. Destruction runs the other way: first the workspace, then the application, and
    // the temporary folder last, after both are gone.
    QTemporaryDir folder;
    StepClock clock;
    QuietDialogs dialogs;
    Progress progress;
    Startapp oapp;
    // Optional because it cannot be made together with the other members: it needs the logged-in
    // application.
    std::optional<DataWorkspace> workspace;
};

}  // namespace

std::vector<QByteArray> seeds() {
    // The labels, the plain number and the codes XY and R1 match rows that Shop inserts, so the
    // run starts from scans that name existing records. The last seed is a sheet of two lines, the
    // second a command without an argument.
    return {"https://servis.sk/stav?id_www=QR0001_et",
            "https://servis.sk/stav?id_www=QR0002",
            "26000002",
            "CMD_LOC A01_S_NV",
            "CMD_TEC XY",
            "CMD_SKL_O",
            "CMD_LIN R1",
            "CMD_CMD_SAVE",
            "CMD_AUT A01_A_XY\nCMD_LOC"};
}

void take(const QByteArray& input) {
    static Shop shop;
    // One form for the whole run, as a station keeps its form open from scan to scan.
    static QuietHost host;
    // Built after shop and host, which it is given; function statics are destroyed in reverse
    // order, so it also goes before them.
    static OrderSession order(*shop.workspace, host, logistics_profile());
    // The lambda runs once, on the first input, and its result is kept and checked on each call.
    // The access level is set before Init() opens the first order.
    static const bool opened = [] {
        order.cpristup = administrator_level;
        return order.Init(Opening::Show, "26000001");
    }();
    must(opened, "the form opens");
    if (order.lciupravuje())
        order.spat();  // A command sheet may have left the location panel's edit open.
    // The form's state carries over from the previous input. If that left no order on the form,
    // the first one is looked up again, so that the scan has an order to act on.
    if (order.number().isEmpty())
        order.find("26000001");
    order.profile().ean_assign(order, QString::fromUtf8(input));
    // An empty number is allowed, since the form may show no order; any other number must be found
    // in zakazka.
    const QString shown = order.number().trimmed();
    if (!shown.isEmpty())
        must(order.database().select_first(zakazka::table, zakazka::zakazka == shown).has_value(),
             "the form shows an order that exists", shown);
}

}  // namespace ravik::fuzz
