/*
 * Supplies the item table and a fixture that creates it for the engine under test, so that each
 * test starts from the same four rows. Tests work through `database`, while stored_codes() reads
 * through a second connection and so shows what has really reached the store.
 */
#pragma once

#include "platform/store/workspace.h"
#include "support/store/engines.h"

namespace ravik {

namespace item {
using namespace types;
inline constexpr auto table = "item";
inline constexpr Column<QString> code{"code", text(6)};
inline constexpr Column<QString> name{"name", text(12)};
inline constexpr Column<Decimal> price{"price", number(8, 2)};
inline constexpr Column<QDate> sold{"sold", date};

inline Table structure() {
    return {table,
            {code, name, price, sold},
            {{"code", "code", TagKind::Primary}, {"name", "UPPER(name)"}, {"sold", "sold"}}};
}
}  // namespace item

/// A database with four items, stored in the order B, A, D, C.
class StoreTest : public testing::TestWithParam<Engine> {
protected:
    StoreTest() {
        using namespace item;
        database->create_table(structure());
        // A and D have names that differ only in the case of their first letter and share the
        // price 4; A and C have no sold date.
        for (const Record& row : Records{
                 {{code, "B"}, {name, "chleba"}, {price, 1.5_d}, {sold, QDate(2026, 2, 1)}},
                 {{code, "A"}, {name, "Čaj"}, {price, 4}},
                 {{code, "D"}, {name, "čaj"}, {price, 4}, {sold, QDate(2025, 7, 9)}},
                 {{code, "C"}, {name, "Hrach"}, {price, 0.99_d}},
             })
            database->insert(table, row);
    }

    /// The codes of a walk, such as "BADC".
    static QString codes(Cursor& cursor) {
        QString all;
        for (const Cursor& row : cursor)
            all += row.get(item::code);
        return all;
    }
    /// What another workstation sees.
    QString stored_codes() const {
        Cursor cursor(*place.connect(), item::table);
        return codes(cursor);
    }

    // Declared in this order because database is opened from place, and workspace is built on
    // database.
    TestDatabase place{GetParam()};
    std::shared_ptr<Database> database = place.connect();
    Scope no_names;
    Workspace workspace{*database, no_names};
};

}  // namespace ravik
