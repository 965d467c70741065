#include "autkom/jobs/e_autkom.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/unattended.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/net/servers.h"
#include "support/processes.h"

namespace ravik {
namespace {

using testing::Contains;
using testing::Not;

/// Stops the process for good once the work reaches a step.
class Halting : public Progress {
public:
    Halting(QString step, std::function<void()> ready)
        : step_(std::move(step)), ready_(std::move(ready)) {}

private:
    void changed() override {
        if (state().text == step_) {
            ready_();
            ChildProcess::sleep_for_ever();
        }
    }
    QString step_;
    std::function<void()> ready_;
};

class QuietView : public RunnerView {
public:
    void describe_job(const QString&) override {}
    void outcome(const JobOutcome& outcome) override {
        outcomes << outcome.job + (outcome.result == JobOutcome::Result::Failed ? " failed" : "");
    }
    QStringList outcomes;
};

/// Two service centres of one guarantor, "A" here and "B" the other company of the installation.
class OrderTransfers : public LocalCompanyTest {
protected:
    OrderTransfers() {
        add_order(*own(), "26000001", "Z");
        add_order(*own(), "26000002", "P");
        add_order(*own(), "26000003", "P", "INY");
        add_order(*theirs(), "26000001", "P");
    }

    std::shared_ptr<Database> own() const {
        return Database::open_local(program / company.caktfirma);
    }
    std::shared_ptr<Database> theirs() const {
        return Database::open_local(program / other.caktfirma);
    }

    static void add_order(Database& database, const QString& number, const QString& type,
                          const QString& guarantor = "SAM") {
        database.insert(zakazka::table, {{zakazka::zakazka, number},
                                         {zakazka::id_garant, guarantor},
                                         {zakazka::typopravy, type},
                                         {zakazka::firma, "Novák"},
                                         {zakazka::telefon, "0905 111 222"},
                                         {zakazka::koncena, Decimal(40)},
                                         {zakazka::firstch, QDate(2026, 12, 1)}});
        database.insert(
            o_dokl::table,
            {{o_dokl::id_obj, number}, {o_dokl::zakazka, number}, {o_dokl::doklad, number}});
        for (const char* druh : {"Výmena displeja", "123456789012"})
            database.insert(o_polozky::table, {{o_polozky::id_obj, number},
                                               {o_polozky::zakazka, number},
                                               {o_polozky::druh, druh},
                                               {o_polozky::cena, Decimal(20)}});
    }

    /// The partner rows of one company: its export to the other, and its import.
    static void add_partners(Database& database, const QString& number, Record route_out,
                             Record route_in) {
        route_out.merge({{v_terminal::id_prenos, 1},
                         {v_terminal::cislo, number},
                         {v_terminal::id_garant, "SAM"},
                         {v_terminal::scenar, "C"}});
        route_in.merge({{v_terminal::id_prenos, 2}, {v_terminal::kod, "RAVIK"}});
        database.insert(v_terminal::table, route_out);
        database.insert(v_terminal::table, route_in);
    }

    Record ftp_route(const QString& folder) const {
        return {{v_terminal::typprenosu, "FTP_"},
                {v_terminal::ftp_server, QString("%1:%2").arg(ftp.host).arg(ftp.port())},
                {v_terminal::ftp_user, ftp.user},
                {v_terminal::ftp_heslo, ftp.password},
                {v_terminal::ftp_remdir, folder},
                {v_terminal::ftp_lproxy, false}};
    }

    /// The queue tables of the partner's server database, which both centres use.
    Record sql_route(const QString& database) {
        const ServerLogin login = test_server(database);
        settings.set(e_sqldriver, login.driver);
        return {{v_terminal::typprenosu, "SQL_"},
                {v_terminal::sqlserver, login.server},
                {v_terminal::sqluser, login.user},
                {v_terminal::sqlpass, login.password},
                {v_terminal::sqldata, database}};
    }

    void set_job(const QString& code, const CompanyFacts& of) {
        oapp.program_database().erase(e_autkom::table);
        oapp.program_database().insert(e_autkom::table, {{e_autkom::typprenosu, code},
                                                         {e_autkom::firma, "Firma"},
                                                         {e_autkom::adresar, of.caktfirma},
                                                         {e_autkom::id_term, 1}});
    }
    /// Runs one job row as `riziver` does under another start name.
    bool run_job(const QString& code, const CompanyFacts& of) {
        set_job(code, of);
        return E_autkom(oapp, "RIZUDED", view).run();
    }

    static QStringList numbers(Database& database, const QString& table) {
        QStringList found;
        const QString column = table == zakazka::table ? "zakazka" : "id_obj";
        for (const Record& row : database.select(table, {}, column))
            found << rtrim(row.value(column).text());
        return found;
    }

    CompanyFacts other = add_company();
    FtpServer ftp;
    QuietView view;
};

TEST_F(OrderTransfers, TwoCentresExchangeOrdersOverFtpAndARerunDoublesNothing) {
    add_partners(*own(), "A", ftp_route("tam"), ftp_route("spat"));
    add_partners(*theirs(), "B", ftp_route("spat"), ftp_route("tam"));
    // A file of another feed waits in the shared upload folder; it is no part of this export.
    const QString foreign =
        make_folder(program / company.caktfirma + "/TEMP/FTPOUT") + "/eshop.xml";
    write_file(foreign, "<shop/>");

    clock.moment = DateTime(QDate(2026, 12, 29), QTime(10, 30));
    ASSERT_TRUE(run_job("_mas", company)) << dialogs.take().join('\n').toStdString();
    EXPECT_THAT(ftp.root.files(), ElementsAre("tam/a2912"
                                              "1030.cab"));
    EXPECT_TRUE(file_exists(foreign));
    const QString package = ftp.root / "tam/a29121030.cab";
    const TempFolder unpacked;
    ASSERT_EQ(run("cabextract", {"-q", "-d", unpacked.path(), package}).status, 0);
    const QString staged = python(
        "import dbfread, sys\n"
        "shown = {'zakazka': ('zakazka', 'stredisko', 'firma', 'koncena'),\n"
        "         'o_dokl': ('id_obj', 'zakazka', 'doklad', 'stredisko'),\n"
        "         'o_polozky': ('id_obj', 'zakazka', 'druh', 'objcis', 'cena')}\n"
        "for name, columns in shown.items():\n"
        "    for r in dbfread.DBF(sys.argv[1] + '/' + name + '.dbf', lowernames=True):\n"
        "        print('|'.join([name] + ['%g' % r[c] if isinstance(r[c], (int, float)) else\n"
        "                                 str(r[c] or '') for c in columns]))",
        {unpacked.path()});
    const QStringList rows = staged.trimmed().split('\n');
    EXPECT_THAT(rows, testing::UnorderedElementsAre(
                          "zakazka|A26000001|A|Novák|40", "zakazka|A26000002|A||40",
                          "o_dokl|A26000001|A26000001|A26000001|A",
                          "o_dokl|A26000002|A26000002|A26000002|A",
                          "o_polozky|A26000001|A26000001|Výmena displeja||20",
                          "o_polozky|A26000001|A26000001||123456789012|20",
                          "o_polozky|A26000002|A26000002|Výmena displeja||20",
                          "o_polozky|A26000002|A26000002||123456789012|20"))
        << "scenario C: prices of non-warranty orders go, their customers do not; another "
           "guarantor's order stays";

    ASSERT_TRUE(run_job("_mph", other)) << dialogs.take().join('\n').toStdString();
    EXPECT_THAT(numbers(*theirs(), zakazka::table),
                testing::IsSupersetOf({"A26000001", "A26000002", "26000001"}));
    EXPECT_EQ(numbers(*theirs(), o_polozky::table).count("A26000002"), 2);
    EXPECT_THAT(ftp.root.files(), IsEmpty());

    // The reverse way, and then all again: nothing arrives twice.
    ASSERT_TRUE(run_job("_mas", other));
    ASSERT_TRUE(run_job("_mph", company));
    EXPECT_THAT(numbers(*own(), zakazka::table), Contains("B26000001"));
    for (int rerun = 0; rerun < 2; ++rerun) {
        clock.moment = DateTime(QDate(2026, 12, 30), QTime(11, rerun));
        ASSERT_TRUE(run_job("_mas", company));
        ASSERT_TRUE(run_job("_mph", other));
        ASSERT_TRUE(run_job("_mph", other)) << "nothing new is no failure";
    }
    const auto lines = numbers(*theirs(), o_polozky::table);
    EXPECT_EQ(lines.count("A26000001"), 2);
    EXPECT_EQ(numbers(*theirs(), zakazka::table).count("A26000001"), 1);
    EXPECT_EQ(numbers(*theirs(), o_dokl::table).count("A26000001"), 1);
    // What came back from B would go with a number too long to be told apart: one message a run.
    const QString left_out = "Zákazky BA26000001, BA26000002 sa neodoslali: ich čísla s číslom "
                             "partnera sú príliš dlhé.";
    EXPECT_THAT(dialogs.take(), ElementsAre(left_out, left_out));
    EXPECT_THAT(numbers(*theirs(), zakazka::table), Not(Contains("ABA26000001")));
}

TEST_F(OrderTransfers, APartNumberTypedAsTheTextGoesAsTheOrderNumberWithTheCardsName) {
    add_partners(*own(), "A", ftp_route("tam"), ftp_route("spat"));
    own()->insert(druh_skl::table, {{druh_skl::skl_cislo, "M1"}, {druh_skl::dopl_nazov, "Motor"}});
    struct Case {
        const char* druh;
        const char* objcis;
        const char* sent;  ///< Its text and order number as they go.
    };
    const Case cases[] = {
        {"123456789012", "", "Motor|123456789012"},
        {"123456789012", "OBJ-7", "Motor|OBJ-7"},
        {"Výmena motora", "", "Výmena motora Motor|"},
        {"Výmena motora", "OBJ-7", "Výmena motora|OBJ-7"},
        {"12345678901", "", "12345678901 Motor|"},
        {"000000000000", "", "000000000000 Motor|"},
    };
    QStringList expected;
    for (const Case& each : cases) {
        own()->insert(o_polozky::table, {{o_polozky::id_obj, "26000001"},
                                         {o_polozky::skl_cislo, "M1"},
                                         {o_polozky::druh, each.druh},
                                         {o_polozky::objcis, each.objcis}});
        expected << each.sent;
    }
    ASSERT_TRUE(run_job("_mas", company)) << dialogs.take().join('\n').toStdString();
    const TempFolder unpacked;
    ASSERT_EQ(
        run("cabextract", {"-q", "-d", unpacked.path(), ftp.root / ftp.root.files()[0]}).status, 0);
    const QString sent =
        python("import dbfread, sys\n"
               "for r in dbfread.DBF(sys.argv[1] + '/o_polozky.dbf', lowernames=True):\n"
               "    if r['skl_cislo'] == 'M1':\n"
               "        print((r['druh'] or '') + '|' + (r['objcis'] or ''))",
               {unpacked.path()});
    EXPECT_THAT(sent.trimmed().split('\n'), testing::UnorderedElementsAreArray(expected));
}

TEST_F(OrderTransfers, AnImportKilledHalfWayIsFinishedByTheNextRunWithNothingLostOrDoubled) {
    add_partners(*own(), "A", ftp_route("tam"), ftp_route("spat"));
    add_partners(*theirs(), "B", ftp_route("spat"), ftp_route("tam"));
    ASSERT_TRUE(run_job("_mas", company));
    set_job("_mph", other);
    {
        const QString folder = program.path();
        ChildProcess importer([folder](const auto& ready) {
            ScriptedClock clock;
            ScriptedDialogs dialogs;
            // The orders are merged, and their lines are next.
            Halting progress("o_polozky", ready);
            Startapp riziver(folder, "RIZUDED", clock, dialogs, progress);
            QuietView view;
            E_autkom(riziver, "RIZUDED", view).run();
        });
        ASSERT_TRUE(importer.wait_until_ready());
        importer.kill();
    }
    EXPECT_THAT(ftp.root.files(), IsEmpty()) << "the package was taken off the server";
    EXPECT_THAT(numbers(*theirs(), zakazka::table), Not(Contains("A26000001")))
        << "the orders come in with their lines or not at all";
    EXPECT_THAT(numbers(*theirs(), o_polozky::table), Not(Contains("A26000001")));

    ASSERT_TRUE(run_job("_mph", other)) << dialogs.take().join('\n').toStdString();
    ASSERT_TRUE(run_job("_mph", other));
    EXPECT_EQ(numbers(*theirs(), o_polozky::table).count("A26000001"), 2);
    EXPECT_EQ(numbers(*theirs(), o_polozky::table).count("A26000002"), 2);
    EXPECT_EQ(numbers(*theirs(), zakazka::table).count("A26000001"), 1);
}

TEST_F(OrderTransfers, ADamagedPackageGoesToTheImportLogAndTheOthersAreMerged) {
    add_partners(*own(), "A", ftp_route("tam"), ftp_route("spat"));
    add_partners(*theirs(), "B", ftp_route("spat"), ftp_route("tam"));
    ftp.root.write("tam/a01010000.cab", "MSCF but nothing more");
    ASSERT_TRUE(run_job("_mas", company));
    EXPECT_FALSE(run_job("_mph", other));
    EXPECT_FALSE(dialogs.take().isEmpty());
    EXPECT_THAT(numbers(*theirs(), zakazka::table), Contains("A26000002"));
    const QString log = program / other.caktfirma + "/LOG/IMPORT";
    EXPECT_THAT(list_files(log), ElementsAre(log + "/a01010000.cab"));
    EXPECT_THAT(list_files(program / other.caktfirma + "/TEMP/FTPIN"), IsEmpty());
}

TEST_F(OrderTransfers, AFailedUploadKeepsTheDateAndLeavesNoPackageBehind) {
    Record unreachable = ftp_route("tam");
    unreachable.set(v_terminal::ftp_server, "127.0.0.1:1");
    add_partners(*own(), "A", unreachable, ftp_route("spat"));
    const QString dates = program / company.caktfirma + "/dexpzak1.mem";

    EXPECT_FALSE(run_job("_mas", company));
    EXPECT_FALSE(dialogs.take().isEmpty());
    EXPECT_FALSE(file_exists(dates));
    EXPECT_FALSE(run_job("_mph", other)) << "a company without partners";
    EXPECT_THAT(dialogs.take(), IsEmpty());
    const QString outgoing = program / company.caktfirma + "/TEMP/FTPOUT";
    const QString foreign = outgoing + "/eshop.xml";
    EXPECT_THAT(list_files(outgoing), IsEmpty());

    // Another feed's file stays where it is, and the next export sends the same orders.
    write_file(foreign, "<shop/>");
    add_partners(*own(), "A", ftp_route("tam"), ftp_route("spat"));
    own()->erase(v_terminal::table, v_terminal::ftp_server == "127.0.0.1:1");
    EXPECT_TRUE(run_job("_mas", company));
    EXPECT_THAT(list_files(outgoing), ElementsAre(foreign));
    EXPECT_EQ(ftp.root.files().size(), 1);
    EXPECT_TRUE(file_exists(dates));
}

TEST_F(OrderTransfers, QueueTablesOnThePartnersServerCarryOrdersUntilTheyAreMerged) {
    const TestDatabase partner(Engine::Server);
    const Record route = sql_route(partner.name);
    add_partners(*own(), "A", route, route);
    add_partners(*theirs(), "B", route, route);

    // Rows that the partner's own export left in the queue stay.
    ASSERT_TRUE(run_job("_mas", other)) << dialogs.take().join('\n').toStdString();
    const auto server = partner.connect();
    ASSERT_TRUE(server->has_table("exp_zakazka"));
    EXPECT_EQ(server->count("exp_zakazka"), 1);

    for (int rerun = 0; rerun < 2; ++rerun) {
        clock.moment = DateTime(QDate(2026, 12, 29 + rerun), QTime(10, 0));
        ASSERT_TRUE(run_job("_mas", company)) << dialogs.take().join('\n').toStdString();
    }
    EXPECT_EQ(server->count("exp_zakazka"), 3) << "a second export replaces its queue rows";
    EXPECT_EQ(server->count("exp_o_polozky"), 6);
    EXPECT_EQ(read_variables(program / company.caktfirma + "/dexpzak1.mem")
                  .values.find("dexpzak")
                  ->template as<QDate>(),
              QDate(2026, 12, 30));

    ASSERT_TRUE(run_job("_mph", other)) << dialogs.take().join('\n').toStdString();
    EXPECT_THAT(numbers(*theirs(), zakazka::table),
                testing::IsSupersetOf({"A26000001", "A26000002", "B26000001"}));
    EXPECT_EQ(numbers(*theirs(), o_polozky::table).count("A26000001"), 2);
    EXPECT_EQ(server->count("exp_zakazka"), 0) << "merged rows leave the queue";
    ASSERT_TRUE(run_job("_mph", other));
    EXPECT_EQ(numbers(*theirs(), o_polozky::table).count("A26000001"), 2);
    EXPECT_THAT(dialogs.take(), IsEmpty());

    // A server that refuses the login takes nothing, and the date stays.
    own()->update(v_terminal::table, {{v_terminal::sqlpass, "zle"}}, {});
    clock.moment = DateTime(QDate(2027, 1, 5), QTime(8, 0));
    EXPECT_FALSE(run_job("_mas", company));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Nepodarilo sa pripojiť na SQL server")));
    EXPECT_EQ(read_variables(program / company.caktfirma + "/dexpzak1.mem")
                  .values.find("dexpzak")
                  ->template as<QDate>(),
              QDate(2026, 12, 30));
}

TEST_F(OrderTransfers, AQueueOfMoreRowsThanAStatementTakesGoesWholeAndLeavesTheQueue) {
    const TestDatabase partner(Engine::Server);
    const Record route = sql_route(partner.name);
    add_partners(*own(), "A", route, route);
    add_partners(*theirs(), "B", route, route);
    ASSERT_TRUE(run_job("_mas", company)) << dialogs.take().join('\n').toStdString();

    // More lines wait than one statement can name by their row ids on any engine.
    const auto server = partner.connect();
    server->execute("INSERT INTO exp_o_polozky (id_obj, zakazka, druh) SELECT id_obj, zakazka, "
                    "druh FROM exp_o_polozky CROSS JOIN generate_series(1, 17000)");
    const qint64 waiting = server->count("exp_o_polozky");
    ASSERT_GT(waiting, 65535);

    ASSERT_TRUE(run_job("_mph", other)) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(theirs()->count(o_polozky::table, o_polozky::id_obj.begins_with(QString("A"))),
              waiting);
    EXPECT_EQ(server->count("exp_o_polozky"), 0) << "merged rows leave the queue";
    EXPECT_EQ(server->count("exp_zakazka"), 0);
}

}  // namespace
}  // namespace ravik
