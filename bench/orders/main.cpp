// What reception waits for, in a small company and in a large one.

#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "support/forms/order_test.h"

#include <QCoreApplication>
#include <sqlite3.h>

using namespace ravik;

namespace {

// Operations in one timed round, enough to even out the differences between single ones.
constexpr int repeats = 20;

// Eight digits at both sizes, 26000001 up to 26200000, so the numbers sort as text in the same
// order as by value.
QString number_of(int order) {
    return QString::number(26'000'000 + order);
}

// Scatters the serial numbers of neighbouring orders: 1 gives SN00007919, 2 gives SN00015838 and
// 127 wraps round to SN00005710. The modulus is prime, so orders below it never share a serial
// number. The long long factor keeps the product from overflowing int, which would happen from
// order 271,182 on.
QString serial_of(int order) {
    return QString("SN%1").arg(order * 7919LL % 1'000'003, 8, 10, QChar('0'));
}

// Calls row with 1 to count, not from 0. The values it returns must stand in the order of columns.
void fill(Database& database, const QString& table, const Fields& columns, int count,
          const std::function<Values(int)>& row) {
    Inserter rows{database, table, names_of(columns)};
    for (int n = 1; n <= count; ++n)
        rows.add(row(n));
    rows.finish();
}

/// A company with a history, and an order form open on it.
class Shop {
public:
    // The history is committed before the form opens. The closing save_orders() takes the first,
    // slower saves out of the measurement and leaves behind the newly saved rows that BareSaves
    // later copies.
    Shop(Engine engine, int orders) : installation(engine), orders_(orders) {
        desk.add_guarantor();
        station.settings.set(v_ablok, true);
        Transaction filling{station.database};
        add_history();
        filling.commit();
        if (engine == Engine::Server)
            station.database.execute("ANALYZE");
        desk.open();
        save_orders();
    }

    /// The seconds that the saves take, without the typing.
    double save_orders() {
        double total = 0;
        for (int n = 0; n < repeats; ++n) {
            // Lies above the history, so each save brings a serial number and a customer that the
            // history lacks. In a company of 2,000 orders the constructor uses 2001 to 2020. The
            // counter is shared with some_order() and only grows, so no order is entered twice.
            const int fresh = orders_ + ++turn_;
            desk.fill_warranty_repair({{zakazka::vyr_cislo, serial_of(fresh)},
                                       {zakazka::id_technik, "T1"},
                                       {zakazka::firma, customer_of(fresh)}});
            // Only uloz() is inside the clock; filling in the form above stays out of the total.
            total += seconds([&] { require(desk.order.uloz()); });
        }
        return total;
    }

    void open_orders() {
        for (int n = 0; n < repeats; ++n) {
            // A new workspace for each opening, so that tables opened for one form do not speed up
            // the next. The form is declared after it and is therefore destroyed first.
            DataWorkspace workspace{station.oapp};
            OrderSession form{workspace, desk.host};
            require(form.Init(Opening::Show, number_of(some_order())));
        }
    }

    void check_serial_numbers() {
        desk.fill_paid_repair();
        for (int n = 0; n < repeats; ++n) {
            // Each pass tries both outcomes of the lookup: a serial number from the history and
            // one that no order has.
            require(desk.order.enter(zakazka::vyr_cislo, serial_of(some_order())));
            require(desk.order.enter(zakazka::vyr_cislo, "UNKNOWN" + QString::number(n)));
        }
        // The answer has to be waiting before spat() is called, as nobody is there to give it.
        station.dialogs.answers = {Answer::Yes};
        require(desk.order.spat());
    }

    // The order of these three members matters: each is built from the one before and destroyed
    // ahead of it.
    TestInstallation installation;
    Workstation station{installation};
    OrderDesk desk{station.context};

private:
    static QString customer_of(int order) { return "Zákazník " + QString::number(order); }
    // Stays between 1 and orders_, the range of the history. Turn 21 gives 2037 % 2000 + 1 = 38 in
    // the small company and 2038 in the large one. As 97 has no common factor with either size,
    // the steps reach every order before one repeats.
    int some_order() { return 1 + ++turn_ * 97 % orders_; }

    void require(bool has_worked) { ravik::require(station.dialogs, has_worked); }

    void add_history() {
        Database& database = station.database;
        const int customers = orders_ / 4;
        // Sixty orders a day, counted back from 1 March 2026. The division truncates towards zero,
        // so the newest sixty fall on that day itself; of 2,000 orders the first is 33 days older,
        // on 27 January.
        const auto day_of = [&](int n) { return QDate(2026, 3, 1).addDays((n - orders_) / 60); };
        fill(database, zakazka::table,
             {zakazka::zakazka, zakazka::datum, zakazka::stav, zakazka::typopravy,
              zakazka::priorita, zakazka::id_technik, zakazka::vyr_cislo, zakazka::kod_www,
              zakazka::firma, zakazka::popis},
             orders_, [&](int n) -> Values {
                 // The newest twentieth is open: orders 1901 to 2000 in the small company, 10,000
                 // orders in the large one.
                 const bool is_open = n > orders_ - orders_ / 20;
                 return {number_of(n),
                         day_of(n),
                         is_open ? "P" : "U",
                         "B",
                         is_open ? "23" : "93",
                         "T" + QString::number(n % 10),
                         serial_of(n),
                         serial_of(n).mid(2),
                         customer_of(n % customers),
                         "Nejde zapnúť, kontrolka bliká"};
             });
        fill(database, o_dokl::table, {o_dokl::id_obj, o_dokl::zakazka}, orders_, [](int n) {
            return Values{number_of(n), number_of(n)};
        });
        fill(database, o_polozky::table, {o_polozky::id_obj, o_polozky::druh}, 3 * orders_,
             [](int n) {
                 // Three lines to an order: n = 1, 2 and 3 give order 1, and n = 4 begins order 2.
                 return Values{number_of((n + 2) / 3), "Náhradný diel"};
             });
        fill(database, v_zariad::table, {v_zariad::vyr_cislo}, orders_,
             [](int n) { return Values{serial_of(n)}; });
        fill(database, v_zakaznik::table, {v_zakaznik::firma, v_zakaznik::mesto}, customers,
             [](int n) {
                 return Values{customer_of(n), "Žilina"};
             });
    }

    int orders_;
    int turn_ = 0;
};

/// Inserts the rows of the shop's last save again and again, through SQLite's own interface.
class BareSaves {
public:
    // Opens a second connection to the shop's own file, so the bare inserts meet the same tables
    // and indexes at the same size. It needs a local shop that has saved at least once. With
    // synchronous at FULL, SQLite waits for the disk at each commit.
    explicit BareSaves(Shop& shop) {
        const QString file = shop.station.database.name() + '/' + Database::file_name;
        sqlite3_open(file.toUtf8(), &database_);
        run("PRAGMA synchronous = FULL");
        for (const char* table : {zakazka::table, o_dokl::table, o_polozky::table, v_zariad::table,
                                  v_zakaznik::table, zakazka_hist::table})
            prepare_copy(shop.station.database, table);
    }
    ~BareSaves() {
        // The statements go first: sqlite3_close() refuses to close a connection that still has
        // any.
        std::ranges::for_each(inserts_, sqlite3_finalize);
        sqlite3_close(database_);
    }
    Q_DISABLE_COPY_MOVE(BareSaves)

    double save_orders() {
        return seconds([&] {
            for (int n = 0; n < repeats; ++n)
                save("B" + QByteArray::number(++saved_));
        });
    }

private:
    void prepare_copy(Database& source, const QString& table) {
        // Builds an insert that copies the newest row of the table, with only the order's number
        // replaced by the parameter ?1. After the first save the newest row is the previous copy,
        // so the content stays the same from save to save.
        const QStringList columns = names_of(source.structure(table).fields);
        QStringList values;
        for (const QString& column : columns)
            values << (column == "zakazka" || column == "id_obj" ? "?1" : quoted(column));
        const QString insert = QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 "
                                       "WHERE id_riadok = (SELECT MAX(id_riadok) FROM %1)")
                                   .arg(table, quoted(columns), values.join(", "));
        expect(sqlite3_prepare_v2(database_, insert.toUtf8(), -1, &inserts_.emplace_back(), {}));
    }

    void save(const QByteArray& number) {
        // All the inserts share one transaction and so pay for one commit. IMMEDIATE takes the
        // write lock at the start and not at the first insert.
        run("BEGIN IMMEDIATE");
        for (sqlite3_stmt* insert : inserts_) {
            // SQLITE_STATIC makes SQLite read the caller's bytes without copying them; number
            // outlives the step, so that holds. In a table with neither number column the
            // statement has no ?1, and the bind then changes nothing.
            sqlite3_bind_text(insert, 1, number, -1, SQLITE_STATIC);
            expect(sqlite3_step(insert), SQLITE_DONE);
            // A statement must be reset before it can take the next number.
            sqlite3_reset(insert);
        }
        run("COMMIT");
    }

    void run(const char* statement) { expect(sqlite3_exec(database_, statement, {}, {}, {})); }
    // Most calls succeed with SQLITE_OK, but a finished insert reports SQLITE_DONE, hence the
    // second parameter.
    void expect(int result, int wanted = SQLITE_OK) {
        if (result != wanted)
            throw Error(sqlite3_errmsg(database_));
    }

    sqlite3* database_ = nullptr;
    std::vector<sqlite3_stmt*> inserts_;
    int saved_ = 0;
};

/// Like `time_ratio`, for work that times itself.
double saving_ratio(auto& work, auto& baseline) {
    // Starts from infinity so that the first round always replaces it. The parameters are auto
    // because a BareSaves can stand in for a Shop: both return their own seconds from
    // save_orders().
    double best = INFINITY;
    double best_baseline = INFINITY;
    for (int round = 0; round < 9; ++round) {
        best = std::min(best, work.save_orders());
        best_baseline = std::min(best_baseline, baseline.save_orders());
    }
    return best / best_baseline;
}

void measure(Engine engine, const QString& where) {
    Shop small{engine, 2'000};
    Shop large{engine, 200'000};
    const QString growth = ", 200,000 orders against 2,000, " + where;
    report("saving an order" + growth, saving_ratio(large, small), 1.5);
    report("opening an order" + growth,
           time_ratio([&] { large.open_orders(); }, [&] { small.open_orders(); }), 1.5);
    report("serial-number check" + growth,
           time_ratio([&] { large.check_serial_numbers(); }, [&] { small.check_serial_numbers(); }),
           1.5);
    // Only the local engine keeps a file that BareSaves can open. The limit of 4 is looser than
    // the others, as it compares the whole save of a form with plain inserts and not one company
    // size with another.
    if (engine == Engine::Local) {
        BareSaves bare{large};
        report("saving a warranty order against bare SQLite", saving_ratio(large, bare), 4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application{argc, argv};
    measure(Engine::Local, "local");
    measure(Engine::Server, "PostgreSQL");
}
