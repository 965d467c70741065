#include "data/data.h"
#include "frame/opendbf.h"
#include "schema/frame_tables.h"
#include "schema/order_lines.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class Packing : public CompanyTest {
protected:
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

}  // namespace
}  // namespace ravik
