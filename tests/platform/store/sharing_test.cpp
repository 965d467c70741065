/*
 * Lets two connections to one store collide, mostly with the second one in a child process, and
 * checks which side is refused and what stays stored. A child that holds something calls ready()
 * after taking it and then sleeps, so the parent's checks start only once the lock exists, and
 * kill() ends the child without running a destructor.
 */
#include "platform/store/locks.h"
#include "store_test.h"
#include "support/processes.h"

namespace ravik {
namespace {

using namespace item;
using namespace std::chrono_literals;
using Sharing = StoreTest;
ON_BOTH_ENGINES(Sharing);

TEST_P(Sharing, AChangeByAnotherProcessIsAConflictUnlessOverwritten) {
    Cursor items(*database, table);
    items.set(name, "mine");
    ChildProcess other([&](auto&) {
        place.connect()->update(table, {{name, "theirs"}, {price, 7}}, code == "B");
    });
    ASSERT_TRUE(other.succeeded());

    EXPECT_THAT(error_of<Conflict>([&] { items.commit(); }), Mentions("item"));
    // The refused commit keeps the buffered edit, so the Overwrite below still has "mine" to
    // write. Price 7 survives it, as only the changed name goes into the record.
    EXPECT_EQ(items.get(name), "mine");
    items.commit(OnConflict::Overwrite);
    EXPECT_TRUE(database->exists(table, name == "mine" && price == 7));

    database->update(table, {{price, 8}}, code == "B");
    items.set(name, "no conflict");
    items.commit();

    items.set(name, "too late");
    // Overwrite needs a record to write to: with the rows erased, even it ends in a Conflict.
    place.connect()->erase(table);
    EXPECT_THROW(items.commit(OnConflict::Overwrite), Conflict);
}

TEST_P(Sharing, ARecordLockEndsWithItsProcess) {
    ChildProcess holder([&](auto& ready) {
        Cursor theirs(*place.connect(), table, {.buffering = Buffering::PessimisticRow});
        theirs.set(name, "theirs");
        ready();
        ChildProcess::sleep_for_ever();
    });
    ASSERT_TRUE(holder.wait_until_ready());

    Cursor items(*database, table);
    EXPECT_FALSE(items.lock());
    items.set(name, "mine");
    EXPECT_THROW(items.commit(), InUse);
    EXPECT_THROW(Cursor(*database, table, {.exclusive = true}), InUse);
    EXPECT_THROW(database->pack(table), InUse);
    // One record is held, not the table: the child edits B, the first in stored order, while
    // last() moves to C.
    Cursor neighbour(*database, table);
    EXPECT_TRUE(neighbour.last() && neighbour.lock());

    holder.kill();
    EXPECT_TRUE(items.lock());
    items.commit();
}

TEST_P(Sharing, AKilledProcessLeavesNeitherItsExclusiveUseNorHalfItsWork) {
    database->create_table({"other", {code}});
    ChildProcess holder([&](auto& ready) {
        const auto theirs = place.connect();
        const NamedLock step(*theirs, "step");
        const Cursor alone(*theirs, table, {.exclusive = true});
        const Transaction unfinished(*theirs);
        theirs->erase(table);
        ready();
        ChildProcess::sleep_for_ever();
    });
    ASSERT_TRUE(holder.wait_until_ready());

    EXPECT_THAT(error_of<InUse>([&] { Cursor(*database, table); }), Mentions("item"));
    EXPECT_NO_THROW(Cursor(*database, "other"));
    EXPECT_THROW(NamedLock(*database, "step", 10ms), InUse);
    database->set_patience(50ms);
    EXPECT_THROW(database->erase(table), InUse);

    holder.kill();
    EXPECT_NO_THROW(NamedLock(*database, "step", 10ms));
    // The erase was never committed, so the four rows are there again once its process is dead.
    EXPECT_EQ(stored_codes(), "BADC");
}

TEST_P(Sharing, ASnapshotKeepsItsMomentAndHoldsNobodyUp) {
    const auto frozen = database->snapshot();
    database->erase(table, code == "A");
    Cursor items(*frozen, table);
    EXPECT_EQ(codes(items), "BADC");
}

}  // namespace
}  // namespace ravik
