#include "autkom/channels/sms.h"
#include "platform/store/database.h"
#include "schema/channels.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/serial/scripted_port.h"
#include "support/testing.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;
using enum SmsResult;

template <std::size_t size>
QByteArray bytes(const char (&literal)[size]) {
    return {literal, size - 1};
}

struct SmsSender : testing::Test {
    SmsSender() {
        sms.c_ipadresa = "127.000.000. 01";
        sms.c_telefon = " 0905/123-456\"\r";
        sms.c_message = QString::fromUtf8(bytes("Váš\0\x1a\x1b mobil"));
    }

    ScriptedClock clock;
    ScriptedModem modem{clock};
    ScriptedDialogs dialogs;
    Sms sms{Settings(), modem, clock, dialogs};
};

TEST_F(SmsSender, SettingsReplaceOnlyWhatTheyHold) {
    Settings settings;
    settings.set(v_gsmip, "10.0.0.1");
    settings.set(v_gsmpo, "77");
    settings.set(e_smspor, "");
    settings.set(e_smstyp, "POSTA");
    sms.take_v_gsm(settings);
    sms.take_settings(settings);
    EXPECT_EQ(sms.c_ipadresa, "10.0.0.1");
    EXPECT_EQ(sms.c_ipport, "");
    EXPECT_EQ(sms.sendtogsm(), NotSent);
    EXPECT_EQ(e_zruszn(" +421 905+1, 0907"), "+4219051");
}

TEST_F(SmsSender, TcpGateway) {
    const ScriptedPeer gateway(
        {"\x1c\x01\x10", "\x1c\x01\x11", "\x1c\x01\x12", "\x1c\x01\x7f", "\x10", ""});
    sms.c_ipport = QString::number(gateway.port());
    for (const SmsResult expected : {Sent, NotSent, BadServiceCode, NotSent, NotSent, NotSent})
        EXPECT_EQ(sms.sendtogsm(), expected);
    EXPECT_EQ(gateway.requests().at(0), bytes("\x1c\x01\0"
                                              "0905123456\0V\xe1\x9a mobil\0"));

    sms.timeout = 1s;
    EXPECT_EQ(sms.sendtogsm(), NoAnswer);
    sms.c_ipport = QString::number(closed_port);
    EXPECT_EQ(sms.sendtogsm(), NotConnected);
}

TEST_F(SmsSender, HttpGateway) {
    const ScriptedPeer gateway(
        {http_reply(200, "OK"), http_reply(200, ""), http_reply(500, "Error")});
    sms.ctypgsm = "GSMTMOBILE ";
    sms.c_ipport = QString::number(gateway.port());
    sms.c_telefon = "+421905";
    sms.c_message = " Váš a&b=1+2%#\n ";
    sms.c_email = "a@b.sk";
    for (const SmsResult expected : {Sent, NotSent, NotSent})
        EXPECT_EQ(sms.sendtogsm(), expected);
    EXPECT_EQ(
        gateway.requests().at(0).split('\r').first(),
        "GET /sendsms.htm?DA=%2B421905&UD=V%E1%9A%20a%26b%3D1%2B2%25%23%0A&OnDisp=&MailTo=a@b.sk HTTP/1.1");
}

TEST_F(SmsSender, AsMail) {
    const SmtpServer server;
    sms.ctypgsm = "GSMSMTP";
    sms.smtp_port = server.port();
    sms.c_message = " Hotovo ";
    EXPECT_EQ(sms.sendtogsm(), NotSent) << "there is no sender yet";
    sms.c_smsfrom = "servis@example.sk";
    ASSERT_EQ(sms.sendtogsm(), Sent);

    const ReceivedMail mail = server.mails().at(0);
    EXPECT_EQ(sms.c_ipadresa, "127.0.0.1");
    EXPECT_THAT(mail.recipients, ElementsAre("0905123456@sms"));
    EXPECT_EQ(mail.headers["Subject"], "Oznam o ukončení opravy");
    EXPECT_EQ(mail.text, "Hotovo\r\n");
}

struct SmsModem : SmsSender {
    SmsModem() {
        sms.ctypgsm = "GSMTWIST";
        sms.c_ipport = "COM3";
        modem.answers["AT+CPIN?"] = "+CPIN: SIM PIN\r\nOK\r\n";
    }
};

TEST_F(SmsModem, IsSetUpOnceAndGetsTheExactBytes) {
    sms.c_pin_twist = " 4321 ";
    EXPECT_EQ(sms.sendtogsm(), Sent);
    EXPECT_EQ(modem.written, bytes("AT+CPIN?\r\nAT+CPIN=4321\r\nAT+CMGF=1\r\n"
                                   "AT+CMGS=\"0905123456\"\r\n\0V\xe1\x9a mobil\x1a\x1b\r\n"));
    EXPECT_EQ(clock.paused, 4 * 2s + 3s + 1s);
    EXPECT_EQ(modem.opened.last(), "COM3");
    EXPECT_FALSE(modem.is_open());

    for (const auto& [answer, expected] :
         {std::pair{"x\x1a\x1b\r\n", Sent}, {"ERROR\r\n", NotSent}, {"", NotSent}}) {
        modem.answers["AT+CMGS"] = answer;
        EXPECT_EQ(sms.sendtogsm(), expected);
    }
    EXPECT_EQ(modem.written.count("AT+CMGF"), 1);
}

TEST_F(SmsModem, ABusyPortGivesOneMessageAndAnEmptyPinIsNotSent) {
    sms.c_ipport = "COM";
    modem.present = false;
    EXPECT_EQ(sms.sendtogsm(), NotSent);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Port COM pravdepodobne používa")));

    modem.present = true;
    EXPECT_EQ(sms.sendtogsm(), Sent);
    EXPECT_EQ(modem.opened.last(), "COM1");
    EXPECT_THAT(modem.commands.first(2), ElementsAre("AT+CPIN?", "AT+CMGF=1"));
}

TEST_F(SmsModem, AnEndlessAnswerIsCutOff) {
    ASSERT_EQ(sms.sendtogsm(), Sent);
    const auto before = clock.paused;
    clock.on_pause = [&] { modem.feed("RING\r\n"); };
    EXPECT_EQ(sms.sendtogsm(), NotSent);
    EXPECT_EQ(clock.paused - before, 61s);
}

TEST_F(SmsModem, ReceivedMessagesAreStoredBeforeTheyAreDeleted) {
    const TempFolder folder;
    folder.write("sms.txt", "template");
    const auto database = Database::open_local(folder.path());
    const QByteArray listing =
        "AT+CMGL=\"ALL\"\r\r\n"
        "+CMGL: 1,\"REC READ\",\"+421905123456\",,\"26/03/09,18:05:07+04\"\r\nPr\xed"
        "dem, +CMGL: 7,\r\n+CMGL: x\r\nOK\r\n"
        "+CMGL: 12,\"REC UNREAD\",\"0907\",\"\",\"26/03/10,08:00:00+04\"\r\nAno\r\n\r\nOK\r\n";
    modem.answers["AT+CMGL"] = listing;

    database->create_table({"dezo", {dezo::poradie, Field{"cas_pos", types::logical}}});
    EXPECT_THROW(sms.getgsmtwist(*database, folder.path()), Error);
    EXPECT_FALSE(modem.written.contains("AT+CMGD"));

    database->drop_table("dezo");
    sms.getgsmtwist(*database, folder.path());
    EXPECT_THAT(modem.commands.last(2), ElementsAre("AT+CMGD=1", "AT+CMGD=12"));
    const Records rows = database->select("dezo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].get(dezo::tel_cislo), "+421905123456");
    EXPECT_EQ(iso_text(rows[0].get(dezo::cas_pos)), "2026-03-09 18:05:07");
    EXPECT_EQ(rows[0].get(dezo::sms_text), "Prídem, +CMGL: 7,\r\n+CMGL: x\r\nOK");
    EXPECT_EQ(rows[1].get(dezo::sms_text), "Ano");
    EXPECT_EQ(folder.read("sms.txt"), "template");
    EXPECT_EQ(folder.read("sms_prijate.txt"), listing);

    modem.answers["AT+CMGL"] = listing.chopped(9);
    sms.getgsmtwist(*database, folder.path());
    EXPECT_EQ(modem.commands.last(), "AT+CMGD=1") << "a message that was cut short stays";
}

}  // namespace
}  // namespace ravik
