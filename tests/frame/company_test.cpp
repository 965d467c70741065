/*
 * Checks what a program takes over when a company is opened: settings from its ini files, the
 * accounting period, cash register options and VAT rates. The OpenCompany tests run on the local
 * and the server engine and work on the fixture's program, settings and database. Tests about the
 * opening itself build a further Startapp on the same program folder, so files and tables must be
 * prepared before that program reads them.
 */
#include "support/frame/company_test.h"

#include "frame/vat_rates.h"
#include "schema/cash_registers.h"
#include "schema/frame_tables.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

class OpenCompany : public CompanyTest {};
ON_BOTH_ENGINES(OpenCompany);

// The first company gets values that differ from the defaults in its ini files, a wider column and
// a period row. The second has none of these, so a value that survives the switch shows up as a
// difference from the default.
TEST_P(OpenCompany, NothingOfOneCompanyReachesTheNext) {
    program.write(company.caktfirma + "/firma.ini",
                  "f_nazov='Prvá'\nf_ucet1='19-8742637541'\nf_kod1='1200'\ndruc='J'");
    program.write(company.caktfirma + "/serviini.ini", "v_termin=5");
    // npmfa follows the width of this column: 30 here, 24 in the untouched second company.
    database.change_columns("doklady", {{"faktura", types::text(30)}});
    const CompanyFacts second = add_company();

    Startapp runner{program.path(), "riziver", clock, dialogs, progress};
    runner.open_company(company);
    // The prefix 19 is padded to 000019 and put after the bank code, giving 1200 000019 8742637541
    // behind the check digits 31.
    EXPECT_EQ(runner.settings[f_iban1], "SK3112000000198742637541");
    EXPECT_TRUE(runner.settings[ljedn]);
    EXPECT_EQ(runner.settings[v_termin], 5);
    EXPECT_EQ(runner.npmfa, 30);
    opendbf(runner.context(), u_uctobd::table, {.buffering = Buffering::None}).append();

    runner.open_company(second);
    EXPECT_EQ(runner.settings[f_nazov], "");
    EXPECT_EQ(runner.settings[f_iban1], "");
    EXPECT_FALSE(runner.settings[ljedn]);
    EXPECT_EQ(runner.settings[v_termin], 21);
    EXPECT_EQ(runner.npmfa, 24);
    EXPECT_EQ(opendbf(runner.context(), u_uctobd::table).count(), 0);
    EXPECT_EQ(runner.live_logins().size(), 1);

    // A refused folder also closes the company that was open, so the program cannot go on working
    // in the previous one by mistake.
    for (const char* folder : {"nosuch", "..", "PROFILY"})
        EXPECT_THROW(runner.open_company({.caktfirma = folder}), FileError);
    EXPECT_FALSE(runner.has_company());
    EXPECT_FALSE(runner.lsql);
}

// Does not derive from CompanyTest, because its test has to start the program itself, at a moment
// when the ini file is still empty.
class ServerCompanyAdded : public testing::Test, public TestInstallation {
protected:
    ServerCompanyAdded() : TestInstallation(Engine::Server) {}

    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
};

// The driver is put back after the start and before select_company, so the selection has to read
// the ini file again instead of relying on what was read at the start.
TEST_F(ServerCompanyAdded, ARunningProgramOpensItWithTheDriverNamedSinceItStarted) {
    const QByteArray with_driver = program.read("ravikini.ini");
    program.write("ravikini.ini", "");
    Startapp running{program.path(), "servis", clock, dialogs, progress};
    program.write("ravikini.ini", with_driver);
    running.select_company(company);
    EXPECT_TRUE(running.lsql);
    EXPECT_TRUE(running.sqlhndl().has_table(zakazka::table));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OpenCompany, TheAccountingPeriodNeedNotFollowTheCalendar) {
    using namespace u_uctobd;
    const QDate start(2026, 3, 1), end(2027, 2, 28), today = clock.today();
    // The year 2027 runs from March 2026 to February 2027, and the test clock stands in March
    // 2026, so a search by today's date must give 2027 and not 2026.
    database.insert(table, {{rok, "2027"}, {zac_uo, start}, {kon_uo, end}});
    const auto period = [&](std::optional<int> year) {
        oapp.uobd_zackon(year);
        return Values{settings[e_rok], oapp.ducto_kon, settings[zac_ob], settings[kon_ob]};
    };
    EXPECT_EQ(period({}), (Values{2027, end, start, today}));
    EXPECT_EQ(period(2027), (Values{2027, end, start, today}));
    const QDate new_year(2030, 1, 1);
    // No row covers 2030, so the calendar year is used. It lies ahead of today, and the end of the
    // shown range stops at its first day instead of falling before the start.
    EXPECT_EQ(period(2030), (Values{2030, QDate(2030, 12, 31), new_year, new_year}));
    settings.set(druc, "J");
    // With this setting the stored row is passed over and the calendar year of today counts.
    EXPECT_EQ(period({}), (Values{2026, QDate(2026, 12, 31), QDate(2026, 1, 1), today}));
}

TEST_P(OpenCompany, TheRegistersRowReplacesItsSettings) {
    using namespace s_kasy;
    // Puts OLD back before every call, so that OLD in the result means no row was applied.
    const auto device_of = [&](const char* register_id) {
        settings.set(r_typfm, "OLD");
        settings.set(r_kasa, register_id);
        oapp.deklarkasy();
        return settings[r_typfm];
    };
    EXPECT_EQ(device_of(""), "OLD");
    database.insert(table, {{kasa, " 12"}, {typfm, "FISPRO"}, {otvu, 1}, {hotsam, true}});
    settings.set(s_hfstr, "007");
    EXPECT_EQ(device_of(""), "NO");
    // The stored " 12" matches "12 " once blanks are ignored, but "1" must not match as a mere
    // beginning of it.
    EXPECT_EQ(device_of("1"), "OLD");
    EXPECT_EQ(device_of("12 "), "FISPRO");
    EXPECT_EQ(settings[s_otvu], 5);
    EXPECT_FALSE(settings[s_fullsc]);
    // The inserted row gives no value for this one, so what was set before the call stays.
    EXPECT_EQ(settings[s_hfstr], "007");
}

TEST_P(OpenCompany, VatRatesFollowTheDate) {
    const auto rates_on = [&](QDate day) {
        return Values{e_dphset(context, day), settings[dph1], settings[dph2]};
    };
    EXPECT_EQ(rates_on({2024, 12, 31}), (Values{true, 10, 20}));
    // A day before the known rates returns false and leaves the rates of the previous call, which
    // is why this case stands between the two others.
    EXPECT_EQ(rates_on({1980, 1, 1}), (Values{false, 10, 20}));
    EXPECT_EQ(rates_on({2025, 1, 1}), (Values{true, 19, 23}));
}

}  // namespace
}  // namespace ravik
