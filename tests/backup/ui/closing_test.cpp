/*
 * Closes December 2026 through the real form and checks what the closing leaves behind: the stored
 * period, the archive, the messages and the end of the program. Closer fills in the form, queues
 * the answers and presses the button; the fixtures join it to a company, one run on both engines
 * and one local. Answers must be queued before the click, because the questions come while it is
 * being handled. Taking the messages also empties their list, so each check sees only what was
 * said since the one before.
 */
#include "backup/ui/frm_uzav.h"
#include "forms/ui/order_window.h"
#include "frame/form_registry.h"
#include "platform/os/files.h"
#include "schema/books.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>

namespace ravik {
namespace {

using testing::Contains;

/// Closes the service's period of a workstation's company, as the user would.
class Closer {
protected:
    explicit Closer(Workstation& station) : station_(station) {}

    /// December 2026, with these answers to the questions.
    bool close_period(std::deque<Answer> answers) {
        ServiceClosing form(station_.context);
        form.month = 12;
        form.year = 2026;
        form.fields().refresh();
        // Assignment replaces answers that an earlier call left over, such as the Yes that a
        // refused closing never asked for.
        station_.dialogs.answers = std::move(answers);
        form.cmdvypocet->click();
        // The result can be read at once, because click() emits its signal before it returns.
        return form.retval;
    }
    // Reads the settings file anew instead of trusting oapp.settings, which the first test
    // compares separately. An empty string means that no period has been closed.
    QString closed_period() {
        return station_.oapp.read_settings(*catalogue().find_settings_file(serviini))[v_uzavobd];
    }

private:
    Workstation& station_;
};

class Closing : public CompanyTest, public Closer {
protected:
    // CompanyTest stands first among the bases, so the Workstation part is already constructed
    // when Closer takes its reference.
    Closing() : Closer(static_cast<Workstation&>(*this)) {}

    // The period is written as year and month, so December 2026 gives 2612. On a server the
    // archive is a database, otherwise a folder.
    QString archive() const {
        return database.is_server() ? archive_database(oapp.sqldatabaza, 'V', "2612")
                                    : archive_folder(oapp.caktadr, 'V', "2612");
    }
};
ON_BOTH_ENGINES(Closing);

TEST_P(Closing, ClosesThePeriodIntoAnArchiveThatTheOrderWindowOpens) {
    database.insert(zakazka::table, {{zakazka::zakazka, "1"}, {zakazka::popis, "Nejde obraz"}});
    // The streamed take() runs only if the assertion fails, so on success the messages are still
    // there for the check below.
    ASSERT_TRUE(close_period({Answer::Yes})) << dialogs.take().join('\n');
    EXPECT_EQ(closed_period(), "2612");
    EXPECT_EQ(oapp.settings[v_uzavobd], "2612");
    EXPECT_THAT(dialogs.take(),
                Contains("Uzávierka bola uskutočnená...\r\nZ dôvodu bezpečného uloženia údajov "
                         "bude aplikácia bude ukončená..."));
    EXPECT_EQ(folder_exists(oapp.caktadr + "/ARCHIV"), !database.is_server());
    if (database.is_server()) {
        EXPECT_TRUE(database.has_database(archive()));
    }
    // The shell may end only after the form has returned, so events are handled until it reports
    // its end.
    while (!shell.ended)
        QEventLoop().processEvents(QEventLoop::WaitForMoreEvents);

    FormRegistry registry;
    // Order 1 was inserted before the closing, so the archive must hold it too.
    OrderWindow window(context, {.registry = &registry}, {.archive = archive()});
    ASSERT_TRUE(window.open("1", Opening::Show)) << dialogs.take().join('\n');
    show_window(window);
    EXPECT_THAT(visible_text(window), Mentions("Nejde obraz"));
    EXPECT_EQ(window.windowTitle(), "Servisný list - archív " + QFileInfo(archive()).fileName());
}

class LocalClosing : public LocalCompanyTest, public Closer {
protected:
    LocalClosing() : Closer(static_cast<Workstation&>(*this)) {}
};

TEST_F(LocalClosing, StopsWhileOthersWorkOrWhenItIsNotConfirmedOrTheArchiveMayNotBeReplaced) {
    {
        // The inner block ends this second workstation before the next closing. While it holds a
        // table open, the closing stops before its first question.
        Workstation other(installation(), "jana");
        opendbf(other.context, doklady::table);
        EXPECT_FALSE(close_period({Answer::Yes}));
        EXPECT_THAT(dialogs.take(), ElementsAre("Uzávierka sa nemôže uskutočniť, pretože s údajmi "
                                                "pracujú iní používatelia !"));
    }
    EXPECT_FALSE(close_period({Answer::No}));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Ste si skutočne istí")));
    EXPECT_FALSE(folder_exists(oapp.caktadr + "/ARCHIV"));

    // With the folder already there a second question follows, and No to it gives up the whole
    // closing.
    make_folder(archive_folder(oapp.caktadr, 'V', "2612"));
    EXPECT_FALSE(close_period({Answer::Yes, Answer::No}));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Ste si skutočne istí"),
                                            Mentions("Archívny adresár už existuje !!!"),
                                            "Chyba pri vytváraní archívu, uzávierka bude "
                                            "prerušená..."));
    EXPECT_EQ(closed_period(), "");

    // A file where the archive's folder belongs: its own error is said, and then the closing's.
    const QString archive = archive_folder(oapp.caktadr, 'V', "2612");
    remove_folder(archive);
    write_file(archive, "");
    EXPECT_FALSE(close_period({Answer::Yes}));
    const QStringList told = dialogs.take();
    // The three messages are the confirmation, the error that names the archive, and the closing's
    // own. Only one answer is needed, as a file in the folder's place brings no question about
    // replacing it.
    ASSERT_EQ(told.size(), 3) << told.join('\n');
    EXPECT_THAT(told[1], AllOf(Mentions(QFileInfo(archive).fileName()), Not(Mentions("Adresare"))));
    EXPECT_EQ(told[2], "Chyba pri vytváraní archívu, uzávierka bude prerušená...");
    EXPECT_EQ(closed_period(), "");
    EXPECT_FALSE(shell.ended);
}

}  // namespace
}  // namespace ravik
