#include "autkom/channels/rvkmail.h"
#include "platform/core/code_page.h"
#include "schema/channels.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/scripted.h"
#include "support/testing.h"

namespace ravik {
namespace {

struct MailSender : testing::Test {
    MailSender() {
        settings.set(e_emcl, "smtp");
        settings.set(e_smsmai, server.host);
        settings.set(e_msport, QString::number(server.port()));
        settings.set(e_macc, "servis@example.sk");
        mail.crecipient = "jan@example.sk";
        server.trust();  // It offers STARTTLS, which every channel then takes.
    }
    ReceivedMail sent() {
        EXPECT_EQ(mail.send(), 1) << mail.cerrormsg;
        const auto mails = server.mails();
        return mails.empty() ? ReceivedMail() : mails.back();
    }

    SmtpServer server{true};
    TempFolder folder;
    Settings settings;
    ScriptedDialogs dialogs;
    Rvkmail mail{settings, dialogs, folder.path()};
};

TEST_F(MailSender, TheComponentChannelTakesWhatIsEmptyFromTheSettings) {
    server.trust();
    settings.set(e_mtls, true);
    settings.set(e_mname, server.user);
    settings.set(e_mpass, server.password);
    folder.write("List.PDF", "pdf");
    mail.cbcclist = "sef@example.sk";
    mail.cattachment = "list.pdf";
    mail.cdataattfilename = "faktura.pdf";
    mail.cdataattachment = "data";

    const ReceivedMail got = sent();
    EXPECT_TRUE(got.encrypted && got.logged_in);
    EXPECT_EQ(got.sender, "servis@example.sk");
    EXPECT_THAT(got.recipients, ElementsAre("jan@example.sk", "sef@example.sk"));
    EXPECT_THAT(got.attachments.values(), ElementsAre("pdf", "data"));

    mail.cattachment = "missing.pdf";
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(mail.cerrormsg, Mentions("missing.pdf"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(MailSender, ThePasswordGoesInClearToAnotherMachineOnlyWhereASettingAllowsIt) {
    const SmtpServer plain(false, SmtpServer::Reach::Everywhere);
    settings.set(e_smsmai, plain.outside_account().host);
    settings.set(e_msport, QString::number(plain.port()));
    settings.set(e_mname, plain.user);
    settings.set(e_mpass, plain.password);
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(mail.cerrormsg, Mentions("e_mplain"));
    EXPECT_THAT(plain.logins(), IsEmpty());

    settings.set(e_mplain, true);
    EXPECT_EQ(mail.send(), 1) << mail.cerrormsg;
    EXPECT_EQ(plain.logins().size(), 1u);
    EXPECT_THAT(plain.mails(), testing::SizeIs(1));
}

TEST_F(MailSender, ChoosesTheBodyAndNamesItsRealCharset) {
    const QString page = "<meta charset=UTF-8>deň";
    const struct {
        QString cmessage, chtmlstr, type, charset, text;
    } cases[] = {
        {"x<body>ž", "", "text/html", "windows-1250", "<body>ž"},
        {"", page, "text/html", "windows-1250", page},
        {"", decode("\xef\xbb\xbf" + page.toUtf8()), "text/html", "windows-1250", page},
        {"", "<p>Привет", "text/html", "utf-8", "<p>Привет"},
        {"", "no tags", "text/html", "windows-1250", "no tags"},
        {"<BODY>ž", "", "text/plain", "utf-8", "<BODY>ž"},
    };
    for (const auto& c : cases) {
        mail.cmessage = c.cmessage;
        mail.chtmlstr = c.chtmlstr;
        const ReceivedMail got = sent();
        EXPECT_EQ(std::tie(got.type, got.charset, got.text), std::tie(c.type, c.charset, c.text));
        EXPECT_EQ(mail.chtmlstr, c.chtmlstr) << "it must not reach the next mail";
    }
}

TEST_F(MailSender, TheSocketChannelSendsAnMhtAndTracesWithoutThePassword) {
    settings.remove(e_emcl.name);
    folder.write("a.txt", "a");
    folder.write("b.txt", "b");
    folder.write("text.mht",
                 "Subject: other\nContent-Type: multipart/related;\n\tboundary=\"B\"\n\n"
                 "--B\nContent-Type: text/html\n\n<p>Hotovo\n--B--\n");
    mail.ldirect = mail.ltest = true;
    mail.csmtpport = QString::number(server.port());
    mail.csmtpusername = server.user;
    mail.csmtppassword = server.password;
    mail.cbcclist = "sef@example.sk";
    mail.cmhtfile = "text.mht";
    mail.cattachment = "a.txt, b.txt";

    const ReceivedMail got = sent();
    EXPECT_THAT(got.recipients, ElementsAre("jan@example.sk"));
    EXPECT_EQ(got.headers["Subject"], "skuska");
    EXPECT_EQ(got.text, "<p>Hotovo");
    EXPECT_THAT(got.attachments.values(), ElementsAre("a", "b"));
    const QString trace = folder.read("smtp_trace.txt");
    EXPECT_TRUE(trace.contains(QRegularExpression(
        R"(> AUTH \w+ \*+\r\n(< 334 \*+\r\n> \*+\r\n)+< 235 \*+\r\n> MAIL FROM)")))
        << trace;

    mail.csmtpport = QString::number(closed_port);
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(dialogs.take(), ElementsAre("Mail sa nepodarilo odoslať..."));
}

TEST_F(MailSender, NeverReportsAMailThatDidNotGo) {
    // Upper case is no SMTP: the mail goes to the mailto handler, which is not there.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8());
    settings.set(e_emcl, "SMTP");
    EXPECT_EQ(mail.send(), 0);
    qputenv("PATH", path);
    EXPECT_FALSE(mail.sendmail() || mail.sendmapimail());
    EXPECT_THAT(dialogs.take(), testing::AllOf(testing::SizeIs(2),
                                               testing::Each(Mentions("Chyba pri registrácii"))));

    settings.set(e_emcl, "smtp");
    settings.remove(e_macc.name);
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Nemáte nastavený server")));

    mail.csender = "servis@example.sk";
    mail.lbatch = true;
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(server.mails(), IsEmpty());
}

}  // namespace
}  // namespace ravik
