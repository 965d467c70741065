/*
 * Takes a record form through adding, editing, copying, moving, cancelling and deleting, on both
 * engines. GoodsForm draws a number when a record is added and writes a row of its own on saving;
 * Form gives each case two stored records to work on. Init() comes first and picks the record and
 * the mode; uloz() or spat() then ends an edit and returns the form to browsing.
 */
#include "data/goods.h"

namespace ravik {
namespace {

using namespace tovar;

/// Draws a number for a record that has none, and adds a line in its hook.
class GoodsForm : public RecordForm {
public:
    explicit GoodsForm(const Context& context) : RecordForm(context, "tovar", {.ckey = "TOVAR"}) {
        ckluc = "tovar.doklad";
        lcihistoria = lhistorypolozky = lciblok = lpovolduplikat = true;
        cdbfhistory = "tovar_hist";
        ckluchistory = "doklad";
        cpristup = 5;
    }

    bool saves_in_one_transaction = false;

private:
    // On Added the drawn number goes straight into the key field, so a new record shows its number
    // before it is saved.
    void happened(Event event) override {
        if (event == Event::Added) {
            autcis.autcis();
            set(doklad, autcis.cndokcislo);
        }
    }
    void ulozinakcia() override { context().database().insert("riadky", {{cena, 1}}); }
    bool store() override {
        if (!saves_in_one_transaction)
            return RecordForm::store();
        try {
            // Leaving the block without commit() undoes both the hook's row and the record.
            // finish() comes after the commit, so a save that is rolled back is not treated as
            // finished.
            Transaction saving{context().workspace};
            ulozinakcia();
            const Data::Save save = DATA.store(calias);
            saving.commit();
            DATA.finish(save);
            return true;
        } catch (const Error& error) {
            DATA.report(error, "Skúste znovu");
            return false;
        }
    }
};

class Form : public GoodsTest {
protected:
    // The second number is right-aligned on purpose: searching for F0002 has to find it despite
    // the leading spaces.
    Form() { store_numbers({"F0001", "  F0002"}); }

    GoodsForm form{context};
};
ON_BOTH_ENGINES(Form);

TEST_P(Form, AddsSavesAndConfirmsTheNumber) {
    std::vector<FormMode> mirrored;
    form.on_change = [&] { mirrored.push_back(form.mode()); };
    ASSERT_TRUE(form.Init(Opening::New));
    EXPECT_TRUE(form.lcipridaj && form.cuprava && form.toolbar().ltlbnext);
    EXPECT_EQ(mirrored.back(), FormMode::Adding);
    // While a record is being added the form does not move to another one.
    EXPECT_FALSE(form.first());

    ASSERT_TRUE(form.uloz());

    EXPECT_EQ(mirrored.back(), FormMode::Browsing);
    EXPECT_FALSE(form.lcipridaj || form.cuprava);
    // F0001 and F0002 are stored, so the number drawn on adding is F0003.
    EXPECT_EQ(form.cklhodnota(), Value("F0003"));
    EXPECT_EQ(last_number(), "F0003");
    EXPECT_THAT(stored("tovar_hist", history::kluc), ElementsAre("F0003"));
    EXPECT_THROW(form.set(stav, "R"), Error);
}

// F0001 belongs to another record, so the save fails, but the mode and the typed values stay and a
// corrected key goes through. The first round changes F0002 into A; pridaj() then prepares the
// second round, which saves B.
TEST_P(Form, ARefusedSaveKeepsWhatWasTyped) {
    ASSERT_TRUE(form.Init(Opening::Edit, "F0002"));
    for (const FormMode mode : {FormMode::Editing, FormMode::Adding}) {
        form.set(doklad, "F0001");
        form.set(popis, "písané");
        EXPECT_FALSE(form.uloz());
        EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("jedinečnosť")));
        EXPECT_EQ(form.mode(), mode);
        EXPECT_EQ(form.row().get(doklad), "F0001");

        form.set(doklad, mode == FormMode::Editing ? "A" : "B");
        EXPECT_TRUE(form.uloz());
        form.pridaj();
    }
    EXPECT_THAT(stored("tovar", popis), ElementsAre("", "písané", "písané"));
}

TEST_P(Form, ASaveBuiltFromTheStepsTakesItsHookBackWithIt) {
    form.saves_in_one_transaction = true;
    ASSERT_TRUE(form.Init(Opening::New));
    form.set(doklad, "F0001");

    EXPECT_FALSE(form.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre("Skúste znovu"));
    // The hook ran before the record was refused, so its row would still be here without the
    // shared transaction.
    EXPECT_EQ(database.count("riadky") + database.count("tovar_hist"), 0);

    form.set(doklad, "F0003");
    EXPECT_TRUE(form.uloz());
    EXPECT_EQ(database.count("riadky"), 1);
    EXPECT_THAT(stored("tovar_hist", history::popis), ElementsAre("Vytvorenie záznamu"));
}

TEST_P(Form, CancellingAsksReturnsAndReleasesTheNumber) {
    ASSERT_TRUE(form.Init(Opening::Edit, "F0002"));
    EXPECT_TRUE(form.spat());
    EXPECT_THAT(dialogs.take(), IsEmpty()) << "nothing was changed";

    form.pridaj();
    // No answer has been prepared, so the question is not confirmed and the form keeps adding.
    EXPECT_FALSE(form.spat());
    EXPECT_EQ(form.mode(), FormMode::Adding);
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(form.spat());

    EXPECT_EQ(form.cklhodnota(), Value("  F0002"));
    // The reservation row remains but is no longer blocked, which leaves its number free for the
    // next drawing.
    EXPECT_THAT(stored(autcisl::table, autcisl::blok), ElementsAre(".F."));
}

TEST_P(Form, ACopyLeavesOutKeyStampsAndWhatIsListed) {
    // The empty condition changes every row, so the source of the copy has all three fields
    // filled.
    database.update("tovar", {{cena, 9}, {popis, "text"}, {stamps::uzivatel, "jana"}}, {});
    form.not_copied = {"cena"};
    ASSERT_TRUE(form.Init(Opening::Show, "F0001") && form.pridajcopy());

    const Cursor& copy = form.row();
    EXPECT_EQ(copy.get(popis), "text");
    EXPECT_TRUE(copy.empty(doklad) && copy.empty(cena) && copy.empty(stamps::uzivatel));
}

// A failed move or search returns false and leaves the form on the record it was showing.
TEST_P(Form, MovingNeverLeavesTheRows) {
    EXPECT_FALSE(form.Init(Opening::Show, "F0009"));
    ASSERT_TRUE(form.Init(Opening::Show, "F0001"));
    EXPECT_FALSE(form.previous());
    EXPECT_TRUE(form.next());
    EXPECT_FALSE(form.next());
    EXPECT_FALSE(form.find("F0009"));
    EXPECT_EQ(form.cklhodnota(), Value("  F0002"));
}

TEST_P(Form, RightsAreCheckedAgainstTheStoredRow) {
    ASSERT_TRUE(form.Init(Opening::Show, "F0001"));
    // Another station blocks the rows after the form has read its record, so the refusals below
    // depend on reading the stored row again.
    Workstation{installation(), "jana"}.database.update("tovar", {{blok, true}}, {});
    EXPECT_FALSE(form.uprava() || form.vymaz());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("zablokovaný"), Mentions("zablokovaný")));
    EXPECT_FALSE(form.toolbar().ltlbcopy);

    form.level_to_change = 9;
    EXPECT_FALSE(form.pridaj());
    // Level 9 meets level_to_change and also gets past the block, which is still set on the row.
    form.cpristup = 9;
    EXPECT_TRUE(form.uprava() && form.spat());

    ASSERT_TRUE(form.Init(Opening::Archived, "F0001"));
    // An archived record refuses all four operations even at this level. Each call returns false,
    // so the chain runs through to the last one.
    EXPECT_FALSE(form.pridaj() || form.pridajcopy() || form.uprava() || form.vymaz());
}

TEST_P(Form, DeletingAsksAndHeedsReferences) {
    database.insert("riadky", {{doklad, "F0001"}});
    ASSERT_TRUE(form.Init(Opening::Show, "F0001"));
    // Used up in order: the first Yes meets the reference from riadky, the No keeps F0002, and the
    // second Yes deletes it.
    dialogs.answers = {Answer::Yes, Answer::No, Answer::Yes};
    EXPECT_FALSE(form.vymaz());
    EXPECT_THAT(dialogs.take().last(), Mentions("referenčná integrita"));

    form.next();
    EXPECT_FALSE(form.vymaz());
    EXPECT_TRUE(form.vymaz());
    // With F0002 gone the form moves to the remaining record.
    EXPECT_EQ(form.cklhodnota(), Value("F0001"));
    EXPECT_THAT(stored("tovar", doklad), ElementsAre("F0001"));

    form.lzakazzmaz = true;
    EXPECT_FALSE(form.vymaz());
    EXPECT_THAT(dialogs.take().last(), Mentions("nedajú vymazať"));
}

}  // namespace
}  // namespace ravik
