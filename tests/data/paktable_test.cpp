/*
 * Packs tables from which rows were deleted and counts what physically remains. Each case starts
 * with o_polozky open in the workspace and one of its three rows marked deleted. Data then packs a
 * single table, packs a list or removes journal rows without a document; a table it cannot pack
 * for the moment waits by name in the paktable queue.
 */
#include "data/data.h"
#include "frame/opendbf.h"
#include "schema/books.h"
#include "schema/frame_tables.h"
#include "schema/order_lines.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class Packing : public CompanyTest {
protected:
    // The cursor stays open after the constructor, so packing meets a table that its own workspace
    // is using.
    Packing() {
        for (const char* line : {"1", "2", "3"})
            database.insert(o_polozky::table,
                            {{o_polozky::id_obj, "26000001"}, {o_polozky::druh, line}});
        Cursor& lines = opendbf(context, o_polozky::table);
        lines.find(o_polozky::druh == "2");
        lines.remove();
        lines.commit();
    }
    /// Every row, with those marked deleted.
    qint64 stored_rows() {
        // A second alias leaves the position and the deleted setting of the first cursor alone. It
        // is closed again before returning, so the count does not keep the table in use; the
        // reference is dead from then on.
        Cursor& all = opendbf(context, o_polozky::table, {.alias = "vsetky"});
        all.show_deleted(true);
        qint64 count = 0;
        for (auto row = all.begin(); row != std::default_sentinel; ++row)
            ++count;
        context.workspace.close("vsetky");
        return count;
    }
    QStringList queue() {
        QStringList names;
        for (const Record& row : database_of(context, paktable::table).select(paktable::table))
            names << row.get(paktable::daba).trimmed();
        return names;
    }

    Data data{context};
};
ON_BOTH_ENGINES(Packing);

TEST_P(Packing, ATableInUseWaitsInTheQueueUntilAPackingOfItSucceeds) {
    ASSERT_EQ(stored_rows(), 3);
    {
        Workstation other(installation(), "jana");
        opendbf(other.context, o_polozky::table);
        // Both spellings, with a trailing space and in capitals, have to end up as the same queue
        // entry.
        data.paktable("O_POLOZKY ");
        data.paktable("o_polozky");
        EXPECT_EQ(stored_rows(), 3);
        EXPECT_THAT(queue(), ElementsAre("o_polozky")) << "queued once";
    }
    EXPECT_TRUE(workspace.is_open(o_polozky::table)) << "what was open is opened again";
    data.paktable("o_polozky");
    EXPECT_EQ(stored_rows(), 2);
    EXPECT_THAT(queue(), IsEmpty());
    EXPECT_TRUE(workspace.is_open(o_polozky::table));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(Packing, AListIsPackedInItsOrderWithItsProgress) {
    data.czoznampakdbf = "o_polozky";
    data.pakuj();
    EXPECT_EQ(stored_rows(), 2);
    ASSERT_FALSE(progress.states.empty());
    // Other states may be reported along the way; one that names the table as 1 of 1 is enough.
    EXPECT_TRUE(std::ranges::any_of(progress.states, [](const Progress::State& state) {
        return state.text == "O_polozky" && state.position == 1 && state.total == 1;
    }));
}

// D1 has a document in both registers and D2 has none, so the D2 rows are the ones to go. The
// assets lose one row, from h_dennik; the stock clean-up loses two, one from the journal and one
// from s_dph. The file engine removes nothing and returns no count.
TEST_P(Packing, OnAServerTheStockJournalAndVatLoseTheRowsWhoseDocumentIsGone) {
    for (const char* table : {"s_doklady", "s_dph", "h_doklady", "h_dennik"})
        database.create_table({table, {pdennik::pdoklad, pdennik::primkey}});
    for (const char* table : {"s_doklady", "h_doklady"})
        database.insert(table, {{pdennik::pdoklad, "D1"}});
    for (const char* table : {pdennik::stock_table, "s_dph", "h_dennik"})
        for (const char* document : {"D1", "D2"})
            database.insert(
                table, {{pdennik::pdoklad, document}, {pdennik::primkey, qint64(document[1])}});
    auto documents = [&](const char* table) {
        QStringList ids;
        for (const Record& row : database.select(table, {}, "id_riadok"))
            ids << row.get(pdennik::pdoklad).trimmed();
        return ids;
    };
    const bool server = GetParam() == Engine::Server;
    const auto removing = [&](qint64 rows) { return server ? std::optional(rows) : std::nullopt; };
    EXPECT_EQ(data.pakreltables("H_DOKLADY"), removing(1));
    const QStringList both{"D1", "D2"}, kept{"D1"};
    EXPECT_EQ(documents("h_dennik"), server ? kept : both);
    EXPECT_EQ(documents("s_dph"), both) << "the assets' clean-up touches no VAT table";
    EXPECT_EQ(data.pakreltables("S_DOKLADY"), removing(2));
    EXPECT_EQ(documents(pdennik::stock_table), server ? kept : both);
    EXPECT_EQ(documents("s_dph"), server ? kept : both);
    EXPECT_EQ(data.pakreltables("DOKLADY"), std::nullopt) << "nothing done is no count";
    // With one of its tables missing the stock clean-up fails as a whole: it gives no count, shows
    // no dialog and leaves the journal as it was.
    database.drop_table("s_dph");
    EXPECT_EQ(data.pakreltables("S_DOKLADY"), std::nullopt) << "nor is a failure";
    EXPECT_EQ(documents(pdennik::stock_table), server ? kept : both);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik
