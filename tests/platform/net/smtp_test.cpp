/*
 * Sends mails with send_mail to a local SmtpServer and checks what arrives: recipients, headers,
 * text and attachments, as well as whether the connection and the login were encrypted. The
 * remaining tests concern what must not happen, such as added headers, a login in clear to another
 * machine, or a mail sent after a refusal. The server's own lists of mails and logins show whether
 * anything got through.
 */
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/testing.h"

namespace ravik {
namespace {

const Mail simple{.from = "servis@example.sk", .to = "jan@example.sk", .subject = "Oprava"};

TEST(Smtp, AnIndependentParserReadsWhatWasSent) {
    SmtpServer server;
    // Long and accented, so the header has to be encoded and folded, and must still read back as
    // one line.
    const QString subject = QString("Vaša zákazka je hotová, ďakujeme. ").repeated(4).trimmed();
    // Contains a lone dot between line ends, the mark that ends a mail in SMTP, and with 63,000
    // bytes is spread over many lines.
    const QByteArray binary = QByteArray("\0\r\n.\r\n\xff", 7).repeated(9000);
    send_mail(server.account(), {"Servis Žilina <servis@example.sk>",
                                 "\"Novák, Ján\" <jan@example.sk>; eva@example.sk",
                                 "kopia@example.sk",
                                 "skryta@example.sk",
                                 subject,
                                 MailBody::plain("Dobrý deň,\n.\nkoniec"),
                                 {MailBody::attachment("faktúra \"1\".pdf", binary),
                                  MailBody::attachment("a.txt", "")}});
    Mail dots = simple;
    // Lines that begin with a dot get another one on the way, which the receiver takes off. If
    // either step were left out, the mail would end early or the dots would differ.
    dots.body = MailBody::plain("a\n.\n..b\n");
    send_mail(server.account(), dots);

    const ReceivedMail mail = server.mails().at(0);
    EXPECT_TRUE(mail.logged_in);
    EXPECT_EQ(mail.sender, "servis@example.sk");
    // The hidden recipient is among the addresses of the delivery, but the headers below have no
    // Bcc.
    EXPECT_THAT(mail.recipients, ElementsAre("jan@example.sk", "eva@example.sk", "kopia@example.sk",
                                             "skryta@example.sk"));
    EXPECT_THAT(mail.headers.keys(), ElementsAre("Cc", "Content-Type", "Date", "From",
                                                 "MIME-Version", "Message-ID", "Subject", "To"));
    // The semicolon between the addresses becomes a comma, while the comma inside the quoted name
    // separates nothing.
    EXPECT_EQ(mail.headers["To"], "\"Novák, Ján\" <jan@example.sk>, eva@example.sk");
    EXPECT_EQ(mail.headers["Subject"], subject);
    EXPECT_EQ(mail.text, "Dobrý deň,\r\n.\r\nkoniec");
    EXPECT_THAT(mail.attachments.keys(), ElementsAre("a.txt", "faktúra \"1\".pdf"));
    EXPECT_TRUE(mail.attachments.last() == binary);
    EXPECT_EQ(server.mails().at(1).text, "a\r\n.\r\n..b\r\n");
}

TEST(Smtp, LineBreaksAddNoHeaderAndNoCommand) {
    SmtpServer server;
    // Each address field is tried in turn through a pointer to the member. A line break in an
    // address is refused outright, while in a subject or file name it becomes a blank.
    for (QString Mail::*field : {&Mail::from, &Mail::to, &Mail::cc, &Mail::bcc}) {
        Mail mail = simple;
        mail.*field = "a@example.sk\r\nRCPT TO:<zly@example.sk>";
        EXPECT_THROW(send_mail(server.account(), mail), BadValue);
    }
    Mail mail = simple;
    mail.subject = "Oprava\r\nBcc: zly@example.sk";
    mail.attachments = {MailBody::attachment("a\nX-Zly: 1", "x")};
    send_mail(server.account(), mail);

    // One mail shows that the four refused ones never arrived, and makes the index below valid.
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails()[0].headers["Subject"], "Oprava Bcc: zly@example.sk");
    EXPECT_THAT(server.mails()[0].attachments.keys(), ElementsAre("a X-Zly: 1"));
}

TEST(Smtp, StarttlsNeedsAVerifiedServer) {
    SmtpServer without_tls;
    SmtpServer server(true);
    SmtpAccount account = without_tls.account();
    account.starttls = true;
    // The account demands STARTTLS and this server does not offer it, so sending stops and does
    // not go on in clear.
    EXPECT_THROW(send_mail(account, simple), Untrusted);
    account.port = server.port();
    // Encryption is offered here, but the certificate is not yet accepted.
    EXPECT_THROW(send_mail(account, simple), Untrusted);

    server.trust();
    send_mail(account, simple);
    // The same machine under another name: the certificate has to match the host that was asked
    // for.
    account.host = "localhost";  // Not the name in the certificate.
    EXPECT_THROW(send_mail(account, simple), Untrusted);

    EXPECT_THAT(without_tls.mails(), IsEmpty());
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_TRUE(server.mails()[0].encrypted);
}

TEST(Smtp, EncryptsWheneverTheServerOffersIt) {
    SmtpServer server(true);
    // The account does not ask for STARTTLS, yet a failed check must not fall back to sending in
    // clear.
    EXPECT_THROW(send_mail(server.account(), simple), Untrusted) << "an offer binds it to verify";
    server.trust();
    send_mail(server.account(), simple);

    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_TRUE(server.mails()[0].encrypted && server.mails()[0].logged_in);
    // A single login means that the failed attempt above stopped before it gave the password.
    ASSERT_EQ(server.logins().size(), 1u);
    EXPECT_TRUE(server.logins()[0].encrypted);
}

TEST(Smtp, SendsAPasswordInClearOnlyToThisMachineOrWhereAllowed) {
    // Listens beyond the loopback address, so the same server can be reached both as this machine
    // and as an outside one.
    SmtpServer server(false, SmtpServer::Reach::Everywhere);
    const SmtpAccount outside = server.outside_account();
    // The refusal needs three things together: an outside host, a login, and no permission for a
    // plain one. Each of the other cases lacks one of them.
    const struct {
        SmtpAccount account;
        bool plain_login;
        bool is_sent;
    } cases[] = {
        {outside, false, false},
        {{outside.host, outside.port}, false, true},  // Without a login.
        {outside, true, true},
        {server.account(), false, true},
    };
    for (const auto& c : cases) {
        SmtpAccount account = c.account;
        account.plain_login = c.plain_login;
        if (c.is_sent)
            send_mail(account, simple);
        else
            EXPECT_THAT(error_of<NoEncryption>([&] { send_mail(account, simple); }),
                        testing::AllOf(Mentions(outside.host), Mentions("STARTTLS"),
                                       Mentions("na tomto počítači"), Mentions("e_mplain")));
    }
    // Three of the four cases are sent, but one of those has no login, which leaves two logins.
    EXPECT_EQ(server.mails().size(), 3u);
    const std::vector<ReceivedLogin> logins = server.logins();
    ASSERT_EQ(logins.size(), 2u) << "the refused one sent nothing of its login";
    for (const ReceivedLogin& login : logins)
        EXPECT_FALSE(login.encrypted);
}

TEST(Smtp, RefusalsAndSilenceAreErrors) {
    SmtpServer server;
    SmtpAccount account = server.account();
    Mail mail = simple;
    // One refused recipient stops the whole mail, even for the address in To, as the empty list of
    // mails confirms.
    mail.cc = "refused@example.sk";
    EXPECT_THAT(error_of<RequestRefused>([&] { send_mail(account, mail); }), Mentions("550"));
    account.password = "zle";
    EXPECT_THROW(send_mail(account, simple), LoginRefused);
    EXPECT_THAT(server.mails(), IsEmpty());

    // Accepts the connection but says nothing, so the timeout has to end the attempt.
    const ScriptedPeer silent;
    account.port = silent.port();
    account.timeout = std::chrono::seconds{1};
    EXPECT_THROW(send_mail(account, simple), Interrupted);
}

}  // namespace
}  // namespace ravik
