/*
 * Checks which orders and partners Rozvozy offers for delivery runs. The fixture enters orders
 * that each miss or meet one condition, one call to natiahnirozvozy() fills all the lists, and the
 * test compares them by order number. The call works on the SQL server engine only; on the other
 * it has to throw.
 */
#include "servis/rozvozy.h"

#include "schema/order_lines.h"
#include "schema/partner.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::ElementsAre;

class DeliveryRuns : public CompanyTest {
protected:
    DeliveryRuns() {
        // Cost centres are matched by their beginning: order 1 belongs to S1A and is still
        // offered, while X9 keeps order 6 out.
        settings.set(v_rozvstr, "S1");
        // Only a transport method marked lrozv is served by the runs. Its rozvoz, L1, is the value
        // the lists show beside an order.
        database.insert(
            v_preprava::table,
            {{v_preprava::doprvyd, "RZ"}, {v_preprava::lrozv, true}, {v_preprava::rozvoz, "L1"}});
        database.insert(v_preprava::table, {{v_preprava::doprvyd, "PO"}});
        // BA is a partner service and ZZ only a location. Orders 8 and 9 differ in nothing but
        // this target, and only order 9 is listed.
        database.insert(v_servisy::table, {{v_servisy::id_servis, "BA"}});
        database.insert(v_servs::table, {{v_servs::kod_serv, "ZZ"}});
        const struct {
            const char *number, *state, *location, *centre, *intake, *back, *target;
        } orders[] = {
            {"1", "P", "", "S1A", "RZ", "", ""},      // to be collected
            {"2", "P", "R-3", "S1", "RZ", "", ""},    // at a location already
            {"3", "R", "", "S1", "RZ", "RZ", ""},     // in work
            {"4", "K", "", "S1", "", "RZ", ""},       // to be delivered
            {"5", "H", "", "S1", "", "PO", ""},       // its transport is not by the runs
            {"6", "K", "", "X9", "", "RZ", ""},       // another cost centre
            {"7", "R", "R-1", "X9", "", "RZ", "BA"},  // moving to a partner service
            {"8", "R", "R-1", "X9", "", "", "ZZ"},    // to a location, which is no service
            {"9", "R", "R-1", "X9", "", "", "BA"},    // to a service, with no return method
        };
        for (const auto& order : orders)
            database.insert(zakazka::table, {{zakazka::zakazka, order.number},
                                             {zakazka::stav, order.state},
                                             {zakazka::loc_id, order.location},
                                             {zakazka::stredisko, order.centre},
                                             {zakazka::doprprij, order.intake},
                                             {zakazka::doprvyd, order.back},
                                             {zakazka::loc_tmp, order.target}});
        // Two document rows for the same order, so the collection list has to show it twice, once
        // for each run.
        for (const char* run : {"R8", "R9"})
            database.insert(o_dokl::table, {{o_dokl::id_obj, QString("1") + run},
                                            {o_dokl::zakazka, "1"},
                                            {o_dokl::id_rozvoz, run}});
        // P2 has no rozvoz and must be missing from the list of partners.
        database.insert(partner::table, {{partner::partner, "P1"}, {partner::rozvoz, "L2"}});
        database.insert(partner::table, {{partner::partner, "P2"}});
    }

    // value() throws when a list was never filled, so a missing list fails the test instead of
    // passing for an empty one. A second column can be added after a slash.
    static QStringList listed(const std::optional<Records>& rows, const char* also = nullptr) {
        QStringList shown;
        for (const Record& row : rows.value())
            shown << row.value("zakazka").text().trimmed() +
                         (also ? '/' + row.value(also).text().trimmed() : QString());
        return shown;
    }
};
ON_BOTH_ENGINES(DeliveryRuns);

TEST_P(DeliveryRuns, TheListsOfferWhatTheRunsServe) {
    Rozvozy runs(context);
    if (!oapp.lsql) {
        // Nothing further can be checked on this engine, as no list is filled.
        EXPECT_THROW(runs.natiahnirozvozy(QDate(2026, 3, 2)), Error);
        return;
    }
    runs.natiahnirozvozy(QDate(2026, 3, 2));
    EXPECT_THAT(listed(runs.rozv_call, "id_rozvoz"), ElementsAre("1/R8", "1/R9"))
        << "one row for each document row";
    EXPECT_THAT(listed(runs.rozv_ukon, "rozvoz"), ElementsAre("4/L1"));
    // Orders 7 and 9 appear although their cost centre is X9, so the centre does not limit moves
    // between services. Order 9 has no return method and therefore shows a blank after the slash.
    EXPECT_THAT(listed(runs.rozv_prev, "rozvoz"), ElementsAre("7/L1", "9/"));
    ASSERT_TRUE(runs.rozv_part);
    ASSERT_EQ(runs.rozv_part->size(), 1);
    EXPECT_EQ(runs.rozv_part->front().value("partner").text().trimmed(), "P1");
    EXPECT_EQ(runs.rozv_call->front().cells().size(), 23) << "the columns of the list";
    // These two lists cannot be read here, yet the ones above are filled, so one failure does not
    // stop the others. The single notice below shows that it is not reported to the user either.
    EXPECT_FALSE(runs.rozvpolden) << "the tables of the runs are not this company's";
    EXPECT_FALSE(runs.rozv_obj) << "nor the web's requests; a failed list stays missing";
    EXPECT_THAT(dialogs.notices, ElementsAre("Kontrola dat..."));
}

}  // namespace
}  // namespace ravik
