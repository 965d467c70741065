// The store against bare SQLite, on a table of 200,000 rows and 90 columns.

#include "measure.h"
#include "platform/store/cursor.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"
#include "support/files.h"

#include <sqlite3.h>

using namespace ravik;

namespace {

// Times the store's Cursor against a bare sqlite3 statement on the same database file. Two
// temporary folders are filled first, through an Inserter within one transaction, with tables that
// differ only in their number of rows. Seeks and scans are compared with Bare on the large one,
// opening is compared between the two sizes, and a full scan is measured for memory.
constexpr int many_rows = 200'000;
constexpr int few_rows = 2'000;
constexpr int seeks = 5'000;

constexpr Column<QString> code{"code", types::text(10)};
constexpr Column<Decimal> price{"price", types::number(10, 2)};
constexpr Column<QDate> day{"day", types::date};

// Scatters the codes while keeping them unique, as the primary key needs: 7919 shares no factor
// with 200,000 or 2,000, so numbers 0 to rows - 1 give every remainder once. With 200,000 rows, 1
// gives Z00007919 and 26 gives Z00005894. A lookup must pass the same rows as the filling did.
QString code_of(qint64 number, int rows) {
    return QString::asprintf("Z%08lld", number * 7919 % rows);
}

void fill(const TempFolder& folder, int rows) {
    const std::pair<FieldType, Value> fillers[] = {{types::text(30), "Nejde zapnúť"},
                                                   {types::text(10), ""},
                                                   {types::number(10, 2), 12.5_d},
                                                   {types::logical, true},
                                                   {types::text(2), "AB"},
                                                   {types::date, QDate(2026, 1, 1)}};
    Table wide{"wide", {code, price, day}, {{"code", "code", TagKind::Primary}}};
    Values row{"", 19.9_d, QDate(2026, 3, 10)};
    // Fields and values grow in step, so row[i] belongs to field i. At size 3 the filler is 3 % 6
    // = 3, a logical column named c3; the last one is c89.
    while (row.size() < 90) {
        const auto& [type, value] = fillers[row.size() % std::size(fillers)];
        wide.fields.push_back({QString("c%1").arg(row.size()), type});
        row.push_back(value);
    }
    const auto database = Database::open_local(folder.path());
    Transaction filling(*database);
    database->create_table(wide);
    Inserter inserter(*database, "wide", names_of(wide.fields));
    for (int number = 0; number < rows; ++number) {
        // Only the code differs from row to row.
        row[0] = code_of(number, rows);
        inserter.add(row);
    }
    inserter.finish();
    filling.commit();
}

/// A prepared statement whose rows are read as C values, with nothing of ours in between.
class Bare {
public:
    Bare(const TempFolder& folder, const char* select) {
        sqlite3_open_v2(qPrintable(folder / Database::file_name), &handle_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_prepare_v2(handle_, select, -1, &statement_, nullptr);
    }
    ~Bare() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(statement_);
        sqlite3_close(handle_);
    }

    void run(const QByteArray& key = {}) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must live until
        // the stepping ends; a temporary argument does, as it lasts until run() returns. A
        // statement with a parameter needs a key on every run, since the reset below keeps the old
        // binding.
        if (!key.isEmpty())
            sqlite3_bind_text(statement_, 1, key.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement_); ++column) {
                // Each value is fetched so that reading it is part of the measured time; whatever
                // is not text, NULL included, is read as a double.
                if (sqlite3_column_type(statement_, column) == SQLITE_TEXT)
                    sqlite3_column_text(statement_, column);
                else
                    sqlite3_column_double(statement_, column);
            }
        }
        sqlite3_reset(statement_);
    }

private:
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// Needs the large folder: the keys are made for 200,000 rows, and Z00007919, the second one, does
// not exist among 2,000.
double seek_ratio(const TempFolder& folder) {
    Cursor rows(*Database::open_local(folder.path()), "wide");
    rows.set_order("code");
    Bare bare(folder, "SELECT * FROM wide WHERE code = ?");
    return time_ratio(
        [&] {
            for (int number = 0; number < seeks; ++number) {
                if (!rows.seek({code_of(number, many_rows)}))
                    throw Error("A key is missing.");
            }
        },
        [&] {
            for (int number = 0; number < seeks; ++number)
                bare.run(code_of(number, many_rows).toUtf8());
        });
}

double scan_ratio(const TempFolder& folder) {
    Cursor rows(*Database::open_local(folder.path()), "wide");
    // The same three columns as in the bare SELECT, so that both sides read the same data.
    rows.narrow({"code", "price", "day"});
    Bare bare(folder, "SELECT code, price, day FROM wide");
    return time_ratio(
        [&] {
            for (const Cursor& row : rows)
                std::ignore = std::tuple(row.get(code), row.get(price), row.get(day));
        },
        [&] { bare.run(); });
}

// Opens the database anew for each order, so opening is part of the time. Both tables hold more
// than 50 rows, so the same number is read from either, and a ratio near 1 means that the cost
// does not grow with the table.
void open_and_read_a_screen(const TempFolder& folder) {
    for (const char* order : {"", "code"}) {
        Cursor rows(*Database::open_local(folder.path()), "wide");
        rows.set_order(order);
        for (int row = 0; row < 50; ++row, rows.next())
            rows.values();
    }
}

void scan_everything(const TempFolder& folder) {
    Cursor rows(*Database::open_local(folder.path()), "wide");
    rows.set_order("code");
    // Each row's 90 values are dropped before the next is read, so the loop itself gathers
    // nothing.
    for (const Cursor& row : rows)
        row.values();
}

}  // namespace

int main() {
    const TempFolder large;
    const TempFolder small;
    fill(large, many_rows);
    fill(small, few_rows);

    report("store: seek by key / bare statement", seek_ratio(large), 3);
    report("store: scan of three columns / bare statement", scan_ratio(large), 3);
    report("store: open and first 50 rows, 200,000 / 2,000",
           time_ratio([&] { open_and_read_a_screen(large); },
                      [&] { open_and_read_a_screen(small); }, 25),
           1.5);
    report("store: memory of a full scan", peak_megabytes([&] { scan_everything(large); }), 100,
           "MB");
}
