// One worker of the store's drills. scripts/drill starts it, kills it at random moments, stops
// the server under it, and then asks it to check what the company holds.
//
//     drill prepare PROGRAM COMPANY       the guarantor and settings that the saved orders need
//     drill save PROGRAM COMPANY COUNT [--patient]
//                                         saves warranty orders; "saved NUMBER" follows each one,
//                                         "retried: ..." each refused number, and "told: ..."
//                                         each other failure; a patient one tries again
//     drill check PROGRAM COMPANY [SAVED] every saved order whole, no order half stored
//     drill postings PROGRAM COMPANY HANDED
//                                         every document of the file HANDED (one a line) either
//                                         waits in predpis or is posted once, with its two lines
//     drill eshop PROGRAM COMPANY CARDS   a directory of web databases and an e-shop beside the
//                                         company, which gets CARDS cards of a published group
//                                         and its linked e-shop; prints the directory's name
//     drill eshop-count PROGRAM COMPANY   what the e-shop and the company's copy of its
//                                         customers hold, and how many rows are there twice
//     drill stock PROGRAM COMPANY CARDS   CARDS cards of two warehouses and ten stock lines a
//                                         card, made once; then every card's levels set to -1,
//                                         which no recomputation leaves
//     drill stock-levels PROGRAM COMPANY  a digest of every card's levels
//     drill cards PROGRAM COMPANY COUNT NAME
//                                         COUNT stock cards, made when missing, all named NAME
//     drill card-names PROGRAM COMPANY    each name of the stock cards with its number of cards

#include "install/administration.h"
#include "install/login_check.h"
#include "platform/core/clock.h"
#include "platform/store/dialect.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/web_exchange.h"
#include "support/forms/order_test.h"
#include "support/store/engines.h"

#include <QCoreApplication>
#include <QThread>
#include <iostream>

using namespace ravik;

namespace {

/// The service program on one computer, logged in to one company, with an order form open.
class Station {
public:
    Station(const QString& program, const QString& company)
        : oapp(program, "SERVIS", clock, dialogs, progress), form_(logged_in(company)) {}

    SystemClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    ScriptedShell shell;
    Startapp oapp;

private:
    Startapp& logged_in(const QString& company) {
        oapp.settings.set(lgnowait, true);
        oapp.plug_in(shell);
        shell.on_login = [&](Startapp& at) {
            at.ctypapl = "V";
            at.cusername = at.cuserloginname = at.cuzivatel = "DRILL";
            at.cuserinicname = "DR";
            at.select_company(facts_of(registered_company(at, company)));
            return true;
        };
        if (!oapp.login())
            throw Error("Firma " + company + " sa neotvorila.");
        return oapp;
    }

    DataWorkspace form_;

public:
    const Context context = form_;
    OrderDesk desk{context};
};

void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;  // Flushed: a kill may follow at once.
}

QString serial_for(int process, int order) {
    return QString("DR%1-%2").arg(process).arg(order, 5, 10, QChar('0'));
}

/// Saves the form's order as a person would: again after a refused number and, when `patient`,
/// again after any other failure, such as a server that is away, with what was typed kept.
bool save(Station& station, bool patient) {
    OrderSession& order = station.desk.order;
    const QString serial = order.get(zakazka::vyr_cislo);
    for (int attempt = 0; attempt < 400; ++attempt) {
        QString told;
        try {
            if (order.uloz())
                return true;
            told = station.dialogs.take().join(" / ");
        } catch (const Error& error) {
            // What the window's error handler would show; the program and the entries live on.
            told = error.text();
        }
        if (told.contains("Skúste uložiť znovu")) {
            say("retried: " + told);
            continue;
        }
        say("told: " + told);
        if (!told.isEmpty() && order.mode() != FormMode::Adding)
            say("FAULT: a failed save ended the adding: " + told);
        if (told.isEmpty())
            say(QString("FAULT: a save failed untold, %1 adding, serial %2")
                    .arg(order.mode() == FormMode::Adding ? "still" : "no longer",
                         order.get(zakazka::vyr_cislo)));
        if (!patient || told.isEmpty())
            return false;
        if (order.get(zakazka::vyr_cislo) != serial) {
            say("FAULT: the failed save lost the typed order");
            return false;
        }
        QThread::msleep(250);
    }
    return false;
}

/// Starts the next order. While the server is away that fails too, and a patient station, like a
/// person, tries again a moment later.
void fill(Station& station, const QString& serial, bool patient) {
    OrderSession& order = station.desk.order;
    for (int attempt = 0;; ++attempt) {
        QString told;
        try {
            station.desk.fill_warranty_repair({{zakazka::vyr_cislo, serial}});
            if (order.mode() == FormMode::Adding && order.get(zakazka::vyr_cislo) == serial)
                return;
            told = station.dialogs.take().join(" / ");
        } catch (const Error& error) {
            told = error.text();
        }
        // Nothing is told when the form still holds the order that a failure half started.
        if (told.isEmpty() && order.lciupravuje())
            told = "(the half-started order is given up first)";
        if (!patient || attempt == 400)
            throw Error("A new order could not be started: " + told);
        say("told: " + told);
        QThread::msleep(250);
        if (order.lciupravuje()) {  // What a half-started order holds is given up.
            station.dialogs.answers = {Answer::Yes};
            try {
                order.spat();
            } catch (const Error&) {  // The server is still away: the next attempt tries again.
            }
        }
    }
}

int save_orders(Station& station, int count, bool patient) {
    const int process = int(QCoreApplication::applicationPid());
    for (int n = 1; n <= count; ++n) {
        fill(station, serial_for(process, n), patient);
        if (!save(station, patient))
            return 1;
        say("saved " + station.desk.order.number());
    }
    return 0;
}

QStringList column_of(Database& database, const Sql& select) {
    QStringList values;
    for (const Record& row : database.query(select))
        values << row.value_at(0).as<QString>().trimmed();
    return values;
}

/// Every acknowledged order is stored once, with its document and lines; nothing is half stored.
int check(Station& station, const QString& saved_file) {
    Database& database = station.oapp.sqlhndl();
    QStringList faults;
    if (!database.is_server()) {
        const QString verdict = database.query_value(Sql("PRAGMA integrity_check")).as<QString>();
        if (verdict != "ok")
            faults << "integrity: " + verdict;
    }
    const auto orders = column_of(database, Sql("SELECT zakazka FROM zakazka"));
    const QSet<QString> stored(orders.begin(), orders.end());
    if (stored.size() != orders.size())
        faults << "a number is stored twice";
    const auto documents = column_of(database, Sql("SELECT zakazka FROM o_dokl"));
    const auto lines = column_of(database, Sql("SELECT id_obj FROM o_polozky"));
    const QSet<QString> with_document(documents.begin(), documents.end());
    const QSet<QString> with_lines(lines.begin(), lines.end());
    // Every order that a drill saves has a generated line, acknowledged or not.
    for (const QString& order : stored) {
        if (!with_document.contains(order))
            faults << "order " + order + " has no document row";
        if (!with_lines.contains(order))
            faults << "order " + order + " has no lines";
    }
    for (const QString& order : with_document + with_lines)
        if (!stored.contains(order))
            faults << "rows of a missing order " + order;

    QFile file(saved_file);
    int acknowledged = 0;
    if (!saved_file.isEmpty() && file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.startsWith("saved "))
                continue;
            ++acknowledged;
            const QString number = QString::fromUtf8(line.mid(6)).trimmed();
            if (!stored.contains(number) || !with_lines.contains(number))
                faults << "acknowledged order " + number + " is missing or has no lines";
        }
    }
    for (const QString& fault : faults.mid(0, 20))
        say("FAULT: " + fault);
    say(QString("%1 orders, %2 acknowledged, %3 lines")
            .arg(stored.size())
            .arg(acknowledged)
            .arg(lines.size()));
    return faults.isEmpty() ? 0 : 1;
}

/// Each document handed over for posting is waiting or posted, never both, never twice, and a
/// posted one has the two journal lines of its one row.
int check_postings(Station& station, const QString& handed_file) {
    Database& database = station.oapp.sqlhndl();
    QStringList faults;
    QFile file(handed_file);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("no file " + handed_file);
    QStringList handed;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            handed << QString::fromUtf8(line).trimmed();
    const QStringList waiting = column_of(database, Sql("SELECT pdoklad FROM predpis"));
    const QStringList posted = column_of(database, Sql("SELECT pdoklad FROM doklady"));
    QHash<QString, int> lines;
    for (const QString& document : column_of(database, Sql("SELECT pdoklad FROM pdennik")))
        ++lines[document];
    const QSet<QString> known(handed.begin(), handed.end());
    for (const QString& document : handed) {
        const auto in_waiting = waiting.count(document);
        const auto in_posted = posted.count(document);
        if (in_waiting + in_posted == 0)
            faults << "document " + document + " was lost";
        else if (in_waiting + in_posted > 1)
            faults << QString("document %1 waits %2 and is posted %3 times")
                          .arg(document)
                          .arg(in_waiting)
                          .arg(in_posted);
        if (in_posted == 1 && lines.value(document) != 2)
            faults << QString("document %1 has %2 journal lines")
                          .arg(document)
                          .arg(lines.value(document));
        if (in_posted == 0 && lines.contains(document))
            faults << "lines of the unposted document " + document;
    }
    // The drill's documents begin with "PD"; the company may have others of its own.
    for (const QString& document : waiting + posted)
        if (document.startsWith("PD") && !known.contains(document))
            faults << "document " + document + " was never handed over";
    for (const QString& fault : faults.mid(0, 20))
        say("FAULT: " + fault);
    say(QString("%1 handed over, %2 posted, %3 waiting")
            .arg(handed.size())
            .arg(posted.size())
            .arg(waiting.size()));
    return faults.isEmpty() ? 0 : 1;
}

/// The e-shop and its directory are databases of the company's server, named after it.
QString shop_name(Database& company) {
    return company.name() + "_shop";
}
QString directory_name(Database& company) {
    return company.name() + "_dir";
}

int prepare_eshop(Station& station, int cards) {
    Database& company = station.context.database();
    const auto server = Database::connect(test_server());
    for (const QString& name : {shop_name(company), directory_name(company)}) {
        if (server->query_value(server->dialect().find_database(name)).is_null())
            server->create_database(name);
    }
    const ServerLogin login = test_server();
    const auto directory = Database::connect(test_server(directory_name(company)));
    // As an administrator makes it, with no column of ours.
    directory->execute("CREATE TABLE master_pristup (id CHAR(5), meno_mdf VARCHAR(60), "
                       "user_mdf VARCHAR(60), pasword_mdf VARCHAR(60), anonym BOOLEAN)");
    directory->execute(Sql("INSERT INTO master_pristup VALUES ('drl01', ?, ?, ?, FALSE)",
                           {shop_name(company), login.user, login.password}));
    const auto shop = Database::connect(test_server(shop_name(company)));
    create_eshop_tables(*shop, EshopKind::Retail);
    shop->execute(
        "CREATE PROCEDURE web_druh_clean() LANGUAGE sql AS $body$ "
        "DELETE FROM web_druh_skl WHERE skl_cislo NOT IN (SELECT skl_cislo FROM web_druh_zoz); "
        "DELETE FROM web_druh_skl_obr WHERE kluc NOT IN (SELECT skl_cislo FROM web_druh_zoz) "
        "$body$");
    // Customers of the e-shop, and ten cards that no group of the company publishes.
    for (int n = 1; n <= 200; ++n) {
        const QString id = QString("W%1").arg(n, 4, 10, QChar('0'));
        shop->execute(Sql("INSERT INTO web_partner (partner, partnerid, nazov) VALUES (?, ?, ?)",
                          {"P" + id, id, "Zákazník " + id}));
        shop->execute(
            Sql("INSERT INTO web_users (userid, partnerid) VALUES (?, ?)", {"U" + id, id}));
    }
    for (int n = 1; n <= 10; ++n)
        shop->execute(Sql("INSERT INTO web_druh_skl (skl_cislo, druh) VALUES (?, 'Stará')",
                          {QString("X%1").arg(n)}));

    company.insert(s_esh_shops::table,
                   {{s_esh_shops::id_shop, "drl01"}, {s_esh_shops::type_shop, "WRV"}});
    company.insert(skl_skup::table, {{skl_skup::skupina, "G1"}, {skl_skup::webcen, 1}});
    for (int n = 1; n <= cards; ++n) {
        const QString card = QString("K%1").arg(n, 5, 10, QChar('0'));
        company.insert(druh_skl::table, {{druh_skl::skl_cislo, card},
                                         {druh_skl::druh, "Karta " + card},
                                         {druh_skl::skupina, "G1"},
                                         {druh_skl::wskupina, "G1"},
                                         {druh_skl::stav, Decimal(n % 50)}});
        company.insert(druh_skl_obr::table, {{druh_skl_obr::kluc, card},
                                             {druh_skl_obr::typsub, "jpg"},
                                             {druh_skl_obr::imgbin, QByteArray(64, 'x')}});
        company.insert(druh_skl_pozn::table,
                       {{druh_skl_pozn::kluc, card}, {druh_skl_pozn::poznamka, "Text " + card}});
    }
    say(directory_name(company));
    return 0;
}

int count_eshop(Station& station) {
    Database& company = station.context.database();
    const auto shop = Database::connect(test_server(shop_name(company)));
    const auto count = [](Database& database, const QString& table, const QString& key) {
        return database
            .query_value(Sql(QString("SELECT CONCAT(COUNT(*), '/', COUNT(*) - COUNT(DISTINCT %1)) "
                                     "FROM %2")
                                 .arg(key, table)))
            .text();
    };
    // Rows and, after the slash, rows that are there twice.
    say(QString("cards %1 images %2 texts %3 list %4 customers %5 logins %6 copies %7 %8")
            .arg(
                count(*shop, "web_druh_skl", "skl_cislo"), count(*shop, "web_druh_skl_obr", "kluc"),
                count(*shop, "web_druh_skl_pozn", "kluc"),
                count(*shop, "web_druh_zoz", "skl_cislo"), count(*shop, "web_partner", "partnerid"),
                count(*shop, "web_users", "userid"), count(company, "web_partner", "partnerid"),
                count(company, "web_users", "userid")));
    return 0;
}

/// The cards, warehouses and stock documents are made by the server itself: a recomputation
/// needs many lines to be killed in the middle of it.
int prepare_stock(Station& station, int cards) {
    Database& company = station.oapp.sqlhndl();
    if (company.query_value("SELECT COUNT(*) FROM skl_dokl WHERE id_dl = 'S1'").as<qint64>() == 0) {
        for (const QString code : {"1", "2"}) {
            company.insert(sklady::table, {{sklady::sklad, code}});
            company.add_column(druh_skl::table, {"stav" + code, types::quantity});
        }
        company.execute(Sql("INSERT INTO druh_skl (skl_cislo, druh) SELECT 'S' || g, 'Karta' "
                            "FROM generate_series(1, ?) g",
                            {cards}));
        // Receipts, issues, and transfers from "1" to "2" and to the order warehouse.
        company.execute(Sql("INSERT INTO skl_dokl (id_dl, pr_vyd, sklad, csklad, datum) SELECT "
                            "'S' || g, CASE g % 4 WHEN 0 THEN 'R' WHEN 1 THEN 'V' ELSE 'P' END, "
                            "'1', CASE WHEN g % 8 = 4 THEN 'XXX' ELSE '2' END, DATE '2026-01-01' "
                            "FROM generate_series(1, ?) g",
                            {cards}));
        company.execute(Sql("INSERT INTO skl_poh (id_dl, skl_cislo, pr_vyd, mnozstvo) SELECT 'S' "
                            "|| (g % ? + 1), 'S' || (g * 7 % ? + 1), CASE WHEN g % 3 = 0 THEN "
                            "'P' ELSE 'V' END, g % 9 + 1 FROM generate_series(1, ?) g",
                            {cards, cards, cards * 10}));
    }
    company.execute("UPDATE druh_skl SET stav = -1, stav1 = -1, stav2 = -1, stavxxx = -1, "
                    "stavrrr = -1");
    return 0;
}

int stock_levels(Station& station) {
    say(station.oapp.sqlhndl()
            .query_value("SELECT md5(string_agg(concat_ws(' ', skl_cislo, stav, stav1, stav2, "
                         "stavxxx, stavrrr), ',' ORDER BY skl_cislo)) FROM druh_skl")
            .text());
    return 0;
}

int name_cards(Station& station, int cards, const QString& name) {
    Database& company = station.context.database();
    Transaction naming(company);
    for (qint64 n = company.count(druh_skl::table) + 1; n <= cards; ++n)
        company.insert(druh_skl::table,
                       {{druh_skl::skl_cislo, QString("T%1").arg(n, 5, 10, QChar('0'))},
                        {druh_skl::dan, Decimal(20)},
                        {druh_skl::stav, Decimal(n % 40)}});
    company.update(druh_skl::table, {{druh_skl::druh, name}}, {});
    naming.commit();
    return 0;
}

int card_names(Station& station) {
    QStringList names;
    for (const Record& row : station.context.database().query(
             Sql("SELECT " + quoted("druh") + ", COUNT(*) FROM " + quoted(druh_skl::table) +
                 " GROUP BY " + quoted("druh") + " ORDER BY 1")))
        names << row.value_at(0).text().trimmed() + ":" + row.value_at(1).text();
    say(names.join(' '));
    return 0;
}

int run(const QStringList& words) {
    if (words.size() < 3)
        throw Error(
            "usage: drill prepare|save|check|postings|eshop|eshop-count|stock|stock-levels|cards|"
            "card-names PROGRAM COMPANY ...");
    Station station(words[1], words[2]);
    const QString& verb = words[0];
    if (verb == "prepare") {
        station.desk.add_guarantor();
        return 0;
    }
    if (verb == "save" && words.size() >= 4)
        return save_orders(station, words[3].toInt(), words.value(4) == "--patient");
    if (verb == "check")
        return check(station, words.value(3));
    if (verb == "postings" && words.size() >= 4)
        return check_postings(station, words[3]);
    if (verb == "eshop" && words.size() >= 4)
        return prepare_eshop(station, words[3].toInt());
    if (verb == "eshop-count")
        return count_eshop(station);
    if (verb == "stock" && words.size() >= 4)
        return prepare_stock(station, words[3].toInt());
    if (verb == "stock-levels")
        return stock_levels(station);
    if (verb == "cards" && words.size() >= 5)
        return name_cards(station, words[3].toInt(), words[4]);
    if (verb == "card-names")
        return card_names(station);
    throw Error("unknown drill " + verb);
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    try {
        return run(application.arguments().mid(1));
    } catch (const Error& error) {
        std::cerr << error.what() << std::endl;
        return 2;
    }
}
