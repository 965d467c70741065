// The unattended run as a timer starts it: as real processes, two at once, and one killed.

#include "support/files.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/processes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace ravik {
namespace {

using testing::Contains;
using testing::Not;

// Sets up one program folder with the company F1. The tests fill its tables through `ravik
// import`, start the programs as processes and then judge by what the server received and what the
// database holds.
class UnattendedRun : public testing::Test {
protected:
    UnattendedRun() {
        succeed("ravik", {"init"});
        succeed("ravik", {"company", "add", "F1", "Servis"});
    }

    // Runs a program on the test's folder, expects exit code 0 and returns its standard output. A
    // failure is recorded with the whole command but does not stop the test.
    QString succeed(const QString& name, const QStringList& words, const QByteArray& input = {}) {
        const Outcome outcome =
            run(program_path(name), QStringList{"-C", program.path()} + words, input);
        EXPECT_EQ(outcome.status, 0)
            << name.toStdString() << ' ' << words.join(' ').toStdString() << '\n'
            << outcome.err.toStdString();
        return outcome.out;
    }
    // With `of_company` false the table goes in without a company, as `job` needs for e_autkom.
    void import(const QString& table, const QByteArray& csv, bool of_company = true) {
        QStringList words{"import"};
        if (of_company)
            words << "--company"
                  << "F1";
        succeed("ravik", words << table << inputs.write(table + ".csv", csv));
    }
    void job(const QByteArray& code) {
        import("e_autkom", "typprenosu,firma,adresar\n" + code + ",Servis,F1\n", false);
    }
    /// Waiting orders, each with a phone of its own and a text of `filler` characters.
    void add_orders(int count, const QByteArray& state, int filler = 0) {
        // Order i gets the number 26000000 + i and the phone 0905 followed by 100000 + i, so the
        // first is 26000001 with 0905100001. Distinct phones let a test count the customers
        // reached.
        QByteArray csv = "zakazka,stav,telefon,doprvyd,popis\n";
        for (int i = 1; i <= count; ++i)
            csv += QByteArray::number(26000000 + i) + ',' + state + ",0905" +
                   QByteArray::number(100000 + i) + ",O," + QByteArray(filler, 'x') + '\n';
        import("zakazka", csv);
    }
    // Asks the company's database file directly, so the answer does not depend on the programs
    // under test.
    QString sql(const QString& query) const {
        const Outcome outcome = run("sqlite3", {program / "F1/ravik.db", query});
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        return outcome.out.trimmed();
    }

    /// Starts the program twice at the same moment, as two timers would; what each told.
    QStringList twice(const QString& name) {
        std::array<QProcess, 2> runs;
        // Both processes are started before either is waited for; starting and waiting in one loop
        // would run them one after the other.
        for (QProcess& each : runs)
            each.start(program_path(name), {"-C", program.path(), "--batch"});
        QStringList told;
        for (QProcess& each : runs) {
            EXPECT_TRUE(each.waitForFinished(120'000));
            EXPECT_EQ(each.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(each.exitCode(), 0) << each.readAllStandardError().toStdString();
            // The text after an expectation is evaluated only when it fails, so on success
            // standard error is still unread here. Both streams are joined because a matcher may
            // look for its message in either.
            told << QString::fromUtf8(each.readAllStandardOutput() + each.readAllStandardError());
        }
        return told;
    }
    // One of the two runs has to report that another is running. `twice` expects exit code 0 from
    // both, so stepping aside is not an error.
    static auto says_first_runs() { return Contains(Mentions("práve beží v inom spustení")); }

    const TempFolder program;
    const TempFolder inputs;
};

TEST_F(UnattendedRun, TwoSmsRunsAtOnceTellEachCustomerOnce) {
    // A gateway that takes its time, so that the second run starts while the first sends.
    ScriptedPeer gateway{QByteArrayList(80, "\x1c\x01\x10"), std::chrono::milliseconds(25)};
    succeed("ravik", {"set", "ravikini.ini", "e_smstyp=GSMBRANA", "e_smsip=127.0.0.1",
                      "e_smspor=" + QString::number(gateway.port())});
    succeed("ravik", {"set", "--company", "F1", "v_gsm.mem", "v_gsmon=0"});
    job("_sms");
    add_orders(40, "K");

    EXPECT_THAT(twice("viruvav"), says_first_runs());
    QSet<QByteArray> phones;
    for (const QByteArray& request : gateway.requests())
        phones << request.mid(request.indexOf("0905"), 10);
    // 40 requests with 40 different phones mean that nobody was left out and nobody was told
    // twice; either number alone would not show it.
    EXPECT_EQ(gateway.requests().size(), 40);
    EXPECT_EQ(phones.size(), 40);
    EXPECT_EQ(sql("SELECT count(*) FROM zakazka WHERE stav = 'H'"), "40");
}

TEST_F(UnattendedRun, TwoMailRunsAtOnceSendEachMailOnce) {
    SmtpServer server;
    succeed("ravik", {"set", "ravikini.ini", "e_smsmai=127.0.0.1",
                      "e_msport=" + QString::number(server.port())});
    job("_eml");
    QByteArray queue = "e_mail_to,e_mail_from,e_mail_head\n";
    for (int i = 1; i <= 40; ++i)
        queue += "zakaznik" + QByteArray::number(i) + "@firma.sk,servis@firma.sk,Faktura\n";
    import("e_email_temp", queue);

    EXPECT_THAT(twice("duzovudi"), says_first_runs());
    // Same reasoning as with the phones: 40 mails to 40 different recipients, and then an empty
    // queue.
    QSet<QString> recipients;
    for (const ReceivedMail& mail : server.mails())
        recipients << mail.recipients.join(',');
    EXPECT_EQ(server.mails().size(), 40u);
    EXPECT_EQ(recipients.size(), 40);
    EXPECT_EQ(sql("SELECT count(*) FROM e_email_temp"), "0");
}

/// The web export to a server that takes uploads of these names slowly.
class WebExportRun : public UnattendedRun {
protected:
    // The base constructor has already made the company. 1500 orders with 60 characters of filler
    // give a file of over 90,000 bytes, long enough to be caught on its way. The password comes on
    // standard input, not among the arguments.
    WebExportRun() {
        job("_www");
        add_orders(orders, "P", 60);
        succeed("ravik",
                {"set", "--company", "F1", "v_wwwzak.mem", "v_wwszak=slow_web.txt", "v_wwspos=3",
                 QString("v_wwserv=") + PythonServer::host,
                 "v_wwport=" + QString::number(ftp.port()),
                 QString("v_wwuser=") + PythonServer::user, "--stdin", "v_wwpass"},
                QByteArray(PythonServer::password) + '\n');
    }
    /// What a published file lacks to be a whole export.
    QString flaw_of(const QByteArray& published) const {
        // A whole export has no line break after its last line, as one would add an empty element
        // and make 1501. Line i must start with the number 26000001 + i and a tab, so missing,
        // repeated or reordered orders are found. An empty result means no flaw.
        const QByteArrayList lines = published.split('\n');
        if (lines.size() != orders)
            return QString("%1 lines of %2").arg(lines.size()).arg(orders);
        for (int i = 0; i < orders; ++i)
            if (!lines[i].startsWith(QByteArray::number(26000001 + i) + '\t'))
                return "line " + QString::number(i + 1) + ": " + lines[i].left(40);
        return {};
    }
    /// Starts an export and kills it while its file is on the way.
    void kill_while_uploading() {
        QProcess exporting;
        exporting.start(program_path("riziver"), {"-C", program.path(), "--batch"});
        // Some of the file has arrived, under whatever name the upload gave it.
        const auto on_the_way = [&] {
            return std::ranges::any_of(ftp.root.files(), [&](const QString& name) {
                const QByteArray arrived = ftp.root.read(name);
                // The test for a flaw leaves out a whole file published earlier, which would
                // otherwise look like an upload in progress on the second call.
                return name.startsWith("slow_web.txt") && !arrived.isEmpty() &&
                       !flaw_of(arrived).isEmpty();
            });
        };
        // Waits up to 600 times 20 ms, about 12 seconds.
        for (int waited = 0; waited < 600 && !on_the_way(); ++waited)
            QThread::msleep(20);
        ASSERT_TRUE(on_the_way()) << "the upload never began";
        // A kill gives the program no chance to tidy up. Waiting afterwards makes sure it is gone
        // before the next run starts.
        exporting.kill();
        exporting.waitForFinished();
    }

    static constexpr int orders = 1500;
    FtpServer ftp;
};

TEST_F(WebExportRun, AKilledUploadLeavesThePublishedFileWholeOrAbsent) {
    kill_while_uploading();
    EXPECT_THAT(ftp.root.files(), Not(Contains("slow_web.txt"))) << "nothing was published yet";
    // The run after the kill has to succeed in spite of whatever the killed one left behind.
    succeed("riziver", {"--batch"});
    EXPECT_EQ(flaw_of(ftp.root.read("slow_web.txt")), "");
    // The published name is given by a rename, so until the upload is complete the data lies under
    // another name.
    EXPECT_THAT(ftp.commands(), Contains("RNTO slow_web.txt"));

    kill_while_uploading();
    EXPECT_EQ(flaw_of(ftp.root.read("slow_web.txt")), "") << "the file published before stays";
}

TEST_F(WebExportRun, TwoRunsAtOncePublishOneWholeFile) {
    EXPECT_THAT(twice("riziver"), says_first_runs());
    EXPECT_EQ(flaw_of(ftp.root.read("slow_web.txt")), "");
    // A single STOR shows that the second run did not upload at all, not merely that it wrote the
    // same content.
    EXPECT_EQ(ftp.commands().filter(QRegularExpression("^STOR ")).size(), 1);
}

}  // namespace
}  // namespace ravik
