/*
 * Drives the program's dialogs, notices and progress windows as a user would and checks what they
 * answer and when they disappear. Modal windows are worked by a ModalUser whose steps are queued
 * before the window opens. The last test covers the two guards that turn an escaping exception
 * into a message: one around a signal's handler, one around the delivery of events.
 */
#include "hlavna/frm_vypocet.h"
#include "hlavna/guarded_application.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace ravik {
namespace {

using namespace std::chrono_literals;

TEST(WindowDialogs, AnswersByKeyboardAndByTimeOut) {
    WindowDialogs dialogs;
    ModalUser user;
    const Message question{"Vymazať <b>záznam</b>?", "Pozor", Icon::Question, Buttons::YesNo,
                           Answer::No};
    // Return takes the default, No. Left moves to Yes, which Space then presses, while Alt+N
    // answers No even from there. A plain "a" is enough for "Áno".
    const std::pair<const char*, Answer> cases[] = {
        {"{Return}", Answer::No}, {"{Esc}", Answer::No},    {"{Left}{Space}", Answer::Yes},
        {"a", Answer::Yes},       {"{Alt+A}", Answer::Yes}, {"{Left}{Alt+N}", Answer::No}};
    for (const auto& [keys, answer] : cases) {
        user.then([keys](QWidget& box) {
            screenshot(box, "question");
            type_keys(keys);
        });
        EXPECT_EQ(dialogs.show(question), answer) << keys;
    }
    EXPECT_THAT(user.seen.front(), testing::AllOf(Mentions("Áno"), Mentions("Nie")));

    // This user does nothing, so only the 300 ms limit can close the box.
    user.then([](QWidget&) {});
    EXPECT_EQ(dialogs.show({.text = "Hotovo", .timeout = 300ms}), Answer::TimedOut);
}

TEST(WindowDialogs, ANoticeNeitherWaitsNorTakesTheKeyboard) {
    WindowDialogs dialogs;
    QLineEdit field;
    show_window(field);
    // Counts visible top-level windows: the field alone is 1, and the notice makes it 2.
    const auto windows = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible);
    };
    {
        const Notice notice(dialogs, "Zapisujem...");
        EXPECT_EQ(windows(), 2);
        // Typed while the notice is up; the letters reach the field only if the notice left the
        // keyboard alone.
        type_keys("abc");
    }
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(field.text(), "abc");
}

TEST(ProgressWindow, AppearsOnlyForLongWorkAndGoesWithIt) {
    // With an hour's patience the window cannot become due during the test, even though the work
    // advances.
    Frm_tepl patient(1h);
    const ProgressScope short_job(patient, "Krátka práca", 2);
    patient.advance();
    EXPECT_FALSE(patient.is_shown());

    Frm_tepl hasty(10ms);
    {
        const ProgressScope long_job(hasty, "Dlhá práca", 2);
        // The pause is five times the 10 ms patience, so the window is due while the work is still
        // open. The end of the scope must hide it.
        WindowClock().pause(50ms);
        EXPECT_TRUE(hasty.is_shown());
    }
    EXPECT_FALSE(hasty.is_shown());
}

class Windows : public LocalCompanyTest {};

TEST_F(Windows, AnActionDialogClosesOnlyAfterSuccess) {
    struct Action : Frm_vypocet {
        using Frm_vypocet::Frm_vypocet;
        // Fails in a different way at each of the first two tries, by an exception and then by
        // returning false, and succeeds at the third.
        bool akcia() override {
            if (++tries == 1)
                throw FileError("Disk je plný.");
            return tries == 3;
        }
        // Not called after the exception, so three tries leave two outcomes, false and true.
        void akcia_after() override { outcomes.push_back(retval); }
        int tries = 0;
        std::vector<bool> outcomes;  ///< `retval` as each completed action left it.
    } window(context, "Zmena statusu opravy");
    window.set_explanation({"Zmena statusu opravy zamení aktuálny ", "status zákazky"});
    window.coznamkoniec = "Zapísané";
    window.coznamneuspech = "Nezapísané";
    ModalUser user;
    // One Return for each try; the dialog has to stay open after the first two for the third to
    // reach it.
    user.types("{Return}{Return}{Return}");
    EXPECT_TRUE(window.run());
    EXPECT_TRUE(window.retval);
    EXPECT_THAT(dialogs.take(), ElementsAre("Disk je plný.", "Nezapísané", "Zapísané"));
    EXPECT_THAT(window.outcomes, ElementsAre(false, true));
}

TEST_F(Windows, OpenInTheSizeThatTheyWereClosedIn) {
    // The first window is resized and closed. The second has the same key, "okno", and is not
    // resized, so its size can come only from what the first one left.
    for (const bool first_time : {true, false}) {
        Frm_dialog window(context, "Okno");
        window.remember_position(context, "okno");
        show_window(window);
        if (first_time)
            window.resize(432, 321);
        EXPECT_EQ(window.size(), QSize(432, 321));
        window.close();
    }
}

TEST(WindowDialogs, QtsOwnDialogsSpeakSlovakOnTheirStandardButtons) {
    // Has to come before the buttons are added, since their captions are read as soon as
    // addButton() returns.
    apply_look(*qApp);
    QDialogButtonBox buttons;  // The print dialog's buttons come from the same place.
    const std::pair<QDialogButtonBox::StandardButton, const char*> cases[] = {
        {QDialogButtonBox::Cancel, "Zrušiť"},
        {QDialogButtonBox::Close, "Zavrieť"},
        {QDialogButtonBox::Save, "Uložiť"},
    };
    // The mark of the shortcut letter is removed, so the captions compare whatever letter is
    // chosen.
    for (const auto& [which, slovak] : cases)
        EXPECT_EQ(buttons.addButton(which)->text().remove(u'&'), slovak);
}

/// An object whose handling of every event fails.
class Failing : public QObject {
public:
    bool event(QEvent*) override { throw FileError("Súbor sa nedá otvoriť."); }
};

TEST(Guards, AWindowsSignalAndTheLastNetTellWhatEscapesAndGoOn) {
    ScriptedDialogs dialogs;
    QPushButton button;
    int runs = 0;
    connect_guarded(&button, &QPushButton::clicked, &button, dialogs, [&](bool) {
        ++runs;
        throw Damaged("Záznam je poškodený.");
    });
    button.click();
    // The second click shows that the connection outlives an exception: the handler runs again and
    // the message is told again.
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_THAT(dialogs.take(),
                testing::ElementsAre("Záznam je poškodený.", "Záznam je poškodený."));

    // What no window caught goes to the program's handler, and the event counts as handled.
    Failing failing;
    QEvent event(QEvent::User);
    QStringList escaped;
    const EscapeHandler handler = [&](const std::exception& error) { escaped << error.what(); };
    EXPECT_TRUE(
        deliver_guarded([&] { return QApplication::sendEvent(&failing, &event); }, handler));
    EXPECT_THAT(escaped, testing::ElementsAre("Súbor sa nedá otvoriť."));
    // When nothing is thrown, the delivery's own result is passed through, here false.
    EXPECT_FALSE(deliver_guarded([] { return false; }, handler));
    // Without a handler nothing is caught: tests and the command line see the error.
    EXPECT_THROW(deliver_guarded([&] { return QApplication::sendEvent(&failing, &event); }, {}),
                 FileError);
}

}  // namespace
}  // namespace ravik
