/*
 * Types into bound fields with real key presses and mouse clicks and checks what ends up in the
 * variables or columns behind them. A field is made through the window's Binder, placed in the
 * window and shown; leaving it stores its value, unless the value is refused. The tests cover the
 * limits of width and characters, dates, combos, masks, hooks and the tooltips that explain a
 * refusal. The last fixture binds fields to a cursor whose columns are narrower than their
 * declarations.
 */
#include "hlavna/frm_dialog.h"
#include "hlavna/look.h"
#include "support/frame/company_test.h"
#include "support/scripted.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

namespace ravik {
namespace {

TEST(TypedDate, ReadsHastyFormsAndRefusesImpossibleOnes) {
    // Missing parts are taken from this day: "5" becomes 5 March 2026, "5.4." takes the year, and
    // "+22" counts 22 days on to 1 April.
    const QDate today(2026, 3, 10);
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {".", "2026-03-10 00:00:00"},
        {"+22", "2026-04-01 00:00:00"},
        {"5", "2026-03-05 00:00:00"},
        {"5.4.", "2026-04-05 00:00:00"},
        {"0504", "2026-04-05 00:00:00"},
        {"311225", "2025-12-31 00:00:00"},
        {"1,2,99", "1999-02-01 00:00:00"},
        {"31. 12. 2026 8:05", "2026-12-31 08:05:00"},
        {"31122026 805", "2026-12-31 08:05:00"},
        {"31.2.2026", "refused"},
        {"1.1.202", "refused"},
        {"1.1.2026 25:00", "refused"},
    };
    for (const auto& [typed, meant] : cases) {
        // An empty text is a valid answer, a moment without a date whose text is empty. Only an
        // impossible text gives no moment at all.
        const auto moment = parse_typed_date(typed, today);
        EXPECT_EQ(moment ? iso_text(*moment) : "refused", meant) << typed;
    }
}

// The bound variables are declared before the window, so they outlive the fields that write into
// them. `fields` refers into `window` and must stay below it.
class BoundFields : public testing::Test {
protected:
    // The controls are created in the caller's argument list, so they are already registered with
    // the binder when they are placed here.
    void open(const std::vector<Placed>& controls) {
        window.add((new Group("Údaje"))->row(controls));
        window.add_ok();
        window.add_cancel();
        show_window(window);
    }
    // A field's widget carries the field's id as its object name, which lets the tests compare the
    // focus with plain ids.
    QString focused() const { return window.focusWidget()->objectName(); }

    QString code, note;
    Decimal price;
    QDate day;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    Frm_dialog window{dialogs, clock, "Skúška"};
    Binder& fields = window.fields();
};

TEST_F(BoundFields, TakeOnlyWhatTheirColumnHolds) {
    open({fields.variable("code", code, new Txttextbox(5, InputRule::Capitals)),
          fields.variable("price", price, new Txtcislo(types::number(6, 2))),
          fields.variable("note", note, new Edtbox(2, 6))});
    // The code drops Ж, raises the letters and is full at "ŽLT-1". The price refuses x, the fourth
    // digit before the point and the third after it, giving 123.56. In the note the line break
    // counts as two characters, so "ab", the break and "cd" fill all six. The last Tab and Return
    // press OK.
    type_keys("žЖlt-123{Tab}1x234.567{Tab}aЖb{Return}cdef{Tab}{Return}");
    EXPECT_EQ(code, "ŽLT-1");
    EXPECT_EQ(price, 123.56_d);
    EXPECT_EQ(note, "ab\r\ncd");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(BoundFields, AnImpossibleDateIsToldOnceAndStaysTyped) {
    open({fields.variable("day", day, new Txtdatum(clock)),
          fields.variable("code", code, new Txttextbox)});
    // Return tries to leave the field, and the refusal gives one message. The refresh afterwards
    // must not replace the typed text with the stored value, or the user would lose what is to be
    // mended.
    type_keys("31.2.{Return}");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("31.2.")));
    fields.refresh();
    EXPECT_THAT(visible_text(window), Mentions("31.2."));
    EXPECT_EQ(focused(), "day");

    // Up adds a day to the typed date: 28 February 2026 becomes 1 March. Later a single Delete
    // empties the whole field, which stores an invalid QDate.
    type_keys("{Ctrl+A}28.2.{Up}{Tab}");
    EXPECT_EQ(day, QDate(2026, 3, 1));
    type_keys("{Shift+Tab}{Delete}{Tab}");
    EXPECT_EQ(day, QDate());
}

TEST_F(BoundFields, TheCalendarIsUsedByKeyboard) {
    open({fields.variable("day", day, new Txtdatum(clock))});
    // Set before F4 is typed, so that the calendar's own keys arrive while it is open. Down moves
    // by a week, hence the seven days.
    QTimer::singleShot(100, [] {
        screenshot(*QApplication::activePopupWidget(), "calendar");
        type_keys("{Down}{Return}");
    });
    type_keys("{F4}{Tab}");
    EXPECT_EQ(day, clock.today().addDays(7));
}

TEST_F(BoundFields, AHookRefusesAValueOrOpensTheNextField) {
    code = "OLD";
    open({fields.variable("code", code, new Txttextbox),
          fields.variable("note", note, new Txttextbox, {.label = "Poznámka"})});
    fields.set_visible("note", false);
    // Runs when a field is left, with the new value already in the variable. False refuses it: the
    // variable goes back to "OLD" and the focus stays.
    fields.on_leave = [&](const QString&, bool) {
        fields.set_visible("note", code == "xy");
        return code != "x";
    };
    type_keys("{Ctrl+A}x{Tab}");
    EXPECT_EQ(code, "OLD");
    EXPECT_EQ(focused(), "code");
    EXPECT_THAT(visible_text(window), Not(Mentions("Poznámka")));

    // The refused "x" is still in the box, so this makes it "xy". The hook shows the note before
    // the focus moves on, and Tab can therefore land there.
    type_keys("y{Tab}");
    EXPECT_EQ(code, "xy");
    EXPECT_EQ(focused(), "note");
}

TEST_F(BoundFields, LeavingByMouseStoresTheValue) {
    open({fields.variable("code", code, new Txttextbox),
          fields.variable("note", note, new Txttextbox)});
    type_keys("abc");
    // Focus moves as it does after a click, without a Tab. The value may be stored a little later,
    // so the check waits for it.
    fields["note"].widget->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(wait_until([&] { return code == "abc"; }));
}

TEST_F(BoundFields, AComboKeepsACodeThatItDoesNotOffer) {
    code = "X9";
    auto* combo = new Cbocombobox({{"Osobne", "O"}, {"Kuriér", "K"}});
    open({fields.variable("code", code, combo), fields.variable("note", note, new Txttextbox)});
    // Replaces both original choices. "X9" is in neither list, and passing through the field must
    // not change it to a code that is offered.
    fields.apply({{"code", {.choices = Choices{{"Pošta", "P"}}}}});
    type_keys("{Tab}{Shift+Tab}");
    EXPECT_EQ(combo->currentText(), "X9");
    EXPECT_EQ(code, "X9");

    type_keys("{Up}");
    EXPECT_EQ(code, "P");
    // The kept code was shown without becoming a choice, so "Pošta" is the single item.
    EXPECT_EQ(combo->count(), 1);
}

TEST_F(BoundFields, StatesDriveCaptionsAndTabOrderInTheUsersLanguage) {
    // Translates one caption and returns others unchanged, which is why "Dátum" is still expected
    // below.
    const CaptionTranslator english(
        [](const QString& text) { return text == "Cena" ? "Price" : text; });
    fields.variable("day", day, new Txtdatum(clock), {.label = "Dátum"});
    // Hidden and shown again before it has a place in the window; its caption must still appear
    // once it is placed.
    fields.set_visible("day", false);
    fields.set_visible("day", true);
    open({fields.variable("code", code, new Txttextbox),
          fields.variable("note", note, new Txttextbox),
          fields.variable("price", price, new Txtcislo(types::integer), {.label = "km"}),
          fields["day"]});
    // The disabled note is skipped by Tab. The new caption replaces "km" and goes through the
    // translator, and the state for an unknown field is ignored.
    fields.apply({{"note", {.enabled = false}}, {"price", {.caption = "Cena"}}, {"absent", {}}});
    type_keys("{Tab}");
    EXPECT_EQ(focused(), "price");
    EXPECT_THAT(visible_text(window), testing::AllOf(Mentions("Price"), Mentions("Dátum")));
}

TEST_F(BoundFields, AClickIntoAnEmptyMaskedFieldTypesFromItsFirstPlace) {
    QString postcode;
    auto* box = new Txttextbox(6);
    mask_postcode(*box);
    open({fields.variable("code", code, new Txttextbox),
          fields.variable("postcode", postcode, box)});
    // The click lands near the right edge, beyond the mask's last place. Typing must still start
    // at the first one, and the mask supplies the space in "010 01".
    QTest::mouseClick(box, Qt::LeftButton, {}, {box->width() - 4, box->height() / 2});
    type_keys("01001{Tab}");
    EXPECT_EQ(postcode, "010 01");

    // Past what is typed, a click goes on where the typing stopped.
    type_keys("{Shift+Tab}{Ctrl+A}{Delete}81");
    // Two digits stand in the field, so the next three continue from the third place: "81" and
    // "101" give "811 01".
    QTest::mouseClick(box, Qt::LeftButton, {}, {box->width() - 4, box->height() / 2});
    type_keys("101{Tab}");
    EXPECT_EQ(postcode, "811 01");
}

TEST_F(BoundFields, AClickIntoAFilledDateAndTypingGivesTheDateTyped) {
    day = QDate(2026, 12, 29);
    auto* box = new Txtdatum(clock);
    open({fields.variable("code", code, new Txttextbox), fields.variable("day", day, box)});
    const struct {
        const char* name;
        int place;  ///< Where the click falls, in twelfths of the field's width.
    } clicks[] = {{"at its start", 0}, {"in its middle", 4}, {"past the date", 11}};
    for (const auto& [name, place] : clicks) {
        // Moves the focus to the field before, so that the click below is what brings it into the
        // date.
        type_keys("{Shift+Tab}");
        // With a field 240 wide, place 4 clicks at 82. Wherever this first click falls, the typed
        // date must replace the old one as a whole.
        QTest::mouseClick(box, Qt::LeftButton, {},
                          {box->width() * place / 12 + 2, box->height() / 2});
        type_keys("15.12.2026{Shift+Tab}");
        EXPECT_EQ(day, QDate(2026, 12, 15)) << name;
        // Puts the old date back, so that the next round cannot pass on the result of this one.
        day = QDate(2026, 12, 29);
        fields.refresh();
    }

    // Once the field has the keyboard, a click places the cursor, to mend one digit.
    QTest::mouseClick(box, Qt::LeftButton, {}, {box->width() / 2, box->height() / 2});
    // The first click brought the focus; this one sets the cursor before the "2" of 29. Deleting
    // it and typing 1 gives 19.
    QTest::mouseClick(box, Qt::LeftButton, {}, {2, box->height() / 2});
    type_keys("{Delete}1{Tab}");
    EXPECT_EQ(day, QDate(2026, 12, 19));

    // A date that cannot be read is refused when the field is left.
    QTest::mouseClick(box, Qt::LeftButton, {}, {box->width() / 2, box->height() / 2});
    type_keys("29.12.20.12.2026");
    fields["code"].widget->setFocus(Qt::MouseFocusReason);
    // The refusal brings the focus back only after the move has been made, so the test waits for
    // it.
    EXPECT_TRUE(wait_until([&] { return box->hasFocus(); }));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("29.12.20.12.2026")));
    EXPECT_EQ(day, QDate(2026, 12, 19));
}

TEST_F(BoundFields, WhatAFieldRefusesIsToldBesideIt) {
    struct Case {
        const char* name;
        // A function, so that the editor is created for the window of its own case.
        std::function<Editor*()> make;
        QString typed;
        const char* kept;
        const char* told;
    };
    const QString long_name = QString("Firma s dlhým menom ").repeated(15);
    const Case cases[] = {
        {"letters in a number", [] { return new Txtcislo(types::number(6, 2)); }, "12a,5", "12,5",
         "len číslo"},
        {"digits past a number's places", [] { return new Txtcislo(types::number(6, 2)); }, "12345",
         "123", "najviac 3 číslic pred čiarkou a 2 za ňou"},
        {"a letter that no data hold", [] { return new Txttextbox(10); }, "aЖb", "ab",
         "nedá uložiť"},
        {"text past the width", [] { return new Txttextbox(5); }, "abcdefg", "abcde",
         "najviac 5 znakov"},
        {"a paste past the width", [] { return new Txttextbox(50); }, "{Ctrl+V}",
         "Firma s dlhým menom Firma s dlhým menom Firma s dl", "najviac 50 znakov"},
        {"long text past the width", [] { return new Edtbox(2, 6); }, "abcdefgh", "abcdef",
         "najviac 6 znakov"},
    };
    // Has to be on the clipboard before the paste case. The 20 characters repeated 15 times make
    // 300, of which the field keeps the first 50.
    QApplication::clipboard()->setText(long_name);
    for (const Case& c : cases) {
        Frm_dialog shown{dialogs, clock, "Skúška"};
        Editor* editor = c.make();
        shown.add(editor->widget());
        show_window(shown);
        editor->widget()->setFocus();
        // Clears the tooltip of the case before, which could otherwise answer for this one.
        QToolTip::hideText();
        type_keys("{Ctrl+A}" + c.typed);
        // An editor's widget is one of these two kinds, so one of the casts gives null and the
        // other supplies the text.
        auto* line = qobject_cast<QLineEdit*>(editor->widget());
        auto* lines = qobject_cast<QPlainTextEdit*>(editor->widget());
        EXPECT_EQ(line ? line->text() : lines->toPlainText(), c.kept) << c.name;
        EXPECT_THAT(QToolTip::text().toStdString(), testing::HasSubstr(c.told)) << c.name;
    }
}

TEST_F(BoundFields, WhatAFieldRefusesIsToldWhereItTakesNoClickFromTheButtonBelow) {
    Frm_dialog shown{dialogs, clock, "Vklad"};
    auto* amount = new Txtcislo(types::number(10, 2));
    shown.add(amount->widget());
    auto* deposit = new QPushButton("Vklad");
    shown.add(deposit);
    show_window(shown);
    amount->widget()->setFocus();
    QToolTip::hideText();
    type_keys("a");
    ASSERT_THAT(QToolTip::text().toStdString(), testing::HasSubstr("len číslo"));
    const QRect button(deposit->mapToGlobal(QPoint()), deposit->size());
    int tips = 0;
    for (const QWidget* tip : QApplication::topLevelWidgets()) {
        // Qt keeps its tooltip's class private, so the tip is found by the class name among the
        // top-level windows.
        if (!tip->inherits("QTipLabel") || !tip->isVisible())
            continue;
        ++tips;
        EXPECT_FALSE(tip->frameGeometry().intersects(button));
        // The whole tip must end above the field, because the button lies below it.
        EXPECT_LE(tip->frameGeometry().bottom(), amount->widget()->mapToGlobal(QPoint()).y());
        // Two settings are needed: the attribute lets the mouse through within Qt, the window flag
        // asks the same of the window system.
        EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
        ASSERT_TRUE(tip->windowHandle());
        EXPECT_TRUE(tip->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    }
    // Exactly one tip must have been seen; with none, the checks in the loop would have passed
    // without testing anything.
    EXPECT_EQ(tips, 1);
}

/// A company may keep a column narrower than the program declares it, as an older one does.
class StoredWidths : public LocalCompanyTest {};

TEST_F(StoredWidths, ATextFieldTakesNoMoreThanItsColumnHoldsInThisCompany) {
    using namespace types;
    // The stored widths are 6 and 8, against 15 and 40 in the declarations below. The appended row
    // is the one that the fields write to.
    Cursor& parts = workspace.create({"diely", {{"skl_cislo", text(6)}, {"poznamka", text(8)}}});
    parts.append();
    const Column<QString> code{"skl_cislo", text(15)};
    const Column<QString> note{"poznamka", text(40)};
    struct Case {
        const char* name;
        // Takes the binder as an argument, since every case has a window of its own.
        std::function<Control&(Binder&)> make;
        const char* typed;
        const char* stored;
    };
    // The narrowest limit wins. The column cuts the seven characters of "DSP-A52" to six, a box of
    // 4 cuts them to "DSP-", and "na opravu" loses its ninth.
    const Case cases[] = {
        {"its own editor", [&](Binder& f) -> Control& { return f.field(code); }, "DSP-A52",
         "DSP-A5"},
        {"a picker's box", [&](Binder& f) -> Control& { return f.field(code, new Txttextbox); },
         "DSP-A52", "DSP-A5"},
        {"a narrower box", [&](Binder& f) -> Control& { return f.field(code, new Txttextbox(4)); },
         "DSP-A52", "DSP-"},
        {"a long text", [&](Binder& f) -> Control& { return f.field(note, {.lines = 2}); },
         "na opravu", "na oprav"},
    };
    for (const Case& c : cases) {
        Frm_dialog window{dialogs, clock, "Skúška"};
        Binder& f = window.fields();
        Control& field = c.make(f);
        // The cursor comes after the field has been made, so the editor must take over the stored
        // width at this point and not just when it is created.
        f.set_cursor(&parts);
        window.add((new Group("Diel"))->row({field}));
        window.add_ok();
        show_window(window);
        f.focus(field.id);
        type_keys(c.typed);
        // Checked before Tab, while the value is still only in the editor: the user must see the
        // shortened text as it is typed.
        EXPECT_EQ(field.editor->value(), Value(QString(c.stored))) << c.name;  // Not cut unseen.
        type_keys("{Tab}");
        EXPECT_EQ(parts.value(field.column), Value(QString(c.stored))) << c.name;
    }
}

}  // namespace
}  // namespace ravik
