/*
 * Checks a login against the register of users, selects the companies open to that user and copies
 * the chosen user and company into `Startapp`. The form's path is `check_login`, `companies_of`,
 * `sign_in`, then `choose_company` with the user. `sign_in` checks nothing itself, so it must be
 * given a user that has passed `check_login`.
 */
#include "install/login_check.h"

#include "frame/startapp.h"
#include "frame/text_lists.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

using namespace uzivatel;

// The name is escaped to be matched literally; the one digit after it is captured.
QRegularExpression level_of(const QString& application) {
    return QRegularExpression(QRegularExpression::escape(application) + "([0-9])");
}

bool lets_in(const Row& company, const Row& user) {
    const QStringList logins = aretaz(company.get(firmy::uzivatelia));
    // An empty list lets everyone in.
    return logins.isEmpty() || logins.contains(user.get(username).trimmed(), Qt::CaseInsensitive);
}

}  // namespace

int access_level(const Row& user, const QString& application) {
    const auto match = level_of(application).match(user.get(cpristapl));
    return match.hasMatch() ? match.captured(1).toInt() : ordinary_level;
}

void set_access_level(Record& user, const QString& application, int level) {
    // The old entry must go, because `access_level` takes the first match. "V9 S5" with level 3
    // for "V" becomes "S5 V3". Levels must be 0 to 9, as only one digit is read back.
    const QString others = user.get_or(cpristapl, {}).remove(level_of(application));
    user.set(cpristapl, (others + ' ' + application + QString::number(level)).simplified());
}

Record check_login(Registers& registers, const QString& login, const QString& password,
                   const QString& application) {
    Records users = registers.nacitajuser();
    const Record* user = find_user(users, login);
    // One message for both cases, so that a refusal does not tell whether the name exists.
    if (!user || !registers.is_password(*user, password))
        throw LoginRefused("Nesprávne meno alebo heslo.");
    if (Records entitled = registers.nacitajuser(application); !find_user(entitled, login))
        throw LoginRefused(
            QString("Používateľ %1 nemá prístup do tejto aplikácie.").arg(user->get(username)));
    return *user;
}

Records companies_of(const Registers& registers, const Row& user) {
    Records companies = registers.nacitajzoznam();
    std::erase_if(companies, [&](const Record& company) { return !lets_in(company, user); });
    // Companies with the same `poradie` keep the order of the register.
    std::ranges::stable_sort(companies, {},
                             [](const Record& row) { return row.get(firmy::poradie); });
    return companies;
}

void sign_in(Startapp& oapp, const Row& user, const QString& application) {
    oapp.ctypapl = application;
    oapp.cusername = oapp.cuserloginname = user.get(username).trimmed();
    oapp.cuzivatel = user.get(meno);
    oapp.cuserinicname = user.get(cuserinic);
    oapp.cuseremail = user.get(e_mail);
    oapp.cusertelefon = user.get(telefon);
    oapp.cuser_sign = user.get_or(img_sign, {});
    oapp.cuser_img = user.get_or(img_pict, {});
    oapp.caplpravo = user.get(pristup);
    oapp.cpristup = access_level(user, application);
    // Without a language of the user's own the present setting stays.
    if (!user.empty(jazyk))
        oapp.settings.set(e_jazyk, upper(user.get(jazyk)));
}

CompanyFacts facts_of(const Row& company) {
    using namespace firmy;
    CompanyFacts facts{company.get(adresar).trimmed(), company.get(firma)};
    // A company off the server needs only its folder and name, so its password is not looked at.
    if (!is_on_server(company))
        return facts;
    // A password still sealed after reading could not be opened with this key; passing it on would
    // only fail at the server.
    if (is_sealed(company.get(sqlpass)))
        throw WrongKey(QString("Heslo firmy %1 na server sa kľúčom tejto inštalácie nedá prečítať.")
                           .arg(facts.caktfirma));
    facts.lsql = true;
    facts.sqlserver = company.get(sqlserver).trimmed();
    facts.sqluser = company.get(sqluser).trimmed();
    facts.sqlpassword = company.get(sqlpass);
    facts.sqlwinaut = company.get(sqlprip);
    return facts;
}

void choose_company(Startapp& oapp, const Row& company) {
    // `facts_of` may throw, and does so before `oapp` is touched.
    oapp.select_company(facts_of(company));
}

void choose_company(Startapp& oapp, const Row& company, const Row& user) {
    // Checked again here, whatever list the company was picked from; a refusal leaves the present
    // company in place.
    if (!lets_in(company, user))
        throw LoginRefused(QString("Používateľ %1 nemá prístup do firmy %2.")
                               .arg(user.get(username), company.get(firmy::firma)));
    choose_company(oapp, company);
}

}  // namespace ravik
