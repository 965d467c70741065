// The table reader, over a table and its memo file, with what it reads written back.

#include "harness.h"

#include "platform/core/decimal.h"
#include "platform/dbf/dbf.h"

namespace ravik::fuzz {
namespace {

using namespace types;

/// Between the table and its memo file in an input.
const QByteArray divider = "\n--memo--\n";

}  // namespace

std::vector<QByteArray> seeds() {
    const Fields fields = {{"meno", text(12)}, {"cena", number(9, 2)}, {"kusy", integer},
                           {"hotovo", logical}, {"datum", date},       {"kedy", date_time},
                           {"popis", memo},     {"foto", blob}};
    const Values row = {"Ľuboš Ťažký",      -1234.5_d,
                        -7,                 true,
                        QDate(2026, 12, 31), DateTime({2026, 3, 29}, {2, 30, 5}),
                        "Prvý\r\ndruhý ",    QByteArray("\0\x1A\xFF ", 4)};
    std::vector<QByteArray> made;
    for (int rows : {0, 1, 3}) {
        DbfWriter writer(scratch() + "/seed.dbf", fields);
        for (int n = 0; n < rows; ++n)
            writer.add(row, n == 1);
        writer.commit();
        made.push_back(read_scratch("seed.dbf") + divider + read_scratch("seed.fpt"));
    }
    return made;
}

void take(const QByteArray& input) {
    const qsizetype split = input.indexOf(divider);
    scratch_file("t.dbf", split < 0 ? input : input.left(split));
    if (split >= 0)
        scratch_file("t.fpt", input.mid(split + divider.size()));
    DbfReader reader(scratch() + "/t.dbf");
    std::vector<DbfRow> rows;
    for (int n = 0; n < 1000; ++n) {
        auto row = reader.next();
        if (!row)
            break;
        must(row->values.size() == reader.fields().size(), "a row has as many values as fields");
        rows.push_back(std::move(*row));
    }
    // What was read is written back and read again as it was, or refused as a bad value.
    try {
        DbfWriter writer(scratch() + "/back.dbf", reader.fields());
        for (const DbfRow& row : rows)
            writer.add(row.values, row.deleted);
        writer.commit();
    } catch (const BadValue&) {
        return;
    }
    DbfReader again(scratch() + "/back.dbf");
    for (const DbfRow& row : rows) {
        const auto read = again.next();
        must(read.has_value(), "a row written back is read back");
        must(read->deleted == row.deleted, "the deleted mark comes back");
    }
}

}  // namespace ravik::fuzz
