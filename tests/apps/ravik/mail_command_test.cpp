// Mails and downloads from the command line.

#include "support/files.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

// Runs the mail and download commands as separate processes against a new demo installation with
// three orders for each test. A local SMTP server collects what is sent, so that text, headers and
// attachments can be compared with what went in. The mail test first imports a template and stores
// the server's settings, because the sending that follows relies on both.
class MailCommand : public testing::Test {
protected:
    // The folders below are members, so they exist before this body runs. EXPECT is used because
    // ASSERT returns from its function, which a constructor does not allow.
    MailCommand() { EXPECT_EQ(ravik({"init", "--demo", "--orders", "3"}).status, 0); }

    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        qunsetenv("DISPLAY");
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words, input);
    }

    const TempFolder program;
    const TempFolder out;
};

TEST_F(MailCommand, ATemplateOfAnOrderGoesByMailWithItsAttachmentByteForByte) {
    // This is a heading and one record, whose last quoted field runs over seven lines. The quotes
    // are also needed for the comma inside LEFT. The bars let the filled text be split into seven
    // parts.
    const QString templates = out.write(
        "maismsini.csv",
        "ident,maildefa,txtdefa,klucslova\n"
        "FAKTURA,,\"{{mymail.zakazka}}|{{mymail.nazov}}|{{mymail.stav}}|{{mymail.typopravy}}|"
        "{{LEFT(mymail.zakazka, 2)}}|{{m.e_mpass}}|{{mymail.zakazka}}\",\""
        "1,{{mymail.zakazka}}\n2,{{mymail.nazov}}\n3,{{mymail.stav}}\n4,{{mymail.typopravy}}\n"
        "5,{{LEFT(mymail.zakazka, 2)}}\n6,{{m.e_mpass}}\n7,{{mymail.zakazka}}\"\n");
    ASSERT_EQ(ravik({"import", "maismsini", templates}).status, 0);
    SmtpServer server;
    // The server must already be running, since its port goes into the settings. The password
    // comes through standard input and so stays out of the argument list.
    ASSERT_EQ(ravik({"set", "ravikini.ini", "e_emcl=smtp", "e_smsmai=" + QString(server.host),
                     "e_msport=" + QString::number(server.port()), "e_macc=servis@example.sk",
                     "--stdin", "e_mpass"},
                    "tajne\n")
                  .status,
              0);

    // FAK is only the beginning of the template's name, yet it must give the same text as the full
    // FAKTURA used for sending.
    const Outcome text = ravik({"mail", "text", "--company", "DEMO", "FAK", "--order", "26000001"});
    ASSERT_EQ(text.status, 0) << text.err;
    const QStringList filled = text.out.trimmed().split('|');
    ASSERT_EQ(filled.size(), 7) << text.out;
    EXPECT_EQ(filled[0], "26000001");
    EXPECT_FALSE(filled[1].isEmpty() || filled[1].contains("{{"));
    EXPECT_EQ(filled[4], "26");
    EXPECT_EQ(filled[5], "{{m.e_mpass}}") << "a password is no placeholder's value";
    EXPECT_EQ(filled[6], "26000001") << "the seventh line is ignored, the first fills both";

    // Since 7 and 256 have no common factor, the first 256 bytes take every value once, including
    // zero and line ends; i = 37 gives 259, stored as 3. Any change of line ends or text encoding
    // on the way would show.
    QByteArray binary(300, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    const QString attachment = out.write("faktúra 1.pdf", binary);
    const Outcome sent =
        ravik({"mail", "send", "--company", "DEMO", "jan@example.sk", "Faktúra", "--template",
               "FAKTURA", "--order", "26000001", "--attach", attachment});
    ASSERT_EQ(sent.status, 0) << sent.err;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].text.trimmed(), text.out.trimmed());
    EXPECT_EQ(mails[0].headers.value("Subject"), "Faktúra");
    EXPECT_EQ(mails[0].attachments.value("faktúra 1.pdf"), binary);

    const Outcome dbmail =
        ravik({"mail", "send", "--company", "DEMO", "jan@example.sk", "x", "--dbmail"});
    EXPECT_EQ(dbmail.status, 1);
    EXPECT_THAT(dbmail.err, Mentions("nemá službu Database Mail"));
    EXPECT_EQ(ravik({"mail", "dbmail-profile", "--company", "DEMO"}).status, 1);
    // The count is still one, so the refused --dbmail call did not fall back to SMTP.
    EXPECT_EQ(server.mails().size(), 1u);
}

TEST_F(MailCommand, ADownloadThatFailsLeavesTheFileAlone) {
    // The file has content before the attempt, so a download that emptied its target before
    // connecting would be noticed.
    const QString file = out.write("cennik.txt", "stary");
    const Outcome refused =
        ravik({"download", QString("http://127.0.0.1:%1/cennik.txt").arg(closed_port), file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, Mentions("nestiahol"));
    EXPECT_EQ(out.read("cennik.txt"), "stary");
}

}  // namespace
}  // namespace ravik
