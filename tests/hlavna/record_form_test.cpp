/*
 * Walks the record window through adding, editing, closing, notes, signatures, attachments and
 * printing, by keyboard where it can. The fixture stores one record, S1 of Novák, and configures
 * the form and the window before open() calls Init() and shows the result. Tests compare the text
 * on the screen with is_stored(), which tells a typed value from a saved one. Message boxes are
 * collected in dialogs, while larger modal windows are served by ModalUser.
 */
#include "hlavna/attachments.h"
#include "hlavna/frm_hlavni.h"
#include "hlavna/pickers.h"
#include "platform/os/files.h"
#include "schema/order_sides.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QTest>

namespace ravik {
namespace {

// Takes the place of real printing: it notes the title of each report it is asked for and answers
// that the printing succeeded.
struct KeptPrinting : RecordPrinting {
    bool print(PrintAction, RecordForm&, const FormReports& reports) override {
        subjects << reports.cpopisrepo;
        return true;
    }
    QStringList subjects;
};

class RecordWindow : public CompanyTest {
protected:
    RecordWindow() {
        database.insert(zakazka::table, {{zakazka::zakazka, "S1"}, {zakazka::firma, "Novák"}});
        // Key, history, notes and attachments are all set up here, ahead of the Init() in open().
        form.ckluc = form.ckluchistory = "zakazka";
        form.lcihistoria = form.lhistorypolozky = true;
        form.cdbfhistory = zakazka_hist::table;
        form.cdbfpoznamky = zakazka_pozn::table;
        window.cdbfpicture = zakazka_obr::table;
        window.reports.creport = "v_prijzak";
        Binder& f = window.fields();
        window.add(
            side_by_side(
                {(new Group("Zákazník"))
                     ->row({f.field(zakazka::zakazka), new StateLabel("Prijatá", Tone::Info)})
                     ->row({f.field(zakazka::firma)})
                     ->row({f.field(zakazka::partner, new Vyb_partner(context))})
                     ->row({f.field(zakazka::psc), f.field(zakazka::mesto)})
                     ->row({f.field(zakazka::zakaz_tel)}),
                 (new Group("Oprava"))
                     ->row({f.field(zakazka::datum), f.field(zakazka::termin)})
                     ->row({f.combo(zakazka::doprprij, {{"Osobne", "O"}}), f.field(zakazka::cena)})
                     ->row({f.field(zakazka::popis, {.lines = 3})})}),
            1);
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The empty default
    // key is for openings that need no record.
    void open(Opening opening, const Value& key = {}) {
        ASSERT_TRUE(window.Init(opening, key));
        show_window(window);
    }
    bool is_stored(const QString& firm) {
        return database.exists(zakazka::table, zakazka::firma == firm);
    }

    // Declared before the window, which is built on a reference to it, and therefore destroyed
    // after it.
    RecordForm form{context, zakazka::table};
    Frm_hlavni window{form, "Servisný list"};
};
ON_BOTH_ENGINES(RecordWindow);

TEST_P(RecordWindow, AddsAndEditsByKeyboardAndKeepsWhatARefusedSaveHeld) {
    open(Opening::Show, "S1");
    screenshot(window, "record_browsing");
    // The new record repeats the key S1, so the save is refused with one message. What was typed
    // stays on the screen and nothing is stored.
    type_keys("{Ctrl+N}S1{Return}Kováč{Ctrl+S}");
    screenshot(window, "record_adding");
    EXPECT_EQ(dialogs.take().size(), 1);
    EXPECT_THAT(visible_text(window), Mentions("Kováč"));
    EXPECT_FALSE(is_stored("Kováč"));

    // One step back from the name leads to the key. With S2 in place of S1 the same record can be
    // saved.
    type_keys("{Shift+Tab}S2{Ctrl+S}");
    EXPECT_TRUE(is_stored("Kováč"));
    // Alt+Home returns to the first record, S1. Return steps over the key to the name, which
    // changes from Novák to Malý, and this is the change that the history shows below.
    type_keys("{Alt+Home}{F2}{Return}Malý{Ctrl+S}");
    EXPECT_TRUE(is_stored("Malý"));
    EXPECT_FALSE(is_stored("Novák"));

    ModalUser user;
    user.then([](QWidget& history) {
        screenshot(history, "history");
        type_keys("{Esc}");
    });
    type_keys("{Ctrl+H}");
    EXPECT_THAT(user.seen, ElementsAre(Mentions("Novák → Malý")));
}

TEST_P(RecordWindow, AsksBeforeItDropsAFieldThatIsStillBeingTyped) {
    open(Opening::Edit, "S1");
    // The cursor is still in the name field, so the text has not been confirmed by leaving it.
    // Closing must count it as a change all the same.
    type_keys("{Return}Rozpísané");
    window.close();
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("bez uloženia zmien")));
    EXPECT_THAT(visible_text(window), Mentions("Rozpísané"));

    // Yes drops the changes and brings back the stored name, but the window stays open. It takes a
    // second Esc to close it.
    dialogs.answers = {Answer::Yes};
    type_keys("{Esc}");
    EXPECT_EQ(dialogs.take().size(), 1);
    EXPECT_THAT(visible_text(window), Mentions("Novák"));
    type_keys("{Esc}");
    EXPECT_FALSE(window.isVisible());
}

TEST_P(RecordWindow, KeepsNotesDocumentsAndASignatureWithTheRecord) {
    open(Opening::Show, "S1");
    ModalUser user;
    // Two visits are queued, one for each F6. The second window already shows the note written in
    // the first.
    user.types("Volať poobede{Ctrl+Return}").then([](QWidget& notes) {
        screenshot(notes, "notes");
        type_keys("Druhá{Ctrl+Return}");
    });
    type_keys("{F6}{F6}");
    EXPECT_THAT(user.seen.back(), Mentions("Volať poobede"));
    EXPECT_THAT(visible_text(window), Mentions("Poznámky (2)"));

    window.csignident = "ZP";
    EXPECT_FALSE(window.lsigned());
    // The stroke is drawn in the middle widget of the signature window and then confirmed by the
    // button. It is queued because signcreate() waits for that window.
    user.then([](QWidget& pad_window) {
        QWidget* pad = pad_window.childAt(pad_window.rect().center());
        QTest::mousePress(pad, Qt::LeftButton, {}, {20, 20});
        QTest::mouseMove(pad, {200, 90});
        QTest::mouseRelease(pad, Qt::LeftButton);
        click(pad_window, "Zapísať");
    });
    EXPECT_TRUE(window.signcreate());
    EXPECT_TRUE(window.lsigned());

    // The length is given because the content has a zero byte inside, at which a plain C string
    // would end. The copy must match in all 6 bytes.
    const QByteArray content("%PDF\0\xff", 6);
    write_file(program.path() + "/blok.pdf", content);
    Attachments documents(context, zakazka_obr::table, "S1", true);
    documents.attach(program.path() + "/blok.pdf");
    documents.save_as(program.path() + "/copy.pdf");
    EXPECT_EQ(read_file(program.path() + "/copy.pdf"), content);
    documents.show_signature("ZP");
    show_window(documents);
    screenshot(documents, "documents");
}

TEST_P(RecordWindow, PrintsThroughWhatIsPluggedIn) {
    open(Opening::Show, "S1");
    type_keys("{Ctrl+P}");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("k dispozícii")));

    KeptPrinting printing;
    window.otlac = &printing;
    window.reports.cpopisrepo = "Servisný list S1";
    // With this set, saving prints as well. The first save changes the name and prints once; the
    // second changes nothing and must not print again.
    window.ltlexport = true;
    type_keys("{F2}{Return}Malý{Ctrl+S}{F2}{Ctrl+S}");
    EXPECT_THAT(printing.subjects, ElementsAre("Servisný list S1"));
}

}  // namespace
}  // namespace ravik
