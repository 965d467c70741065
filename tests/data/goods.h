/*
 * Sets up the tables that the record tests share and gives them typed columns to name cells by.
 * The fixture builds a company with a master table, its history table, a detail table tied to the
 * master by a referential tag, and one numbering template. Its helpers write and read the database
 * directly, past cursors and Data, so they show what is really stored.
 */
#pragma once

#include "data/record_form.h"
#include "schema/records.h"
#include "schema/table_lists.h"
#include "support/frame/company_test.h"

namespace ravik {

namespace tovar {
using namespace types;
inline constexpr Column<QString> doklad{"doklad", text(10)};
inline constexpr Column<QString> ine{"ine", text(14)};
inline constexpr Column<QString> stav{"stav", text(1)};
inline constexpr Column<Decimal> cena{"cena", number(10, 2)};
inline constexpr Column<QDate> termin{"termin", date};
inline constexpr Column<bool> blok{"blok", logical};
inline constexpr Column<QString> popis{"popis", memo};
}  // namespace tovar

/// A company with a numbered table `tovar`, its history, and the lines `riadky` that refer to it.
/// The series is F0001, F0002 ...
class GoodsTest : public CompanyTest {
protected:
    GoodsTest() {
        using namespace tovar;
        database.create_table({"tovar",
                               with_stamps({doklad, ine, stav, cena, termin, blok, popis}),
                               {{"doklad", "doklad", TagKind::Primary}}});
        database.create_table(history_table("tovar_hist", {}).structure);
        // Created after tovar, which its tag names as parent. Of the stamp columns it has just
        // uzivatel, so a save also meets a table without creation stamps.
        database.create_table({"riadky",
                               {doklad, cena, stamps::uzivatel},
                               {{.name = "doklad",
                                 .key = "doklad",
                                 .parent_table = "tovar",
                                 .parent_tag = "doklad"}}});
        // dokpred and dokpocnul shape the number: the prefix F and a counter of four digits, so 1
        // becomes F0001.
        database.insert(dabacis::table, {{dabacis::alias, "TOVAR"},
                                         {dabacis::dokautcis, true},
                                         {dabacis::dokpred, "F"},
                                         {dabacis::dokpocnul, 4}});
    }

    void store_numbers(const QStringList& numbers) {
        for (const QString& number : numbers)
            database.insert("tovar", {{tovar::doklad, number}, {tovar::stav, "P"}});
    }
    void set_template(const Record& values) {
        database.update(dabacis::table, values, dabacis::alias == "TOVAR");
    }
    // The alias needs a row in dabacis; the constructor adds one for TOVAR.
    QString last_number(const QString& alias = "TOVAR") {
        return database.select_first(dabacis::table, dabacis::alias == alias)
            ->get(dabacis::dokpdoklad);
    }
    /// One stored column, in the stored order.
    QStringList stored(const QString& table, const ColumnInfo& column) {
        QStringList texts;
        for (const Record& row : database_of(context, table).select(table))
            texts << row.value(column).text();
        return texts;
    }
    bool on_server() const { return GetParam() == Engine::Server; }
};

}  // namespace ravik
