/*
 * Tests how mail is handed to a program on the desktop and how it is sent directly by SMTP. For
 * the desktop cases, shell scripts stand in for Thunderbird and `xdg-open` and record their
 * arguments, which the tests take apart again to see that no value spilled into another. The
 * setting `e_emcl` picks the program, and without it the desktop's mail handler decides. `send`
 * answers 1 once the mail is handed over; otherwise it answers 0 with a reason in `cerrormsg`.
 */
#include "autkom/channels/component_installer.h"
#include "autkom/channels/mymail.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/channels.h"
#include "support/net/servers.h"
#include "support/scripted.h"
#include "support/testing.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace ravik {
namespace {

/// Programs of our own on the search path, each recording its arguments.
struct MailPrograms : testing::Test {
    MailPrograms() : path_before(qgetenv("PATH")) {
        // Our folder comes first, so its scripts win over installed programs of the same name. The
        // system folders stay because the scripts themselves need `mv`.
        qputenv("PATH", (bin.path() + ":/usr/bin:/bin").toUtf8());
        for (const char* name : {"thunderbird", "xdg-open"}) {
            // Each argument ends with a NUL, as it may itself contain line breaks. The record is
            // written under a temporary name and then renamed, so a reader never finds half of it.
            const QString script = bin.write(name, "#!/bin/sh\n"
                                                   "for a in \"$@\"; do printf '%s\\0' \"$a\"; done"
                                                   " > \"$0.tmp\" && mv \"$0.tmp\" \"$0.argv\"\n");
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // changed search path.
    ~MailPrograms() override { qputenv("PATH", path_before); }

    /// The arguments that the program got, once it has run.
    QStringList arguments_of(const QString& program) {
        const QString file = bin / (program + ".argv");
        // The program may still be running when `send` returns, so its record is awaited for up to
        // 100 times 50 ms, or 5 seconds.
        for (int wait = 0; wait < 100 && !file_exists(file); ++wait)
            QThread::msleep(50);
        QStringList got = QString::fromUtf8(read_file(file)).split(QChar(0));
        // The NUL after the last argument leaves an empty element at the end: two arguments split
        // into three parts.
        got.removeLast();
        // Without this the next call would find the old record and not wait for the new one.
        remove_file(file);
        return got;
    }

    const QByteArray path_before;
    TempFolder bin;
    TempFolder folder;
    Settings settings;
    ScriptedDialogs dialogs;
    Rvkmail mail{settings, dialogs, folder.path()};
};

/// Values that would end an item, or add one, if they were pasted.
const QString hostile[] = {
    "O'Neil",
    "x',attachment='/etc/passwd",
    "a?attach=/etc/passwd&b",
    "riadok 1\nriadok 2\r\n",
    "\"; rm -rf ~; \"",
};

TEST_F(MailPrograms, ThunderbirdGetsEveryValueWholeAsOneItemOfItsOwn) {
    settings.set(e_emcl, "thunderbird");
    folder.write("list.pdf", "pdf");
    // No value may contain an apostrophe and the pattern is anchored at both ends, so a value that
    // closed its quotes early or added an item would not match.
    const QRegularExpression items(
        "^to='([^']*)',cc='([^']*)',subject='([^']*)',format=(\\d),body='([^']*)'"
        "(?:,attachment='([^']*)')?$",
        QRegularExpression::DotMatchesEverythingOption);
    for (const QString& value : hostile) {
        mail.crecipient = "jan@example.sk";
        mail.ccclist = value;
        mail.csubject = value;
        mail.cmessage = value;
        mail.cattachment = "list.pdf";
        ASSERT_EQ(mail.send(), 1) << mail.cerrormsg;
        const QStringList got = arguments_of("thunderbird");
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0], "-compose");
        const auto match = items.match(got[1]);
        ASSERT_TRUE(match.hasMatch()) << got[1];
        EXPECT_EQ(match.captured(1), "jan@example.sk");
        // Values arrive trimmed and with each apostrophe turned into the typographic one, U+2019:
        // O'Neil becomes O’Neil and can no longer end its item.
        const QString shown = alltrim(value).replace('\'', QChar(0x2019));
        EXPECT_EQ(match.captured(2), shown);
        EXPECT_EQ(match.captured(5), shown);
        EXPECT_EQ(match.captured(4), "2");
        // A bare file name is looked up in the folder given to the constructor and passed on as a
        // file URL.
        EXPECT_EQ(QUrl(match.captured(6)).toLocalFile(), resolve_path(folder / "list.pdf"));
    }

    // An attachment that does not exist is left out and the mail still goes. A body starting with
    // `<body>` changes the format from 2 to 1.
    mail.cattachment = "chyba.pdf";
    mail.cmessage = "<body>ahoj";
    ASSERT_EQ(mail.send(), 1);
    const QStringList got = arguments_of("thunderbird");
    EXPECT_TRUE(got.value(1).endsWith("format=1,body='<body>ahoj'")) << got.value(1);

    // `cfilename` names the program to start; with a path where there is none, nothing can be
    // handed over.
    mail.cfilename = bin / "nie-je";
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(mail.cerrormsg, Mentions("Thunderbird"));
}

TEST_F(MailPrograms, TheMailtoHandlerGetsTheRecipientsAloneAndFailsWhenItCannotStart) {
    settings.set(e_emcl, "mailto");
    for (const QString& value : hostile) {
        // A value such as a?attach=/etc/passwd&b must stay part of the recipients. Pasted
        // unencoded, its question mark would begin a query.
        mail.crecipient = "jan@example.sk," + value;
        mail.csubject = "predmet";
        ASSERT_EQ(mail.send(), 1) << mail.cerrormsg;
        const QStringList got = arguments_of("xdg-open");
        ASSERT_EQ(got.size(), 1);
        const QUrl address(got[0], QUrl::StrictMode);
        EXPECT_EQ(address.scheme(), "mailto");
        // The subject set above is not passed on either: the address consists of recipients only.
        EXPECT_FALSE(address.hasQuery()) << got[0];
        EXPECT_EQ(address.path(QUrl::FullyDecoded), alltrim(mail.crecipient));
    }

    // The new search path holds no programs at all, so the opener cannot even be started.
    qputenv("PATH", folder.path().toUtf8());
    EXPECT_EQ(mail.send(), 0);
    EXPECT_FALSE(mail.cerrormsg.isEmpty());
}

TEST_F(MailPrograms, AMailtoHandlerThatFailsIsNoMailHandedOver) {
    settings.set(e_emcl, "mailto");
    mail.crecipient = "jan@example.sk";
    // The opener finds no program for the address, as the desktop's own does without one.
    const QString script = bin.write("xdg-open", "#!/bin/sh\nexit 4\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    // The exit code 4 turns up in the error text, so `send` waits for the opener to end and does
    // not take its start for success.
    EXPECT_EQ(mail.send(), 0);
    EXPECT_THAT(mail.cerrormsg, Mentions("kódom 4"));
}

TEST_F(MailPrograms, WithoutASettingTheDesktopsHandlerChoosesTheProgram) {
    // The script answers only the exact question about the mailto handler; asked anything else, it
    // prints nothing.
    const QString script =
        bin.write("xdg-mime", "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/mailto' ] "
                              "&& echo org.mozilla.Thunderbird.desktop\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    mail.crecipient = "jan@example.sk";
    ASSERT_EQ(mail.send(), 1) << mail.cerrormsg;
    EXPECT_EQ(mail.cclient, "thunderbird");
    EXPECT_EQ(arguments_of("thunderbird").value(0), "-compose");
}

TEST_F(MailPrograms, WhatCannotRunHereSaysSoAndNeverAnswersSuccess) {
    const struct {
        const char* client;
        QStringList messages;
    } cases[] = {
        {"outlook", {}},
        {"groupwise", {"Problém s prihlásením klienta GROUPWISE"}},
    };
    // Neither client can be started here. Both give the same error, but only groupwise also shows
    // a dialog.
    for (const auto& c : cases) {
        settings.set(e_emcl, c.client);
        EXPECT_EQ(mail.send(), 0) << c.client;
        EXPECT_THAT(mail.cerrormsg, Mentions("nedá spustiť"));
        EXPECT_EQ(dialogs.take(), c.messages);
    }
    EXPECT_FALSE(mail.sendmail());
    EXPECT_FALSE(mail.sendmapimail());
    EXPECT_EQ(mail.cerrormsg, "Pripojenie k MAPI sa nepodarilo...");
    // Each of the two calls above shows its own dialog.
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Chyba pri registrácii klienta"),
                                            Mentions("Chyba pri registrácii klienta")));
    EXPECT_FALSE(chilkatreg95());
}

TEST(Mymail, SendsBySmtpWithEveryAttachmentThatIsThereAndLogsThatItShowedNothing) {
    SmtpServer server;
    TempFolder folder;
    Settings settings;
    settings.set(e_smsmai, server.host);
    settings.set(e_msport, QString::number(server.port()));
    settings.set(e_macc, "servis@example.sk");
    ScriptedDialogs dialogs;
    QStringList log;
    Mymail mail(settings, dialogs, folder.path(), [&](const QString& line) { log << line; });
    // The length is given because the data begins with a NUL, at which a plain conversion from a
    // literal would stop. The line end and the 0x1A byte would reveal any treatment as text.
    const QByteArray binary("\x00\xff\r\n\x1a zip", 9);
    folder.write("a.zip", binary);
    folder.write("b.txt", "b");
    mail.crecipient = "jan@example.sk";
    mail.csubject = "Záloha";
    mail.cmessage = "V prílohe.";
    // The middle file does not exist; the mail goes out with the other two.
    mail.cattachment = "a.zip,chyba.txt,b.txt";
    ASSERT_TRUE(mail.sendmail()) << mail.cerrormsg;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].text.trimmed(), "V prílohe.");
    EXPECT_EQ(mails[0].attachments.value("a.zip"), binary);
    EXPECT_EQ(mails[0].attachments.value("b.txt"), "b");
    // Nobody could look at the mail before it went, and that is logged once.
    EXPECT_THAT(log, ElementsAre(Mentions("odoslal sa tak, ako je")));

    mail.crecipient = "refused@example.sk";
    mail.lshowoutlook = false;
    EXPECT_FALSE(mail.send());
    EXPECT_FALSE(mail.cerrormsg.isEmpty());
    // With `lshowoutlook` off there was nothing to show, so no second line is logged.
    EXPECT_EQ(log.size(), 1);
}

}  // namespace
}  // namespace ravik
