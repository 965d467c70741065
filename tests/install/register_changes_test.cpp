/*
 * Changes and removes users and companies in the registers, then reads them back to see what was
 * kept and what was refused. The fixture registers the open company and a second one, with one
 * administrator and one ordinary user. Each test starts from that state, and a refused change is
 * an exception.
 */
#include "install/administration.h"
#include "install/register_changes.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using namespace uzivatel;

class RegisterChanges : public LocalCompanyTest {
protected:
    RegisterChanges() {
        registers.zapiszoznam({Record{{firmy::adresar, company.caktfirma}, {firmy::firma, "Prvá"}},
                               Record{{firmy::adresar, "DRUHA"}, {firmy::firma, "Druhá"}}});
        add_user(oapp, {{username, "admin"}, {meno, "Správca"}, {heslo, "tajne"}}, true);
        add_user(oapp, {{username, "jana"}, {meno, "Jana"}, {heslo, "jej"}}, false);
    }
    Record user(const QString& login) {
        Records users = registers.nacitajuser();
        return *find_user(users, login);
    }

    Registers registers{oapp};
};

TEST_F(RegisterChanges, AUserKeepsTheLoginAndThePasswordUnlessANewOneIsGiven) {
    // The login is found whatever its case, and the new username in the record is ignored. No
    // password is given, so the old one must still work, while the last argument raises the access
    // level.
    change_user(oapp, "JANA", {{meno, "Jana Malá"}, {username, "iny"}}, true);
    EXPECT_EQ(user("jana").get(meno), "Jana Malá");
    EXPECT_TRUE(registers.is_password(user("jana"), "jej"));
    EXPECT_EQ(access_level(user("jana"), service_application), administrator_level);

    change_user(oapp, "jana", {{heslo, "nove"}}, false);
    EXPECT_TRUE(registers.is_password(user("jana"), "nove"));
    EXPECT_EQ(access_level(user("jana"), service_application), ordinary_level);
    EXPECT_THROW(change_user(oapp, "nikto", {}, false), NotFound);
}

TEST_F(RegisterChanges, TheRegisterKeepsAnAdministratorAndTheUserWhoWorks) {
    // The admin is the sole administrator, so taking away his level is refused just as his removal
    // is below.
    EXPECT_THROW(change_user(oapp, "admin", {}, false), BadValue);
    // Now jana is the one who works, so she cannot be removed, even under another spelling of her
    // login.
    oapp.cusername = "jana";
    EXPECT_THROW(remove_user(oapp, "Jana"), BadValue);
    EXPECT_THROW(remove_user(oapp, "admin"), BadValue);
    oapp.cusername = "admin";
    remove_user(oapp, "jana");
    EXPECT_EQ(registers.nacitajuser().size(), 1);
    EXPECT_EQ(access_level(user("admin"), service_application), administrator_level);
}

TEST_F(RegisterChanges, ACompanyChangesItsNameButNotItsFolderAndTheOpenOneStays) {
    // The folder identifies the company, so the INY given here is ignored and the next line still
    // finds DRUHA.
    change_company(oapp, "druha", {{firmy::firma, "Tretia"}, {firmy::adresar, "INY"}});
    EXPECT_EQ(registers.find_company("DRUHA")->get(firmy::firma), "Tretia");
    EXPECT_THROW(change_company(oapp, "DRUHA", {{firmy::firma, " "}}), BadValue);
    EXPECT_THROW(unregister_company(oapp, company.caktfirma), BadValue);
    unregister_company(oapp, "DRUHA");
    EXPECT_FALSE(registers.find_company("DRUHA"));
    EXPECT_TRUE(registers.find_company(company.caktfirma));
}

}  // namespace
}  // namespace ravik
