// The file side of a backup and a restore: a table of 200,000 rows and 90 columns, written as DBF,
// packed, unpacked and read.

#include "measure.h"
#include "platform/archive/cab.h"
#include "platform/dbf/dbf.h"
#include "support/files.h"
#include "support/processes.h"

#include <QCoreApplication>

namespace ravik {
namespace {

// Both the writing loop and the check after reading back use this number, so changing it keeps the
// two in step.
constexpr int row_count = 200'000;

void write_table(const QString& path) {
    using namespace types;
    Fields fields;
    // Fifteen groups of six give the 90 columns, and the size before each push numbers them from
    // udaj0 to udaj89. Only the first two groups end in a memo.
    for (int group = 0; group < 15; ++group) {
        for (const FieldType type :
             {text(30), text(10), number(10, 2), date, logical, group < 2 ? memo : text(20)})
            fields.push_back({QString("udaj%1").arg(fields.size()), type});
    }
    DbfWriter writer(path, fields);
    Values row;
    for (int number = 0; number < row_count; ++number) {
        // The multiplier scatters the customer numbers: row 13 gets 102,947 % 100,003 = 2,944. A
        // date lasts for 100 rows.
        const Values filled = {QString("Zákazník č. %1").arg(number * 7919LL % 100'003),
                               QString::number(number),
                               Decimal::scaled(number * 31 % 50'000, 2),
                               QDate(2020, 1, 1).addDays(number / 100),
                               number % 3 == 0,
                               "Nejde zapnúť, vymenený zdroj."};
        row = Values(fields.size());
        // One group in three is filled, at places 0, 18, 36, 54 and 72; the others keep the empty
        // values of the new row.
        for (size_t place = 0; place < row.size(); place += 3 * filled.size())
            std::ranges::copy(filled, row.begin() + place);
        writer.add(row);
    }
    writer.commit();
}

void measure() {
    const TempFolder tables, packed, unpacked;
    const Work write = [&] { write_table(tables / "t.dbf"); };
    const Work pack = [&] { pack_cab(packed / "z.cab", entries_in(tables.path())); };
    // Needs the archive that `pack` leaves behind. Counting the rows makes a short or damaged
    // table fail instead of looking fast.
    const Work restore = [&] {
        unpack_cab(packed / "z.cab", unpacked.path(), {}, {}, AtomicFile::Durability::Scratch);
        qint64 rows = 0;
        for (DbfReader reader(unpacked / "t.dbf"); reader.next();)
            ++rows;
        if (rows != row_count)
            throw Error("Not every row was read back.");
    };
    const Work gzip = [&] {
        // The shell takes the first argument after the script as $0, here the output, and the rest
        // as $@, the files to compress.
        run("sh", QStringList{"-c", "gzip -6 -c \"$@\" > \"$0\"", packed / "z.gz"} +
                      dbf_files(tables / "t.dbf"));
    };
    // The same bytes back out of gzip into a file, as the unpacking writes its files.
    const Work gunzip = [&] {
        run("sh", {"-c", "gzip -d -c \"$0\" > \"$1\"", packed / "z.gz", unpacked / "z"});
    };
    // This run also leaves the table and the archive on disk for the ratios below. Their order
    // matters too: `gunzip` reads the z.gz written by `gzip` in the comparisons before it.
    report("memory to write, pack, unpack and read", peak_megabytes([&] {
               write();
               pack();
               restore();
           }),
           100, "MB");
    report("writing a DBF table against gzip", time_ratio(write, gzip, 2), 1);
    report("packing it as CAB against gzip", time_ratio(pack, gzip, 2), 1.5);
    report("unpacking and reading it against gzip -d", time_ratio(restore, gunzip, 3), 1.5);
}

}  // namespace
}  // namespace ravik

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    ravik::measure();
}
