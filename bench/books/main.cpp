// Posting internal documents must cost little more than writing their rows by hand, and the
// statements of a year little more than the query that sums its journal.

#include "data/data.h"
#include "measure.h"
#include "print/vyp_vykazy.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "support/frame/company_test.h"

#include <QCoreApplication>
#include <sqlite3.h>

using namespace ravik;

namespace {

constexpr int documents = 10'000;
constexpr int rows_each = 5;

// Holds the same postings for two ways of writing them, `post` and `insert_bare`, which take turns
// on the same tables. The installation is the first base and so is ready when the workstation is
// constructed from it.
class Company : TestInstallation, public Workstation {
public:
    Company() : TestInstallation(Engine::Local), Workstation(installation()) {
        Cursor& postings = workspace.create(database.structure(predpis::table));
        // Gives 50,000 postings, written once and outside any timing. The amount depends on row
        // and document: row 2 of document 10 has 20 + 3 = 23. `insert_bare` repeats this formula,
        // so a change here has to be made there too.
        for (int document = 1; document <= documents; ++document)
            for (int row = 1; row <= rows_each; ++row)
                postings.append({{predpis::pdoklad, QString("D%1").arg(document)},
                                 {predpis::pr_vyd, "P"},
                                 {predpis::suma, Decimal(row * 10 + document % 7)},
                                 {predpis::ucet, "132"},
                                 {predpis::suv_ucet, "321"},
                                 {predpis::nazov, "Príjem materiálu"},
                                 {predpis::stredisko, "S1"}});
        file_ = database.name() + '/' + Database::file_name;
    }

    double post() {
        // Clearing the tables and constructing `data` stay outside the clock; only the posting
        // itself is timed.
        empty();
        Data data(context);
        return seconds([&] { require(dialogs, data.vytvordenine()); });
    }

    /// The same rows through SQLite's own interface, in one transaction.
    double insert_bare() {
        // Removes what the last `post` wrote; the count at the end would otherwise include its
        // lines.
        empty();
        sqlite3* bare = nullptr;
        sqlite3_open(file_.toUtf8(), &bare);
        sqlite3_stmt* line = nullptr;
        sqlite3_stmt* entry = nullptr;
        // Both statements are prepared before the clock starts and used again for every row.
        sqlite3_prepare_v2(bare,
                           "INSERT INTO pdennik (ucet, suv_ucet, ma_dat, dal, nazov, stredisko, "
                           "primkey, pdoklad) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &line, nullptr);
        sqlite3_prepare_v2(bare, "INSERT INTO doklady (pdoklad, typobratu) VALUES (?, 'IDIM')", -1,
                           &entry, nullptr);
        const double taken = seconds([&] {
            // IMMEDIATE takes the write lock at the start instead of at the first insert.
            sqlite3_exec(bare, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Raised by 1000 before each line, so the first key written is 1,002,000 and no two
            // lines share one.
            qint64 key = 1'001'000;
            for (int document = 1; document <= documents; ++document) {
                const QByteArray id = QByteArray("D") + QByteArray::number(document);
                // SQLite has to copy this text, since `id` lasts only for one turn of the loop
                // while the binding stays with the statement. The literals below live as long as
                // the program and are bound without a copy.
                sqlite3_bind_text(entry, 1, id, -1, SQLITE_TRANSIENT);
                sqlite3_step(entry);
                sqlite3_reset(entry);
                for (int row = 1; row <= rows_each; ++row)
                    for (int side = 0; side < 2; ++side) {
                        // Every posting becomes two lines with the accounts exchanged. For an
                        // amount of 23, side 0 writes account 132 with 23 in ma_dat and 0 in dal,
                        // and side 1 writes account 321 with 0 and 23.
                        const double amount = row * 10 + document % 7;
                        sqlite3_bind_text(line, 1, side ? "321" : "132", -1, SQLITE_STATIC);
                        sqlite3_bind_text(line, 2, side ? "132" : "321", -1, SQLITE_STATIC);
                        sqlite3_bind_double(line, 3, side ? 0 : amount);
                        sqlite3_bind_double(line, 4, side ? amount : 0);
                        sqlite3_bind_text(line, 5, "Príjem materiálu", -1, SQLITE_STATIC);
                        sqlite3_bind_text(line, 6, "S1", -1, SQLITE_STATIC);
                        sqlite3_bind_int64(line, 7, key += 1000);
                        sqlite3_bind_text(line, 8, id, -1, SQLITE_TRANSIENT);
                        sqlite3_step(line);
                        sqlite3_reset(line);
                    }
            }
            sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr);
        });
        // The statements go before the connection, which would otherwise refuse to close.
        sqlite3_finalize(line);
        sqlite3_finalize(entry);
        sqlite3_close(bare);
        // The steps above do not look at their results, so this count is what shows a lost line: 2
        // * 10,000 * 5 = 100,000 are expected.
        if (database.count(pdennik::table) != 2 * documents * rows_each)
            throw Error("the bare inserts failed");
        return taken;
    }

private:
    // Clears both tables that the two measurements fill, so each starts from the same state.
    void empty() {
        database.clear(pdennik::table);
        database.clear(doklady::table);
    }

    QString file_;
};

/// A year's journal of 200,000 lines: 20,000 documents of 5 postings, over the accounts of the
/// sample layouts and three cost centres, with a tenth of the documents opening balances.
class Journal : TestInstallation, public Workstation {
public:
    Journal() : TestInstallation(Engine::Local), Workstation(installation()) {
        // The period is the whole of 2025, and the documents below are dated within it.
        settings.set(zac_ob, QDate(2025, 1, 1));
        settings.set(kon_ob, QDate(2025, 12, 31));
        file_ = database.name() + '/' + Database::file_name;
        const char* accounts[] = {"022", "082", "112", "211", "221", "311", "321", "331",
                                  "341", "343", "411", "428", "501", "502", "504", "511",
                                  "521", "551", "568", "591", "601", "602", "604", "641",
                                  "662", "682", "701", "702", "061", "013"};
        // The accounts are picked by a remainder of this count, 30 at present, so the list can
        // grow without other changes.
        const int count = std::size(accounts);
        sqlite3* bare = nullptr;
        sqlite3_open(file_.toUtf8(), &bare);
        sqlite3_exec(bare, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* line = nullptr;
        sqlite3_stmt* entry = nullptr;
        sqlite3_prepare_v2(bare,
                           "INSERT INTO pdennik (ucet, ma_dat, dal, stredisko, primkey, pdoklad) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &line, nullptr);
        sqlite3_prepare_v2(bare, "INSERT INTO doklady (pdoklad, zakltyp, datum) VALUES (?, ?, ?)",
                           -1, &entry, nullptr);
        qint64 key = 1000;
        for (int document = 1; document <= documents; ++document) {
            const QByteArray id = QByteArray("J") + QByteArray::number(document);
            // Documents 10, 20, 30 and so on, 2,000 of them, are marked with P.
            const bool opening = document % 10 == 0;
            // The remainder runs from 0 to 364, so the dates go from 1 January to 31 December 2025
            // and stay inside the period set above.
            const QByteArray date =
                QDate(2025, 1, 1).addDays(document % 365).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(entry, 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(entry, 2, opening ? "P" : "", -1, SQLITE_STATIC);
            sqlite3_bind_text(entry, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_step(entry);
            sqlite3_reset(entry);
            for (int posting = 0; posting < postings_each; ++posting) {
                // The remainder is taken in whole numbers and divided last, which leaves two
                // decimals and keeps amounts below 1,000. Document 20, posting 3 gives 740 + 303 =
                // 1,043, so 10.43.
                const double amount = (document * 37 + posting * 101) % 100'000 / 100.0;
                for (int side = 0; side < 2; ++side) {
                    // For document 20, posting 3, side 0 takes place 41 % 30 = 11, account 428,
                    // and side 1 place 52 % 30 = 22, account 604. The distance of 11 keeps the two
                    // sides of a posting on different accounts.
                    const char* account = accounts[(document + posting * 7 + side * 11) % count];
                    sqlite3_bind_text(line, 1, account, -1, SQLITE_STATIC);
                    sqlite3_bind_double(line, 2, side ? 0 : amount);
                    sqlite3_bind_double(line, 3, side ? amount : 0);
                    // The sides also fall to neighbouring centres: document 20 uses S3 for side 0
                    // and S1 for side 1.
                    sqlite3_bind_text(line, 4, centres[(document + side) % 3], -1, SQLITE_STATIC);
                    sqlite3_bind_int64(line, 5, ++key);
                    sqlite3_bind_text(line, 6, id, -1, SQLITE_TRANSIENT);
                    sqlite3_step(line);
                    sqlite3_reset(line);
                }
            }
        }
        sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(line);
        sqlite3_finalize(entry);
        sqlite3_close(bare);
        // Expects 2 * 20,000 * 5 = 200,000 lines, as the single steps are not checked.
        if (database.count(pdennik::table) != 2 * documents * postings_each)
            throw Error("the journal was not written");
    }

    void statements() {
        // Constructed anew for each run, so its construction is part of the time that is compared
        // with `sum_bare`.
        VypVykazy vykazy(context, QString("N"));
        require(dialogs, vykazy.vyp_komplet());
    }

    /// The journal summed by account and cost centre, joined with its documents.
    void sum_bare() const {
        // Opens and closes its own connection in each run, so that cost is in the figure as well.
        sqlite3* bare = nullptr;
        sqlite3_open(file_.toUtf8(), &bare);
        sqlite3_stmt* sums = nullptr;
        sqlite3_prepare_v2(bare,
                           "SELECT l.ucet, l.stredisko, ROUND(SUM(l.ma_dat), 2), "
                           "ROUND(SUM(l.dal), 2) FROM pdennik l JOIN doklady d "
                           "ON d.pdoklad = l.pdoklad GROUP BY l.ucet, l.stredisko",
                           -1, &sums, nullptr);
        int rows = 0;
        // SQLite works out the result as it is stepped, so all rows have to be fetched for the
        // whole query to be timed. There are at most 90, for 30 accounts and three centres.
        while (sqlite3_step(sums) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(sums);
        sqlite3_close(bare);
        if (rows == 0)
            throw Error("the bare sums found nothing");
    }

private:
    // Inside this class the name hides the constant of 10,000 that `Company` uses.
    static constexpr int documents = 20'000;
    static constexpr int postings_each = 5;
    static constexpr const char* centres[] = {"S1", "S2", "S3"};
    QString file_;
};

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Company company;
    // Infinity gives way to the first round's time. The rounds are kept by hand because both
    // methods return only the timed part of their work, without the clearing of the tables.
    double posting = INFINITY, bare = INFINITY;
    for (int round = 0; round < 3; ++round) {
        posting = std::min(posting, company.post());
        bare = std::min(bare, company.insert_bare());
    }
    report("posting 10,000 documents of 5 rows : the same rows inserted bare, local",
           posting / bare, 3);

    Journal journal;
    report("statements of a journal of 200,000 lines : its bare sums by account, local",
           time_ratio([&] { journal.statements(); }, [&] { journal.sum_bare(); }, 3), 2);
}
