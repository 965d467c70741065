/*
 * Writes a set of variables and arrays to a file and reads it back, expecting equality in type as
 * well as value. Damaged content must raise an error that names the file, while a missing file
 * counts as empty only for read_variables_if_any.
 */
#include "platform/os/saved_variables.h"

#include "support/files.h"
#include "support/testing.h"

namespace ravik {
namespace {

TEST(SavedVariables, EveryValueComesBackExactly) {
    // Chosen to be easily lost: a text that looks like a date, a decimal with more digits than a
    // double holds, empty dates, and 2:30 on a night when Central European clocks skip that hour.
    // The byte array needs its explicit length, as the zero byte would otherwise end it.
    const Values values = {{},
                           " Ľad \"\r\n",
                           "2026-12-31",
                           true,
                           -999'999'999'999'999,
                           *Decimal::parse(u"123456789012345678.000000000001"),
                           QDate(2026, 12, 31),
                           QDate(),
                           DateTime({2026, 3, 29}, {2, 30, 5, 40}),
                           DateTime(),
                           QByteArray("\0\xFF", 2)};
    // Includes a row without values and an array without rows, which must not disappear.
    SavedVariables saved{.arrays = {{"firmy", {values, {}}}, {"nikto", {}}}};
    for (size_t index = 0; index < values.size(); ++index)
        saved.values.set(QString("V%1").arg(index), values[index]);
    const TempFolder folder;
    write_variables(folder / "a.mem", saved);

    const SavedVariables read = read_variables(folder / "A.MEM");
    EXPECT_EQ(read.arrays["firmy"].at(0), values);
    EXPECT_TRUE(read == saved);
}

TEST(SavedVariables, ADamagedFileIsNeverTakenForAnEmptyOne) {
    const TempFolder folder;
    EXPECT_TRUE(read_variables_if_any(folder / "a.mem") == SavedVariables());
    EXPECT_THROW(read_variables(folder / "a.mem"), FileError);
    // In turn: nothing, the wrong outer type, a cut end, a thirteenth month, a number out of
    // range, and an array row that is not a row.
    for (const char* content :
         {"", "[]", R"({"values": {"a": 1)", R"({"values": {"a": {"date": "2026-13-01"}}})",
          R"({"values": {"a": 1e99}})", R"({"values": {}, "arrays": {"a": [1]}})"}) {
        const QString path = folder.write("a.mem", content);
        EXPECT_THAT(error_of<Damaged>([&] { read_variables_if_any(path); }), Mentions("a.mem"));
    }
}

}  // namespace
}  // namespace ravik
