// Posting internal documents must cost little more than writing their rows by hand.

#include "data/data.h"
#include "measure.h"
#include "schema/books.h"
#include "support/frame/company_test.h"

#include <QCoreApplication>
#include <sqlite3.h>

using namespace ravik;

namespace {

constexpr int documents = 10'000;
constexpr int rows_each = 5;

class Company : TestInstallation, public Workstation {
public:
    Company() : TestInstallation(Engine::Local), Workstation(installation()) {
        Cursor& postings = workspace.create(database.structure(predpis::table));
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
        empty();
        Data data(context);
        return seconds([&] { require(dialogs, data.vytvordenine()); });
    }

    /// The same rows through SQLite's own interface, in one transaction.
    double insert_bare() {
        empty();
        sqlite3* bare = nullptr;
        sqlite3_open(file_.toUtf8(), &bare);
        sqlite3_stmt* line = nullptr;
        sqlite3_stmt* entry = nullptr;
        sqlite3_prepare_v2(bare,
                           "INSERT INTO pdennik (ucet, suv_ucet, ma_dat, dal, nazov, stredisko, "
                           "primkey, pdoklad) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &line, nullptr);
        sqlite3_prepare_v2(bare, "INSERT INTO doklady (pdoklad, typobratu) VALUES (?, 'IDIM')", -1,
                           &entry, nullptr);
        const double taken = seconds([&] {
            sqlite3_exec(bare, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            qint64 key = 1'001'000;
            for (int document = 1; document <= documents; ++document) {
                const QByteArray id = QByteArray("D") + QByteArray::number(document);
                sqlite3_bind_text(entry, 1, id, -1, SQLITE_TRANSIENT);
                sqlite3_step(entry);
                sqlite3_reset(entry);
                for (int row = 1; row <= rows_each; ++row)
                    for (int side = 0; side < 2; ++side) {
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
        sqlite3_finalize(line);
        sqlite3_finalize(entry);
        sqlite3_close(bare);
        if (database.count(pdennik::table) != 2 * documents * rows_each)
            throw Error("the bare inserts failed");
        return taken;
    }

private:
    void empty() {
        database.clear(pdennik::table);
        database.clear(doklady::table);
    }

    QString file_;
};

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Company company;
    double posting = INFINITY, bare = INFINITY;
    for (int round = 0; round < 3; ++round) {
        posting = std::min(posting, company.post());
        bare = std::min(bare, company.insert_bare());
    }
    report("posting 10,000 documents of 5 rows : the same rows inserted bare, local",
           posting / bare, 3);
}
