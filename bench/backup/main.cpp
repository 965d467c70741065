// Backup and restore of a company of 200,000 orders, each against the engine or the tool that does
// the same work alone.

#include "backup/company_backup.h"
#include "demo_company.h"
#include "measure.h"
#include "platform/archive/cab.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "support/files.h"
#include "support/processes.h"

#include <cstdio>
#include <sqlite3.h>

using namespace ravik;

namespace {

// Owns one connection and turns its errors into exceptions. Statements from `prepare` belong to
// the caller, who has to finalize them before this object goes, since sqlite3_close refuses a
// connection with open statements.
class Sqlite {
public:
    Sqlite(const QString& path, int flags) {
        if (sqlite3_open_v2(path.toUtf8(), &handle_, flags, nullptr) != SQLITE_OK)
            throw Error("sqlite3 cannot open " + path);
    }
    ~Sqlite() { sqlite3_close(handle_); }

    void run(const QByteArray& statement) {
        if (sqlite3_exec(handle_, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    sqlite3_stmt* prepare(const QByteArray& statement) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(handle_, statement, -1, &prepared, nullptr) != SQLITE_OK)
            fail();
        return prepared;
    }
    // SQLite keeps only the message of the latest call on a connection, so this has to follow the
    // failed call directly.
    [[noreturn]] void fail() const { throw Error(sqlite3_errmsg(handle_)); }

private:
    sqlite3* handle_ = nullptr;
};

qint64 rows_of(const QString& database, const QString& table) {
    Sqlite source(database, SQLITE_OPEN_READONLY);
    sqlite3_stmt* count = source.prepare("SELECT COUNT(*) FROM " + table.toUtf8());
    // COUNT(*) without GROUP BY yields exactly one row, so one step is enough and an empty table
    // gives 0.
    sqlite3_step(count);
    const qint64 rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return rows;
}

/// What a restore does, as the engine alone does it: the rows of every table of `source`, one
/// prepared INSERT a row in one transaction, into empty tables with the same indexes in a new file
/// of `target`. Answers the rows written.
qint64 bare_insert(const QString& source_path, const QString& target_path) {
    // A file left by the round before would already hold the tables, and the CREATE statements
    // would fail.
    remove_file(target_path);
    Sqlite source(source_path, SQLITE_OPEN_READONLY);
    Sqlite target(target_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    QList<QByteArray> tables;
    // The comparison is 0 for a table and 1 for an index, so tables come first, as an index cannot
    // be created before its table. Automatic indexes have no SQL text and SQLite's own tables
    // cannot be created by hand, so both are left out.
    sqlite3_stmt* schema = source.prepare(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
        "'sqlite_%' ORDER BY type = 'index'");
    while (sqlite3_step(schema) == SQLITE_ROW) {
        // The indexes exist before the first row is written, so the inserts below pay for keeping
        // them up.
        target.run(reinterpret_cast<const char*>(sqlite3_column_text(schema, 2)));
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))) == "table")
            tables << reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
    }
    sqlite3_finalize(schema);

    qint64 written = 0;
    // Without an open transaction SQLite would commit after every INSERT, and the commits would
    // outweigh the writing.
    target.run("BEGIN");
    for (const QByteArray& table : tables) {
        sqlite3_stmt* read = source.prepare("SELECT * FROM \"" + table + '"');
        const int columns = sqlite3_column_count(read);
        // One mark for each column: three columns give "?,?,?". The INSERT can do without column
        // names because both tables come from the same CREATE text and SELECT * gives the columns
        // in that order.
        QByteArray marks = "?";
        for (int column = 1; column < columns; ++column)
            marks += ",?";
        sqlite3_stmt* insert =
            target.prepare("INSERT INTO \"" + table + "\" VALUES (" + marks + ")");
        while (sqlite3_step(read) == SQLITE_ROW) {
            // SQLite counts result columns from 0 but parameters from 1. Binding the value itself
            // keeps its type, NULL included, without a way through text.
            for (int column = 0; column < columns; ++column)
                sqlite3_bind_value(insert, column + 1, sqlite3_column_value(read, column));
            if (sqlite3_step(insert) != SQLITE_DONE)
                target.fail();
            // A statement that has been stepped must be reset before it takes new bindings.
            sqlite3_reset(insert);
            ++written;
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(read);
    }
    target.run("COMMIT");
    return written;
}

// Runs a program that has to end with status 0 and answers its standard output; otherwise the
// error carries the command and both outputs.
QString succeed(const QString& program, const QStringList& arguments) {
    const Outcome outcome = run(program, arguments);
    if (outcome.status != 0)
        throw Error(program + ' ' + arguments.join(' ') + ":\n" + outcome.out + outcome.err);
    return outcome.out;
}

}  // namespace

// First measures the whole process on an installation of its own, then the restore inside this
// process on a second company. The reports wait until both parts have passed their checks.
int main() {
    const TempFolder disk;

    // The packed backup as a shop runs it, the whole `ravik` process, against gzip of the very
    // bytes of the tables and memos of a plain backup, best of three rounds each.
    const TempFolder installation;
    const QString ravik = program_path("ravik");
    succeed(ravik, {"-C", installation.path(), "init", "--demo", "--orders", "200000"});
    succeed(ravik,
            {"-C", installation.path(), "--yes", "backup", "--company", "DEMO", disk / "plain"});
    QStringList tables;
    // Collected once the plain backup is written, as the list is taken from its folder.
    for (const QString& table : list_files(disk / "plain", "*.dbf"))
        tables << dbf_files(table);
    const Work gzip = [&] {
        if (run("sh", QStringList{"-c", "gzip -6 -c \"$@\" > \"$0\"", disk / "tables.gz"} + tables)
                .status != 0)
            throw Error("gzip failed");
    };
    int round = 0;
    // Each call raises `round` and so names a fresh folder: cab1, cab2 and so on. After the last
    // call `round` still names the newest backup, which is the one unpacked below.
    const auto packed_backup = [&] {
        return QStringList{"-C",
                           installation.path(),
                           "--yes",
                           "backup",
                           "--company",
                           "DEMO",
                           disk / QString("cab%1").arg(++round),
                           "--cab"};
    };
    const Work backup = [&] { succeed(ravik, packed_backup()); };
    const double backup_ratio = time_ratio(backup, gzip, 3);
    // The order of the redirections matters: stderr first goes to the captured output, and only
    // then is stdout thrown away. What remains is the figure of `time`, after anything the program
    // itself wrote to stderr.
    const QString measured = succeed(
        "sh", QStringList{"-c", "/usr/bin/time -f %M \"$@\" 2>&1 >/dev/null", "time", ravik} +
                  packed_backup());
    // The figure is on the last line, in kilobytes: 102400 becomes 100 MB.
    const double backup_memory = measured.trimmed().section('\n', -1).toDouble() / 1024;
    // The last one holds every order.
    unpack_cab(cab_archives(list_files(disk / QString("cab%1").arg(round), "*.cab")).at(0).at(0),
               disk / "unpacked");
    const qint64 orders =
        rows_of(installation / ("DEMO/" + QString(Database::file_name)), "zakazka");
    // The orders are counted in the source database and again in the unpacked table, so a loss on
    // the way shows.
    if (orders != 200'000 || DbfReader(disk / "unpacked/zakazka.dbf").row_count() != orders)
        throw Error("The backup has not every order.");

    DemoCompany company(200'000);
    Workstation& station = company.station;
    const Context& context = company.context;
    const auto require = [&](bool has_worked) { ravik::require(station.dialogs, has_worked); };
    const QString database = station.database.name() + '/' + Database::file_name;
    const qint64 lines = rows_of(database, "o_polozky");
    // Made once and outside the timing; every restore below reads this same backup.
    require(back_up_company(context, disk / "restored", Packing::Cab));

    // The restore against the engine alone writing the same rows into the same tables.
    station.oapp.cpristup = 9;  // Only an administrator restores.
    // The answer is set again in every round because the work runs several times. The counts that
    // prove the rows are back belong to the time taken.
    const Work restore = [&] {
        station.dialogs.answers = {Answer::Yes};
        require(restore_company(context, disk / "restored"));
        if (rows_of(database, "zakazka") != orders || rows_of(database, "o_polozky") != lines)
            throw Error("The restore has not written every row.");
    };
    const Work bare = [&] {
        // Every table is copied, not just these two, so the total may exceed their sum but must
        // not fall below it.
        if (bare_insert(database, disk / "bare.db") < orders + lines)
            throw Error("The bare statement has not written every row.");
    };
    const double restore_ratio = time_ratio(restore, bare, 2);
    // A further restore, run for its memory alone, apart from the timed rounds.
    const double restore_memory = peak_megabytes(restore);

    report("backup: ravik backup --cab, whole process / gzip -6 of its tables", backup_ratio, 1.5);
    report("backup: restore / bare INSERT of its rows", restore_ratio, 2);
    report("backup: memory of the backup", backup_memory, 200, "MB");
    report("backup: memory of the restore", restore_memory, 200, "MB");
}
