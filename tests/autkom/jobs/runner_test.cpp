/*
 * Drives the job runner E_autkom and checks what it tells its view, which dialogs it raises and
 * what it leaves in the databases and on the wire. Tests put rows into the job table of the
 * program database, start the runner under a name that picks rows by their code, and compare the
 * outcomes in row order. The mail and SMS fixtures start a local peer and store its port in the
 * settings before a runner or sender is built on them. The last SMS tests leave the runner out and
 * call SmsNotices directly.
 */
#include "autkom/jobs/e_autkom.h"
#include "autkom/jobs/sms_notices.h"
#include "install/registers.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "platform/serial/system_port.h"
#include "schema/catalogue.h"
#include "schema/channels.h"
#include "schema/creation.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/unattended.h"
#include "schema/web_exchange.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"

namespace ravik {
namespace {

using testing::Contains;
using testing::Each;
using testing::Not;

// Flattens each outcome to one string, "company job result", so that a test can compare a whole
// pass, order included, with one ElementsAre. The lists grow over several runs; a test that runs
// twice clears them in between when it looks at the second run alone.
class RecordingView : public RunnerView {
public:
    void describe_job(const QString& text) override { descriptions << text; }
    void outcome(const JobOutcome& outcome) override {
        // A result other than Done or Failed reads "nothing", the word the tests expect for a job
        // that ran without finding work.
        const char* result = outcome.result == JobOutcome::Result::Done     ? "done"
                             : outcome.result == JobOutcome::Result::Failed ? "failed"
                                                                            : "nothing";
        outcomes << outcome.company + " " + outcome.job + " " + result;
    }
    QStringList descriptions;
    QStringList outcomes;
};

class Runner : public LocalCompanyTest {
protected:
    // An empty folder stands for the fixture's own company. The order of these calls matters,
    // because the tests expect outcomes in the order the rows were inserted.
    void add_job(const QString& code, const QString& folder = {}) {
        oapp.program_database().insert(
            e_autkom::table, {{e_autkom::typprenosu, code},
                              {e_autkom::firma, "Firma"},
                              {e_autkom::adresar, folder.isEmpty() ? company.caktfirma : folder}});
    }
    // The runner lives for this one call, while the view belongs to the fixture and keeps what it
    // was told.
    bool run(const QString& start_name) { return E_autkom(oapp, start_name, view).run(); }
    QString folder() const { return program.path() + "/" + company.caktfirma; }

    RecordingView view;
};

// Selection is checked without running a job: selects() is asked about nine codes for each start
// name. "viruvav" is in lower case on purpose, as case must not matter; later tests use "VIRUVAV"
// for the same rows.
TEST_F(Runner, TheStartNameChoosesTheRows) {
    const struct {
        const char* start_name;
        QStringList selected;
    } cases[] = {
        {"RIZIVER", {"_www", "_wwwx"}},
        {"viruvav", {"_sms", "_smb"}},
        {"DUZOVUDI", {"_eml"}},
        {"EAUTESHOP", {"_esh", "_esc"}},
        {"RIZUDED", {"_esh", "_esc", "_q12", "_mas"}},
    };
    // The chosen codes are collected in this order, so the expected lists above have to follow it
    // too. RIZUDED, for example, gives _esh, _esc, _q12, _mas and not another sequence.
    const QStringList codes{"_www", "_wwwx", "_sms", "_smb", "_eml",
                            "_esh", "_esc",  "_q12", "_mas"};
    for (const auto& [start_name, selected] : cases) {
        RecordingView none;
        const E_autkom runner(oapp, start_name, none);
        QStringList chosen;
        for (const QString& code : codes)
            if (runner.selects(code))
                chosen << code;
        EXPECT_EQ(chosen, selected) << start_name;
        // Of the five names, DUZOVUDI, the one that selects the mail job, is the one that turns
        // lhistory on.
        EXPECT_EQ(runner.lhistory, QString(start_name) == "DUZOVUDI");
    }
}

TEST_F(Runner, WithoutAJobTableNothingRuns) {
    // The table itself has to go; an empty one would be a different case. The runner then shows
    // one dialog, reports no outcome and returns false.
    oapp.program_database().drop_table(e_autkom::table);
    EXPECT_FALSE(run("RIZIVER"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte nadefinovanú konfiguráciu automatickej komunikácie,\r\n"
                            "nastavte si v príslušných aplikáciách !"));
    EXPECT_THAT(view.outcomes, IsEmpty());
}

// Shows that one bad row does not stop the pass: five rows give five outcomes. Two of them raise a
// dialog, the unknown folder and _lgx, while _q7 and _xyz end as "nothing" without a word.
TEST_F(Runner, ABadFolderSkipsItsRowAndJobsThatThisVersionLacksFail) {
    add_job("_esh", "NIKDE");
    add_job("_lgx");
    add_job("_q7");
    add_job("_xyz");
    // The folder is given as a full Windows path here, yet the outcome names the company by its
    // last part alone, so rows written with a path still find their company.
    add_job("_esh", "C:\\RAVIK\\" + company.caktfirma);
    EXPECT_FALSE(run("RIZUDED"));
    EXPECT_THAT(view.outcomes,
                ElementsAre("NIKDE _esh failed", company.caktfirma + " _lgx failed",
                            company.caktfirma + " _q7 nothing", company.caktfirma + " _xyz nothing",
                            company.caktfirma + " _esh nothing"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Zdrojový adresár nie je správne"),
                                            Mentions("nie je v tejto verzii dostupná")));
}

TEST_F(Runner, EShopAndHeadOfficeJobsCallTheirOperations) {
    // Leaves exactly one shop in the table, so the job messages that follow can come from that
    // shop type alone.
    const auto shop = [&](const char* type) {
        database.clear(s_esh_shops::table);
        database.insert(s_esh_shops::table, {{s_esh_shops::type_shop, type}});
    };
    database.insert(terminal::table, {{terminal::cislo, "10"}, {terminal::vztah, 1}});
    // The number is padded with a blank, " 1", beside another terminal "10". A lookup that
    // compared loosely could confuse the two.
    database.insert(terminal::table,
                    {{terminal::cislo, " 1"}, {terminal::vztah, 2}, {terminal::sklad, "FOP2"}});
    add_job("_esp");
    add_job("_q1");
    shop("WRV");
    EXPECT_FALSE(run("RIZUDED"));
    EXPECT_THAT(dialogs.take(), IsEmpty())
        << "the e-shop without an id cannot be connected, nor the peer, whose number is 1, not "
           "10, from a local company; the runner's exchange says neither";

    // Drops the _esp and _q1 rows, so the next runs contain just the two feed jobs and one message
    // is expected from each.
    oapp.program_database().clear(e_autkom::table);
    add_job("_wqr");
    add_job("_esh");
    shop("KW3");
    EXPECT_FALSE(run("RIZUDED"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre(Mentions("Feed e-shopu KW3"), Mentions("Feed e-shopu KW3")));
    shop("NDO");
    // The view still holds the outcomes of the two runs before; without this they would be checked
    // along with the NDO run.
    view.outcomes.clear();
    EXPECT_FALSE(run("RIZUDED")) << "without a server the feed files wait";
    EXPECT_THAT(view.outcomes, Each(Mentions("failed")));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(Runner, AServerCompanyThatCannotBeReachedEndsThePass) {
    // The folder must exist, or the row would fail as one with a wrong folder does and no
    // connection would be tried.
    make_folder(program / "VZDIALENA");
    // Registers the second company as one on a server, at a local port where no connection is
    // expected to succeed. The login is filled in so that the message can be checked for the
    // password.
    Registers(oapp).zapiszoznam({{{firmy::adresar, "VZDIALENA"},
                                  {firmy::firma, "Vzdialená"},
                                  {firmy::nsql, firmy::on_server},
                                  {firmy::sqlserver, "127.0.0.1:1"},
                                  {firmy::sqluser, "servis"},
                                  {firmy::sqlpass, "tajne-heslo"}}});
    // The same job stands before and after the unreachable company. The first gives an outcome and
    // the third gives none, which shows that the pass ended at the failure and did not merely skip
    // a row.
    add_job("_esh");
    add_job("_esh", "VZDIALENA");
    add_job("_esh");
    EXPECT_FALSE(run("RIZUDED"));
    EXPECT_THAT(view.outcomes,
                ElementsAre(company.caktfirma + " _esh nothing", "VZDIALENA _esh failed"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Pripojenie na SQL server...");
    // The connection error is shown to a user, so the registered password must not appear in its
    // text.
    EXPECT_THAT(dialogs.messages[0].text, Not(Mentions("tajne-heslo")));
}

TEST_F(Runner, TheWebExportWritesIntoTheCompanyFolder) {
    add_job("_www");
    database.insert(zakazka::table, {{zakazka::zakazka, "26001"}, {zakazka::stav, "P"}});
    // The first run comes before the settings file is written: it must fail with a message of its
    // own and not write an export with default values.
    EXPECT_FALSE(run("RIZIVER")) << "no settings yet";
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nenašiel sa konfiguračný súbor pre odosielanie opráv"));

    Settings saved;
    saved.set(v_wwszak, "web.txt");
    // The settings go into the company's folder, where the runner looks for them. The file name
    // inside carries no path, and the export appears in that same folder.
    oapp.write_settings(*catalogue().find_settings_file(v_wwwzak_file), saved, folder());
    view.outcomes.clear();
    EXPECT_TRUE(run("RIZIVER"));
    EXPECT_THAT(view.outcomes, ElementsAre(company.caktfirma + " _www done"));
    // An export line begins with the order number followed by a tab.
    EXPECT_TRUE(read_file(folder() + "/web.txt").startsWith("26001\t"));
    EXPECT_THAT(view.descriptions, Contains("Odosielanie stavu opráv na WWW server..."));
}

TEST_F(Runner, ACompanyWithoutItsTablesFailsItsJobsAndGetsNoneMade) {
    add_job("_www");
    // The settings are complete here, so the failure below can come only from the absent tables
    // and not from the configuration.
    Settings saved;
    saved.set(v_wwszak, "web.txt");
    oapp.write_settings(*catalogue().find_settings_file(v_wwwzak_file), saved, folder());
    for (const QString& table : database.table_names())
        database.drop_table(table);
    EXPECT_FALSE(run("RIZIVER"));
    EXPECT_THAT(view.outcomes, ElementsAre(company.caktfirma + " _www failed"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("nemá žiadnu z tabuliek firmy")));
    // Opening a company must not create its tables as a side effect. A runner that did so would
    // turn a wrong or damaged company into an empty one and report the job as done.
    EXPECT_THAT(database.table_names(), IsEmpty());
    EXPECT_FALSE(file_exists(folder() + "/web.txt"));
}

// Queues three mails with the refused one in the middle, so that the tests can tell a queue that
// goes on after a failure from one that stops. The server is a member and is therefore already
// listening when the constructor body asks for its port.
class MailQueue : public CompanyTest {
protected:
    MailQueue() {
        settings.set(e_smsmai, server.host);
        settings.set(e_msport, QString::number(server.port()));
        using namespace e_email_temp;
        // The subject holds a line break and text shaped like a header. The first test checks that
        // it does not reach the mail as a Bcc header.
        for (const char* to : {"prvy@firma.sk", "refused@firma.sk", "treti@firma.sk"})
            database.insert(table, {{e_mail_type, "FA"},
                                    {faktura, "FA-1"},
                                    {e_mail_text, "<html><body>Faktúra</body></html>"},
                                    {e_mail_att1, QByteArray("%PDF-1.4")},
                                    {e_mail_fatt1, "fa.pdf"},
                                    {e_mail_to, to},
                                    {e_mail_head, "Faktúra\r\nBcc: zly@x.sk"},
                                    {e_mail_from, "servis@firma.sk"}});
        oapp.program_database().insert(e_autkom::table, {{e_autkom::typprenosu, "_eml"},
                                                         {e_autkom::adresar, company.caktfirma}});
        const ServerLogin login = test_server();
        // The runner opens the company from this register entry and not through the fixture's
        // connection. On the server engine it therefore needs the real login; on the local one
        // nsql is 0 and the login fields stay empty.
        Registers(oapp).zapiszoznam(
            {{{firmy::adresar, company.caktfirma},
              {firmy::firma, "Servis"},
              {firmy::nsql, company.lsql ? firmy::on_server : 0},
              {firmy::sqlserver, company.lsql ? login.server : QString()},
              {firmy::sqluser, company.lsql ? login.user : QString()},
              {firmy::sqlpass, company.lsql ? login.password : QString()}}});
    }
    SmtpServer server;
    RecordingView view;
};
// Runs the tests of the fixture once with local company tables and once on the SQL server;
// GetParam() tells them apart.
ON_BOTH_ENGINES(MailQueue);

TEST_P(MailQueue, SendsTheQueueAndKeepsWhatDidNotGo) {
    // Two of the three mails go out, but the refused one makes the whole run return false.
    EXPECT_FALSE(E_autkom(oapp, "DUZOVUDI", view).run());
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].recipients, QStringList{"prvy@firma.sk"});
    EXPECT_EQ(mails[0].attachments.value("fa.pdf"), "%PDF-1.4");
    EXPECT_EQ(mails[0].type, "text/html");
    EXPECT_FALSE(mails[0].headers.contains("Bcc")) << "a line break never adds a header";

    Database& company_db = *oapp.database_in(program.path() + "/" + company.caktfirma);
    // The result is read where the runner worked: in the database of the company's folder when the
    // tables are local, otherwise through the fixture's server connection.
    Database& data = GetParam() == Engine::Local ? company_db : database;
    QStringList left;
    for (const Record& row : data.select(e_email_temp::table))
        left << row.get(e_email_temp::e_mail_to);
    EXPECT_THAT(left, ElementsAre("refused@firma.sk"));
    // Both sent mails are copied to the history table on the server engine. On the local engine
    // that table stays empty.
    EXPECT_EQ(data.count(e_email_hist::table), GetParam() == Engine::Server ? 2 : 0);
}

TEST_P(MailQueue, AMailWithoutItsOwnServerTakesTheSettingNotAnEarlierMails) {
    using namespace e_email_temp;
    // Replaces the fixture's three mails by rows that set no mail type, attachment or subject.
    database.clear(table);
    database.insert(table, {{e_mail_to, "a@firma.sk"},
                            {e_mail_from, "s@firma.sk"},
                            {e_mail_host, "127.0.0.1"}});  // Its port 25 takes nothing.
    // This row names no host. If the host of the mail before it were carried over, it would fail
    // as that one does instead of reaching the test server.
    database.insert(table, {{e_mail_to, "b@firma.sk"}, {e_mail_from, "s@firma.sk"}});
    // Marked as sent but still in the queue, as after a run that stopped between sending and
    // deleting. It must be removed without being mailed a second time.
    database.insert(table,
                    {{e_mail_to, "c@firma.sk"}, {e_mail_from, "s@firma.sk"}, {lsended, true}});
    EXPECT_FALSE(E_autkom(oapp, "DUZOVUDI", view).run());
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u) << "what an interrupted run sent does not go again";
    EXPECT_EQ(mails[0].recipients, QStringList{"b@firma.sk"});

    Database& company_db = *oapp.database_in(program.path() + "/" + company.caktfirma);
    QStringList left;
    for (const Record& row : (GetParam() == Engine::Local ? company_db : database).select(table))
        left << row.get(e_mail_to);
    // Only the mail that failed stays: b was sent now, and c was already marked as sent.
    EXPECT_THAT(left, ElementsAre("a@firma.sk"));
}

TEST_P(MailQueue, ARowOfAnUnregisteredFolderRunsAsALocalCompanyOfThatName) {
    // The folder has a database but no entry in the registers. Both groups of company tables are
    // created by hand, because the runner is not expected to make them.
    const auto local = Database::open_local(make_folder(program / "LOKAL"));
    create_declared_tables(*local, Home::CompanyFolder);
    create_declared_tables(*local, Home::Company);
    local->insert(e_email_temp::table, {{e_email_temp::e_mail_to, "lokal@firma.sk"},
                                        {e_email_temp::e_mail_from, "servis@firma.sk"}});
    oapp.program_database().insert(e_autkom::table,
                                   {{e_autkom::typprenosu, "_eml"}, {e_autkom::adresar, "LOKAL"}});
    EXPECT_FALSE(E_autkom(oapp, "DUZOVUDI", view).run());
    // The first company fails over its refused mail, yet the LOKAL row still runs and sends from
    // its own tables. On the server engine this also shows that the earlier connection is not
    // reused.
    EXPECT_THAT(view.outcomes, ElementsAre(company.caktfirma + " _eml failed", "LOKAL _eml done"))
        << "nothing of the server company before it is used";
    EXPECT_THAT(server.mails().back().recipients, ElementsAre("lokal@firma.sk"));
    EXPECT_EQ(local->count(e_email_temp::table), 0);
}

// Sets up both SMS jobs for one company against a scripted gateway. The two jobs depend on each
// other: as soon as the order batch finds orders, the run ends and the queue job behind it gets no
// turn.
class SmsJobs : public LocalCompanyTest {
protected:
    SmsJobs() {
        settings.set(e_smstyp, "GSMBRANA");
        settings.set(e_smsip, "127.0.0.1");
        settings.set(e_smspor, QString::number(gateway.port()));
        // Writes the GSM settings file without values into the company's folder, so the jobs find
        // a file and the gateway data come from the general settings above.
        oapp.write_settings(*catalogue().find_settings_file(v_gsm_file), {}, folder());
        for (const char* code : {"_sms", "_smb"})
            oapp.program_database().insert(
                e_autkom::table,
                {{e_autkom::typprenosu, code}, {e_autkom::adresar, company.caktfirma}});
    }
    // Creates an order in state K priced 12.50. With the default for `leaves` the batch notifies
    // its customer; "K" keeps the order out of the batch.
    void add_order(const QString& number, const QString& phone, const QString& leaves = "O") {
        database.insert(zakazka::table, {{zakazka::zakazka, number},
                                         {zakazka::stav, "K"},
                                         {zakazka::telefon, phone},
                                         {zakazka::doprvyd, leaves},
                                         {zakazka::priorita, "12"},
                                         {zakazka::koncena, Decimal::scaled(125, 1)}});
    }
    // The order must exist, since the result of the search is dereferenced without a check.
    QString state_of(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number)
            ->get(zakazka::stav);
    }
    QString folder() const { return program.path() + "/" + company.caktfirma; }

    // Two replies are scripted: after the first the message counts as sent, after the second as
    // refused. Which message gets which reply depends only on the order of sending.
    ScriptedPeer gateway{{"\x1c\x01\x10", "\x1c\x01\x11"}};
    RecordingView view;
};

TEST_F(SmsJobs, TellsCustomersUntilAMessageFailsAndChargesTheFee) {
    database.insert(
        v_ohlas::table,
        {{v_ohlas::id_oznam, "S"}, {v_ohlas::uctovat, true}, {v_ohlas::skl_cislo, "SMS"}});
    // The fee is 1.25 without tax and 1.50 with 20 % tax. The order is charged the second amount,
    // so its price goes from 12.50 to 14.00.
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "SMS"},
                                      {druh_skl::druh, "Oznam"},
                                      {druh_skl::p_cdi, Decimal::scaled(15, 1)},
                                      {druh_skl::p_ci, Decimal::scaled(125, 2)},
                                      {druh_skl::dan, Decimal(20)}});
    // The template uses both ways of writing a placeholder, and both are replaced. The price in
    // the text is 14.00, so the fee is already counted when the message is composed.
    write_file(folder() + "/sms.txt", "Zákazka <ZAK> ({{ZAK}}): {{CENA}} EUR");
    // Z1 takes the accepting reply and Z2 the refusing one. Z3 is there to show that nothing is
    // tried after a failure, and Z5 is an order the batch does not take.
    add_order("Z1", "0905111111");
    add_order("Z2", "0905222222");
    add_order("Z3", "0905333333");
    add_order("Z4", "+421905444444");
    add_order("Z5", "0905555555", "K");

    EXPECT_FALSE(E_autkom(oapp, "VIRUVAV", view).run());
    EXPECT_THAT(view.outcomes, ElementsAre(company.caktfirma + " _sms failed"))
        << "a batch that found orders ends the program";
    const QByteArrayList requests = gateway.requests();
    // Z1 and Z2 were tried and no more, since the batch stops at the first message that fails.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].contains(QByteArray("0905111111") + '\0' +
                                     encode(QString("Zákazka Z1 (Z1): 14.00 EUR")).bytes))
        << requests[0].toStdString();

    EXPECT_EQ(state_of("Z1"), "H");
    EXPECT_EQ(state_of("Z2"), "K");
    EXPECT_EQ(state_of("Z3"), "K");
    const Record first = *database.select_first(zakazka::table, zakazka::zakazka == "Z1");
    EXPECT_EQ(first.get(zakazka::koncena), Decimal(14));
    // Only the first character of the priority changes: "12" becomes "92".
    EXPECT_EQ(first.get(zakazka::priorita), "92");
    EXPECT_EQ(first.get(zakazka::id_techozn), "au");
    const Records fees = database.select(o_polozky::table);
    // There is one fee row, for Z1. Z2 was attempted but not sent, so it is not charged.
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(fees[0].get(o_polozky::cena), Decimal::scaled(125, 2));
    EXPECT_EQ(fees[0].get(o_polozky::cenasdph), Decimal::scaled(15, 1))
        << "the register sells the fee at what the order was charged";
    EXPECT_THAT(fees[0].get(o_polozky::druh), Mentions("Oznam (10.03.,09:30)"));

    const QStringList logs = list_files(folder(), "smslog_*.txt");
    ASSERT_EQ(logs.size(), 1);
    // The line is begun before sending and closed with "...OK" after success, so the entry of Z2
    // ends at the phone number.
    EXPECT_EQ(read_file(logs[0]), "\r\nZ1 --> 0905111111  ...OK\r\nZ2 --> 0905222222");
}

TEST_F(SmsJobs, TheQueueMarksWhatWentAndTellsOfItsOrder) {
    add_order("Z1", "0905111111");
    add_order("Z2", "0905222222");
    database.insert(e_sms_temp::table, {{e_sms_temp::telefon, "0905 111 111"},
                                        {e_sms_temp::message, " Hotovo "},
                                        {e_sms_temp::ident, "VUZ"},
                                        {e_sms_temp::zakazka, "Z1"}});
    // The second message meets the refusing reply, so it must stay without a sent time.
    database.insert(e_sms_temp::table, {{e_sms_temp::telefon, "0905222222"},
                                        {e_sms_temp::message, "Iné"},
                                        {e_sms_temp::ident, "XX"},
                                        {e_sms_temp::zakazka, "Z2"}});
    // The second queue row now points to an order that no longer exists.
    database.erase(zakazka::table, zakazka::zakazka == "Z2");
    // With "K" on the remaining order the _sms job finds nothing, which lets the pass go on to
    // _smb and leaves both gateway replies for the queue.
    database.update(zakazka::table, {{zakazka::doprvyd, "K"}}, {});  // No notice batch.

    // A pass that selects no rows counts as a success, unlike one whose jobs end as "nothing".
    EXPECT_TRUE(E_autkom(oapp, "RIZUDED", view).run()) << "RIZUDED runs no SMS rows";
    EXPECT_THAT(view.outcomes, IsEmpty());
    EXPECT_FALSE(E_autkom(oapp, "VIRUVAV", view).run());
    EXPECT_THAT(view.outcomes, ElementsAre(company.caktfirma + " _sms nothing",
                                           company.caktfirma + " _smb failed"));
    // The accepted message carried the number of Z1, and that order moves from K to H with it.
    EXPECT_EQ(state_of("Z1"), "H");
    const Records queue = database.select(e_sms_temp::table, {}, "id_riadok");
    EXPECT_FALSE(queue[0].empty(e_sms_temp::sent));
    EXPECT_TRUE(queue[1].empty(e_sms_temp::sent)) << "the gateway refused the second";
    EXPECT_TRUE(gateway.requests()[0].contains("Hotovo\0"));
}

/// The queue as other programs of the suite leave it, on either engine.
class SmsQueue : public CompanyTest {
protected:
    SmsQueue() {
        settings.set(e_smstyp, "GSMBRANA");
        settings.set(e_smsip, "127.0.0.1");
        settings.set(e_smspor, QString::number(gateway.port()));
    }
    // Four accepting replies cover the larger case, four waiting rows on the local engine; on the
    // server three are used.
    ScriptedPeer gateway{QByteArrayList(4, "\x1c\x01\x10")};
};
ON_BOTH_ENGINES(SmsQueue);

TEST_P(SmsQueue, ARowWaitsWhileItsTimeIsEmptyNullOrTheFirstOf1900) {
    using namespace e_sms_temp;
    const DateTime went(QDate(2026, 3, 1), QTime(8, 0));
    // A server has no empty text in a time column; a local table may have one.
    QStringList stored{"NULL", "'1900-01-01 00:00:00'", "'1900-01-01 12:30:00'"};
    if (GetParam() == Engine::Local)
        stored << "''";
    for (const QString& value : stored) {
        // The message text repeats the SQL literal. It serves as the key for the update below and
        // names the failing value in the last check.
        database.insert(table, {{telefon, "0905111111"}, {message, value}});
        // The time is written as SQL text, because NULL and the quoted literals are different
        // things to store and a typed value could not express all of them.
        database.execute(Sql("UPDATE " + quoted(table) + " SET " + sent.sql() + " = " + value +
                                 " WHERE " + message.sql() + " = ?",
                             {value}));
    }
    database.insert(table, {{telefon, "0905999999"}, {message, "Odišla"}, {sent, went}});

    const auto port = make_system_port({});
    Sms sender(settings, *port, clock, dialogs);
    SmsNotices notices(context, sender);
    bool found = false;
    EXPECT_TRUE(notices.sendbatch(found));
    EXPECT_TRUE(found);
    // One request for each waiting row: four on the local engine, three on the server.
    EXPECT_EQ(gateway.requests().size(), stored.size());
    for (const QByteArray& request : gateway.requests())
        EXPECT_FALSE(request.contains("0905999999")) << "a sent row is not sent again";
    // Rows sent now get the current time of the test clock, and the row that had gone earlier
    // keeps its own.
    for (const Record& row : database.select(table, {}, "id_riadok"))
        EXPECT_EQ(row.get(sent), row.get(message) == "Odišla" ? went : clock.now())
            << row.get(message);
}

TEST_F(SmsJobs, ASingleNoticeSaysHowItWent) {
    add_order("Z1", "+421905111111");
    add_order("Z2", "0905-222222");
    const auto order = [&](const char* number) {
        return *database.select_first(zakazka::table, zakazka::zakazka == number);
    };
    const auto port = make_system_port({});
    Sms sender(settings, *port, clock, dialogs);
    SmsNotices notices(context, sender);
    // The template is set directly, so no file is read for a single notice.
    notices.cpredloha = "Zákazka <ZAK> je hotová.";
    // The number in the form +421... is turned down before sending, while the one with a hyphen is
    // accepted. The second notice for Z2 then takes the refusing reply.
    EXPECT_FALSE(notices.sendjedno(order("Z1")));
    EXPECT_TRUE(notices.sendjedno(order("Z2")));
    EXPECT_FALSE(notices.sendjedno(order("Z2")));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Telefónne číslo nie je správne, SMS sa neodošle...",
                            "SMS bola odoslaná...", "SMS sa nepodarilo odoslať..."));
    // The first request belongs to Z2, which proves that the notice for Z1 did not reach the
    // gateway.
    EXPECT_TRUE(gateway.requests()[0].contains("Z2 je hotov"));
    EXPECT_EQ(state_of("Z2"), "K") << "a single notice changes no order";
}

}  // namespace
}  // namespace ravik
