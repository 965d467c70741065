/*
 * Writes the lists of companies and users and reads them back, both through Registers and straight
 * from the files, then tries logins against them. Passwords must survive a list that is read and
 * written again, as a change to one entry rewrites the whole list. Logins depend on the password,
 * on the application's letter and on the users that a company admits. Signatures are kept apart
 * from the list, in a table of the program's database.
 */
#include "install/administration.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "platform/store/locks.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

namespace ravik {
namespace {

using namespace uzivatel;

class RegistersTest : public LocalCompanyTest {
protected:
    QString refusal(const QString& login, const QString& password,
                    const QString& application = "V") {
        return error_of<LoginRefused>(
            [&] { check_login(registers, login, password, application); });
    }

    Registers registers{oapp};
};

TEST_F(RegistersTest, CompaniesKeepTheirLayoutAndTheirPasswordIsSealed) {
    EXPECT_THAT(registers.nacitajzoznam(), IsEmpty());
    // The record with a blank folder is dropped, so one row is stored. Its 23 places are a fixed
    // layout, read by position below: 15 is nsql and 18 is sqlpass.
    registers.zapiszoznam(
        {Record{{firmy::adresar, " "}},
         Record{{firmy::adresar, "A"}, {firmy::nsql, 2}, {firmy::sqlpass, "taj;né"}}});
    const auto rows = read_variables(program / "firmy.mem").arrays.value("firmy");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].size(), 23);
    EXPECT_EQ(rows[0][15], Value(2));
    EXPECT_TRUE(is_sealed(rows[0][18].text()));
    EXPECT_EQ(facts_of(*registers.find_company("a")).sqlpassword, "taj;né");

    // This form writes a list of a single company, so A is gone and the size is again 1.
    registers.zapiszoznam("B", "jana", "P", "Prvá");
    EXPECT_EQ(registers.nacitajzoznam().size(), 1);
    EXPECT_FALSE(facts_of(*registers.find_company("B")).lsql);
}

TEST_F(RegistersTest, APasswordUnderAnotherKeyIsKeptButNotUsed) {
    const QString foreign = SecretKey::open_or_create(program / "other.key").seal("x");
    registers.zapiszoznam(
        {Record{{firmy::adresar, "A"}, {firmy::nsql, 2}, {firmy::sqlpass, foreign}}});
    // Reading and writing again must neither open the foreign seal nor put another one over it.
    // The wrong key matters just when the password is needed, in facts_of.
    registers.zapiszoznam(registers.nacitajzoznam());
    EXPECT_EQ(registers.find_company("A")->get(firmy::sqlpass), foreign);
    EXPECT_THROW(facts_of(*registers.find_company("A")), WrongKey);
}

TEST_F(RegistersTest, ANameThatLeadsOutsideWritesNothing) {
    for (const QString name : {"..", ".", "a/b", "a\\b"}) {
        EXPECT_THROW(registers.zapiszoznam(name, "", "P", "X"), BadValue);
        EXPECT_THROW(registers.zapisuser(name, "X", "V"), BadValue);
    }
    // An empty list of users writes no file either, which the check for *.mem covers together with
    // the refused names.
    registers.zapisuser({});
    EXPECT_THAT(list_files(program.path(), "*.mem"), IsEmpty());
}

TEST_F(RegistersTest, PasswordsSurviveRewritingWhetherHashedOrEnciphered) {
    settings.set(e_sifra, "kluc5");
    // Both ways of storing a password go through the same steps. The list is read and written once
    // more before the logins, so a password that was hashed or enciphered twice would fail.
    for (const bool lencrypt : {false, true}) {
        registers.lencrypt = lencrypt;
        registers.zapisuser({Record{{username, "jana"}, {heslo, "Heslo-jany"}, {pristup, "V"}},
                             Record{{username, "peter"}, {pristup, "V"}}});
        registers.zapisuser(registers.nacitajuser());
        EXPECT_FALSE(program.read("uzivatel.mem").contains("Heslo-jany"));
        EXPECT_EQ(check_login(registers, "JANA", "Heslo-jany", "V").get(cuserinic), "ja");
        EXPECT_NO_THROW(check_login(registers, "peter", "", "V"));
        // A wrong password and an unknown login must give the same text, so that the answer does
        // not tell which logins exist.
        EXPECT_EQ(refusal("jana", ""), refusal("nikto", "Heslo-jany"));
        refusal("peter", "x");
        // The stored form of the password must not open the account when it is typed as the
        // password.
        refusal("jana", Registers(oapp).nacitajuser()[0].get(heslo));
    }
}

TEST_F(RegistersTest, ALoginNeedsTheApplicationsLetterAndTheCompanysConsent) {
    registers.zapisuser({Record{{username, "jana"},
                                {cuserinic, "JN"},
                                {pristup, "N"},
                                {jazyk, "EN"},
                                {cpristapl, "V1 S9"}}});
    EXPECT_THAT(refusal("jana", "", "V"), Mentions("nemá prístup"));
    EXPECT_EQ(registers.nacitajuser("U").at(0).get(pristup), "U");
    const Record user = check_login(registers, "jana", "", "S");
    sign_in(oapp, user, "S");
    EXPECT_EQ(oapp.cusername + oapp.cuserinicname + settings[e_jazyk], "janaJNEN");
    // The level 9 comes from the entry "S9" for the application S.
    EXPECT_EQ(oapp.cpristup, 9);

    const auto row = [](const char* folder, const char* users, int place) {
        return Record{
            {firmy::adresar, folder}, {firmy::uzivatelia, users}, {firmy::poradie, place}};
    };
    // A has an empty list and admits everybody. B has "jan" and "janak", which resemble jana but
    // are not whole matches. C matches in spite of the space and the capitals, and its place 2
    // puts it before A with 3.
    registers.zapiszoznam({row("A", "", 3), row("B", "jan,janak", 1), row("C", "peter, JANA", 2)});
    const Records open = companies_of(registers, user);
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].get(firmy::adresar), "C");
    EXPECT_THROW(choose_company(oapp, *registers.find_company("B"), user), LoginRefused);
}

TEST_F(RegistersTest, TheXmlListIsWellFormed) {
    // The name holds characters that XML must escape, and the second record has no login. The
    // parser finds the fields of one user, so the record without a login was left out.
    registers.zapisuser({Record{{username, "lubo"}, {meno, "Ľubo <& syn>"}, {termsrv, true}},
                         Record{{meno, "Nikto"}}});
    EXPECT_EQ(python("import sys, xml.etree.ElementTree as t\n"
                     "print([e.text for u in t.parse(sys.argv[1]).getroot() for e in u])",
                     {program / "uzivatel.xml"})
                  .trimmed(),
              "['Ľubo <& syn>', 'lubo', 'lu', None, None, '0', '  ', None, None]");
    EXPECT_TRUE(folder_exists(program / "PROFILY/lubo"));
}

TEST_F(RegistersTest, OnlyImagesThatSomebodyClearedAreDeleted) {
    registers.zapisuser(
        {Record{{username, "jana"}, {img_sign, "podpis"}}, Record{{username, "jano"}}});
    Records users;
    {
        // While the table of images is held, the users are read without them. Writing such a list
        // back must not count as clearing the image; the block ends first, so that the table is
        // free for the writing.
        const ExclusiveUse held(*Database::open_local(program.path()), "uzivimg");
        users = registers.nacitajuser();
        EXPECT_TRUE(users[0].empty(img_sign));
    }
    registers.zapisuser(users);

    users = registers.nacitajuser();
    EXPECT_EQ(users[0].get(img_sign), "podpis");
    EXPECT_TRUE(users[1].empty(img_sign)) << "Only the first user of the initials gets them.";
    // This time the image had been read before it was emptied, so the clearing is meant and the
    // row is deleted.
    users[0].set(img_sign, {});
    registers.zapisuser(users);
    EXPECT_EQ(oapp.program_database().count("uzivimg"), 0);
}

}  // namespace
}  // namespace ravik
