/*
 * Checks where the program meets the desktop: polled messages, forced and voluntary ends, the
 * screen menu, help, keyboard layout, power off, translated texts and the error log. The fixture's
 * shell and dialogs record what they are told, and the tests read those records. Timers are mostly
 * ticked by hand through timer(), which makes the number of ticks part of what is checked.
 * Messages travel from a second program, sender, through a table in the shared program database.
 */
#include "frame/error_handling.h"
#include "frame/getsystem.h"
#include "frame/messages.h"
#include "frame/tmrapl.h"
#include "schema/channels.h"
#include "schema/frame_tables.h"
#include "support/frame/company_test.h"

#include <QEventLoop>
#include <unistd.h>

namespace ravik {
namespace {

using namespace std::chrono_literals;

class Desktop : public LocalCompanyTest {
protected:
    // Takes the status as a plain number, so that tests can list statuses in a table. The message
    // is addressed to the login of the fixture's program, not to its user name.
    void send(int status, const QString& text = {}) {
        sender.oapp.sendmessage(static_cast<MessageStatus>(status), oapp.idlogin, text);
    }
    qint64 waiting_messages() { return oapp.program_database().count(e_usermsg::table); }

    Workstation sender{installation(), "jana"};
};

TEST_F(Desktop, MessagesArriveOneATickButNotInTheServiceProgram) {
    // Without the table the messages below could not be counted, so polling or sending has to
    // create it again.
    oapp.program_database().drop_table(e_usermsg::table);
    Tmrapl& timer = oapp.start_polling();
    send(2);
    send(0, QString(201, u'x'));
    oapp.ccaption = "Servis";
    // This tick still refreshes the caption but leaves both messages waiting.
    timer.timer();
    EXPECT_EQ(shell.caption, "Servis");
    EXPECT_EQ(waiting_messages(), 2);

    oapp.ctypapl = sender.oapp.ctypapl = "S";
    // The sender polls as well, and must not take messages that are addressed to another login.
    sender.oapp.start_polling().timer();
    timer.timer();
    // One tick takes one message. The first has status 2 and calls nothing in the shell, so the
    // text appears with the second tick, cut from 201 to 200 characters.
    EXPECT_THAT(shell.calls, IsEmpty());
    timer.timer();
    EXPECT_THAT(shell.calls,
                ElementsAre("e_message " + QString(200, u'x') + " jana " + oapp.idlogin));
    EXPECT_TRUE(timer.is_running());
    EXPECT_EQ(timer.interval(), 5s);
    EXPECT_EQ(waiting_messages(), 0);

    send(0);
    // The new message gets row identifier 1 again, so rows of messages already taken are used anew
    // and the table does not grow with the traffic.
    EXPECT_EQ(oapp.program_database().select_first(e_usermsg::table)->get(id_riadok), 1);
}

TEST_F(Desktop, AForcedEndClosesAFormATickAndAsksNothing) {
    oapp.ctypapl = "S";
    // For each status, the time the warning stays on screen and the timer interval that is left
    // after the end. Status 1 warns for 20 seconds and leaves 180, status 3 warns for 10 and
    // leaves 15.
    for (const auto& [status, shown, grace] : {std::tuple{1, 20s, 180s}, {3, 10s, 15s}}) {
        Tmrapl timer{oapp};
        shell.forms = {{"a"}, {"b"}};
        shell.ended = false;
        send(status);
        // The first tick takes the message and closes nothing, the next two close one form each.
        // The end itself needs a fourth tick, when no form is left.
        for (const std::size_t left : {2, 1, 0}) {
            timer.timer();
            EXPECT_EQ(shell.forms.size(), left);
        }
        EXPECT_FALSE(shell.ended);
        timer.timer();
        EXPECT_TRUE(shell.ended);
        EXPECT_EQ(timer.interval(), grace);
        EXPECT_EQ(dialogs.messages.back().timeout, shown);
        EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("vynútene ukončená")));
    }
}

TEST_F(Desktop, RvshutdownEndsTheProgramFromTheEventLoop) {
    settings.set(e_jazyk, "EN");
    rvshutdown(oapp, true);
    EXPECT_EQ(dialogs.messages.at(0).title, "Ravik - shutdown");
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Administrator invoked shutdown of your application..."));
    // The end is put off to the event loop, so the caller of rvshutdown still returns normally.
    EXPECT_FALSE(shell.ended);
    while (!shell.ended)
        QEventLoop().processEvents(QEventLoop::WaitForMoreEvents);
    // After the end has come, a further koniec must not ask the user again.
    oapp.koniec(true);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// Three calls, three outcomes: the first closes the open form without a question, the second finds
// no form and gets no consent, the third is answered with Yes and ends the program.
TEST_F(Desktop, KoniecClosesTheFormThenAsks) {
    shell.forms = {{"a"}};
    oapp.koniec(true);
    EXPECT_THAT(dialogs.take(), IsEmpty());
    oapp.koniec(true);
    EXPECT_FALSE(shell.ended);
    dialogs.answers = {Answer::Yes};
    oapp.koniec(true);
    EXPECT_TRUE(shell.ended);
}

TEST_F(Desktop, DestroyGivesUpOnFormsThatStayAndLogsOut) {
    // Closing is tried a limited number of times, so a form that refuses cannot hold the program
    // for ever: of 102 forms, 100 are closed and 2 remain. The logout still follows, which leaves
    // the sender's login alone in the register.
    shell.forms.resize(102);
    oapp.destroy();
    EXPECT_EQ(shell.forms.size(), 2);
    EXPECT_EQ(sender.oapp.live_logins().size(), 1);
}

TEST_F(Desktop, TheShortcutMenuFollowsTheSettings) {
    settings.set(e_nosprava, true);
    settings.set(e_smstyp, "");
    oapp.scrrightclick();
    QStringList items;
    for (const ScreenMenuItem& item : shell.screen_menu) {
        // Disabled items are put in parentheses, and separators show up as empty captions between
        // the bars. Running the enabled actions at once proves that each leads to its own shell
        // call.
        items << (item.enabled ? item.caption : '(' + item.caption + ')');
        if (item.action && item.enabled)
            item.action();
    }
    EXPECT_EQ(items.join(u'|'), "Obnova menu||(Poslať správu)||Prostredie||Koniec");
    EXPECT_THAT(shell.calls, ElementsAre("SYSTEMM", "ravikini", "onshutdown"));
}

TEST_F(Desktop, TheHelpTopicComesFromTheActiveForm) {
    // A form's own topic goes before its name and number.
    for (const ActiveForm& form : {ActiveForm{"f", "téma", 1}, {"f", "", 1}, {"f", {}, 12}}) {
        shell.forms = {form};
        oapp.gowebhelp();
    }
    EXPECT_THAT(shell.calls, ElementsAre("ehelpweb téma", "ehelpweb f", "ehelpweb 12"));
}

TEST_F(Desktop, TheKeyboardGoesToEnglishAndBack) {
    struct : Shell {
        QString keyboard_layout() override { return layouts.first(); }
        // Moves the first layout to the end. From 0000041B it takes two switches to reach the
        // English 00000809, and one more to come back, so actikeylayout has to repeat the switch
        // until the language fits.
        void switch_to_previous_keyboard_layout() override { layouts.move(0, 2); }
        QStringList layouts{"0000041B", "00000405", "00000809"};
    } desktop;
    oapp.plug_in(desktop);
    oapp.actikeylayout();
    EXPECT_EQ(desktop.keyboard_layout(), "00000809");
    oapp.actikeylayout(true);
    EXPECT_EQ(desktop.keyboard_layout(), "0000041B");
}

TEST_F(Desktop, OnlyAnAcceptedPowerOffEndsTheProgram) {
    for (const auto& [command, accepted] :
         {std::pair{"", false}, {"false", false}, {"no-such-program", false}, {"true now", true}}) {
        settings.set(e_poweroff, command);
        EXPECT_EQ(exitwin(context), accepted);
        EXPECT_EQ(shell.ended, accepted);
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(Desktop, TextsAreTranslatedWhole) {
    // Without a translation table the text comes back untouched, blanks included. With one it is
    // trimmed and looked up as a whole, so " Kon " finds nothing although "Koniec" is known.
    EXPECT_EQ(lncap(context, " Koniec "), " Koniec ");
    settings.set(e_jazyk, "XX");
    EXPECT_EQ(lncap(context, " Koniec "), " Koniec ");
    settings.set(e_jazyk, "EN");
    EXPECT_EQ(lncap(context, " Koniec "), "Exit");
    EXPECT_EQ(lncap(context, " Kon "), "Kon");

    EXPECT_EQ(ln(context, "Spolu"), "Spolu");
    ASSERT_TRUE(rvlangini(oapp, "CZ", true));
    // ln drops line breaks and outer blanks before it looks a text up, and passes values that are
    // not text through unchanged.
    EXPECT_EQ(ln(context, " Spolu\r\n"), "Celkem");
    EXPECT_EQ(ln(context, " a\r\nb"), "ab");
    EXPECT_EQ(ln(context, 5), 5);
}

TEST_F(Desktop, AnUncaughtErrorIsLoggedAndShown) {
    EXPECT_FALSE(guarded(context, [] { throw BadValue("Zlá\nhodnota."); }));
    EXPECT_THAT(dialogs.take(), ElementsAre("Zlá\nhodnota."));
    // The line break inside the message becomes a blank, because the log keeps one error to a line
    // with its fields parted by tabs.
    EXPECT_EQ(QString(program.read(error_log_name)), "2026-03-10 09:30:00\tSERVIS\t" +
                                                         oapp.cwinmachinename + "\tadmin\t" +
                                                         company.caktfirma + "\tZlá hodnota.\n");

    // Another account's log is left alone, and the line goes to the error output with the reason.
    const QString log = program / error_log_name;
    // Giving the file to another account needs root. It is then made writable for everybody, so
    // the refusal has to come from comparing the owner and not from file permissions.
    ASSERT_EQ(::chown(QFile::encodeName(log), 4242, 4242), 0) << "not root";
    ::chmod(QFile::encodeName(log), 0666);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(guarded(context, [] { throw BadValue("Iná hodnota."); }));
    const QString told = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    EXPECT_THAT(told, testing::AllOf(Mentions("Iná hodnota."), Mentions(log),
                                     Mentions("iného používateľa")));
    EXPECT_FALSE(program.read(error_log_name).contains("Iná"));
}

}  // namespace
}  // namespace ravik
