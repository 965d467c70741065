// The runner's order transfers between service centres: changed orders go to a partner as a
// package over FTP or into queue tables on the partner's server, and come in the same ways.

#include "autkom/jobs/row_jobs.h"
#include "backup/folders.h"
#include "backup/zalohy.h"
#include "data/data.h"
#include "frame/error_handling.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/archive/cab.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "platform/store/transaction.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/unattended.h"
#include "schema/zakazka.h"

#include <QDir>

namespace ravik {
namespace {

constexpr char transfer_title[] = "Prenos zákaziek";

/// A staged table: its columns and rows, as the package holds them.
struct Staged {
    Fields fields;
    std::vector<Values> rows;
};

/// The three staged tables of a package, by their file names.
const char* const staged_tables[] = {"zakazka", "o_dokl", "o_polozky"};

QString queue_of(const QString& staged) {
    return "exp_" + staged;
}

Fields without_row_id(const Fields& fields) {
    Fields kept;
    for (const Field& field : fields) {
        if (field.name != u"id_riadok" && field.name != u"f_timestamp")
            kept.push_back(field);
    }
    return kept;
}

/// Where the partner's queue tables are, and what an import took from them.
struct ServerRoute {
    ServerLogin login;
    std::map<QString, std::vector<qint64>> taken;  ///< Row ids, by queue table.
};

/// The FTP and server routes of the transfer engine.
class TransferRoute : public BackupMedia {
public:
    TransferRoute(Startapp& oapp, Ftp_internet& ftp, ServerRoute& server)
        : oapp_(oapp), ftp_(ftp), server_(server) {}

    /// Uploads the package just made, all its volumes, and nothing else of the folder. A package
    /// that did not go is deleted, so that it reaches nobody else later.
    void zapisnaftp(Zalohy& engine) override {
        const QString name = QString(engine.cmenocab).trimmed() + ".cab";
        QStringList volumes;
        for (const QStringList& archive : cab_archives(list_files(engine.cadrzapak, "*.cab"))) {
            if (same_name(QFileInfo(archive.front()).fileName(), name))
                volumes = archive;
        }
        if (volumes.isEmpty())
            throw Error("Balík " + name + " sa nevytvoril.");
        const QString sending = make_folder(engine.cadrzapak + '/' + name + ".send");
        for (const QString& volume : volumes)
            move_file(volume, sending + '/' + QFileInfo(volume).fileName());
        ftp_.ldelsource = true;
        const bool sent = ftp_.senddir(sending);
        remove_folder(sending);
        if (!sent)
            throw Error("Balík " + name + " sa neodoslal, zákazky pôjdu pri ďalšom exporte. " +
                        ftp_.cErrorMsg);
    }

    /// A package that an interrupted run left in the download folder is merged before anything
    /// new is fetched, so that none is lost and none overtakes an older one.
    void vyberzftp(Zalohy& engine) override {
        make_folder(engine.cadrftpin);
        if (!list_files(engine.cadrftpin, "*.cab").isEmpty())
            return;
        ftp_.lctargetdir = engine.cadrftpin;
        const bool fetched = ftp_.ftpgetdir();
        ftp_.ftpclose();
        if (!fetched && ftp_.nError != 0)
            throw Error("Balíky sa nepodarilo prevziať. " + ftp_.cErrorMsg);
    }

    void zapisnasql(Zalohy& engine) override { sql_tmpexp(engine.cadrzdroj); }
    void vyberzsql(Zalohy& engine) override { sql_tmpimp(engine.cadrzaloha); }

private:
    std::shared_ptr<Database> connect() {
        try {
            return Database::connect(server_.login);
        } catch (const Error& error) {
            throw Error("Nepodarilo sa pripojiť na SQL server...\r\n" + error.text());
        }
    }

    /// The staged tables into the queue: the rows of the staged orders are replaced, all or none.
    void sql_tmpexp(const QString& staging) {
        const auto server = connect();
        std::map<QString, Staged> staged;
        for (const char* table : staged_tables) {
            DbfReader file(table_file(staging, table));
            Staged& rows = staged[table];
            rows.fields = file.fields();
            while (const auto row = file.next())
                rows.rows.push_back(row->values);
        }
        // A queue table that is missing is made; one that is there keeps its waiting rows.
        for (const char* table : staged_tables) {
            if (!server->has_table(queue_of(table)))
                server->create_table({queue_of(table), staged[table].fields});
        }
        const int order_place = index_of(staged["zakazka"].fields, u"zakazka");
        Values orders;
        for (const Values& row : staged["zakazka"].rows)
            orders.push_back(row.at(order_place));

        Transaction replacing(*server);
        for (const char* table : staged_tables)
            for (const Sql& staged_order : among("zakazka", orders))
                server->erase(queue_of(table), staged_order);
        for (const char* table : staged_tables) {
            const Table queue = server->structure(queue_of(table));
            const Staged& rows = staged[table];
            for (const Values& values : rows.rows) {
                Record record;
                for (size_t i = 0; i < rows.fields.size(); ++i) {
                    const QString& column = rows.fields[i].name;
                    if (column != u"id_riadok" && column != u"f_timestamp" &&
                        queue.find_field(column))
                        record.set(Cell(column, values[i]));
                }
                server->insert(queue_of(table), record);
            }
        }
        replacing.commit();
    }

    /// The queue into tables of the restore folder. Nothing is taken off the queue here: the job
    /// deletes the rows once they are merged.
    void sql_tmpimp(const QString& folder) {
        oapp_.dialogs.notice("Otváram tabuľky...");
        const auto server = connect();
        server_.taken.clear();
        std::map<QString, std::pair<Fields, Records>> fetched;
        try {
            Transaction reading(*server);
            for (const char* table : staged_tables) {
                const QString queue = queue_of(table);
                fetched[table] = {without_row_id(server->structure(queue).fields),
                                  server->select(queue, {}, "id_riadok")};
            }
            reading.commit();
        } catch (const Error& error) {
            throw Error("Problem...\r\n" + error.text());
        }
        for (const auto& [table, content] : fetched) {
            const auto& [fields, rows] = content;
            DbfWriter file(table_file(folder, table), fields);
            for (const Record& row : rows) {
                Values values;
                for (const Field& field : fields)
                    values.push_back(field.fit(row.value(field.name)));
                file.add(values);
                server_.taken[queue_of(table)].push_back(row.get(id_riadok));
            }
            file.commit();
        }
    }

    Startapp& oapp_;
    Ftp_internet& ftp_;
    ServerRoute& server_;
};

/// The transfer engine with the runner's table lists; an export stages the rows that the job
/// prepared.
class TransferEngine : public Zalohy {
public:
    TransferEngine(const Context& context, bool is_export) : Zalohy(context), export_(is_export) {}

    std::map<QString, Staged> prepared;  ///< By the file name of the staged table.

protected:
    void vytvorzoznamdbf() override {
        datalist.clear();
        if (export_) {
            datalist = {
                {.alias = "qexzak",
                 .calias = "zakazka",
                 .aktual = true,
                 .ciselnik = true,
                 .kluc = "zakazka"},
                {.alias = "qexdok",
                 .calias = "o_dokl",
                 .aktual = true,
                 .ciselnik = true,
                 .kluc = "id_obj"},
                {.alias = "qexpol", .calias = "o_polozky", .ciselnik = true, .kluc = "id_obj"},
            };
            lcipak = lftp;
        } else {
            datalist = {
                {.alias = "zakazka",
                 .calias = "zakazka",
                 .aktual = true,
                 .ciselnik = true,
                 .kluc = "zakazka"},
                {.alias = "o_dokl",
                 .calias = "o_dokl",
                 .aktual = true,
                 .ciselnik = true,
                 .kluc = "id_obj"},
                {.alias = "o_polozky",
                 .calias = "o_polozky",
                 .nkluc = "id_obj",
                 .nadralias = "zakazka"},
            };
            lvymena = lakoftp = true;
            lcipak = lftp;
        }
    }

    void after_table_export(const QString& alias) override {
        const auto listed = std::ranges::find(datalist, alias, &ListedTable::alias);
        if (listed == datalist.end())
            return;
        const Staged& rows = prepared.at(listed->calias);
        DbfWriter file(table_file(cadrzapak, listed->calias), rows.fields);
        for (const Values& values : rows.rows)
            file.add(values);
        file.commit();
    }

private:
    bool export_;
};

/// The partner row, with its sealed passwords opened.
struct Partner {
    Record row;
    QString ftp_password;
    QString sql_password;
};

std::optional<Partner> partner_where(const Context& context,
                                     const std::function<bool(const Record&)>& wanted) {
    if (!table_exists(context, v_terminal::table))
        return std::nullopt;
    for (Record& row : database_of(context, v_terminal::table).select(v_terminal::table)) {
        if (wanted(row))
            return Partner{row, context.oapp.unseal(row.get(v_terminal::ftp_heslo)),
                           context.oapp.unseal(row.get(v_terminal::sqlpass))};
    }
    return std::nullopt;
}

/// Sets the route of the partner on the engine and the FTP member. False for an unknown route.
bool take_route(const Partner& partner, Startapp& oapp, Zalohy& engine, Ftp_internet& ftp,
                ServerRoute& server) {
    const Record& row = partner.row;
    const QString route = row.get(v_terminal::typprenosu).trimmed();
    if (route.startsWith("SQL_")) {
        engine.lftp = false;
        engine.lsql = true;
        server.login = oapp.server_login({.sqlserver = row.get(v_terminal::sqlserver),
                                          .sqluser = row.get(v_terminal::sqluser),
                                          .sqlpassword = partner.sql_password,
                                          .sqlwinaut = row.get(v_terminal::sqlwinaut)},
                                         alltrim(row.get(v_terminal::sqldata)));
        return true;
    }
    if (!route.startsWith("FTP_"))
        return false;
    engine.lftp = engine.lcipak = true;
    engine.lsql = false;
    engine.cadrzaloha = alltrim(row.get(v_terminal::cestamail));
    engine.cuseradmin = alltrim(row.get(v_terminal::users));
    engine.ntypterminalu = row.get(v_terminal::vztah);
    ftp.lcpodadresar = alltrim(row.get(v_terminal::ftp_adr));
    ftp.lcpassword = alltrim(partner.ftp_password);
    // The server may name its port, as "host:port".
    const QString server_name = alltrim(row.get(v_terminal::ftp_server));
    const qsizetype colon = server_name.lastIndexOf(':');
    const int port = colon > 0 ? server_name.mid(colon + 1).toInt() : 0;
    ftp.lcserver = port > 0 ? server_name.left(colon) : server_name;
    ftp.nftpport = port > 0 ? port : 21;
    ftp.lcusername = alltrim(row.get(v_terminal::ftp_user));
    ftp.lcadresar = alltrim(row.get(v_terminal::ftp_remdir));
    if (row.get(v_terminal::ftp_lproxy)) {
        ftp.nproxyport = row.get(v_terminal::ftp_port);
        ftp.lcproxy = alltrim(row.get(v_terminal::ftp_proxy));
        ftp.lpermanent = true;
    } else {
        ftp.lcproxy.clear();
    }
    return true;
}

bool changed_since(const Record& order, const QDate& since) {
    if (!since.isValid())
        return true;
    const QDate dates[] = {order.get(zakazka::firstch), order.get(zakazka::lastch),
                           order.get(zakazka::datum).date(), order.get(zakazka::ukoncenie),
                           order.get(zakazka::caszmeny).date()};
    return std::ranges::any_of(dates, [&](const QDate& date) { return date >= since; });
}

bool is_positive_number(const QString& text) {
    return Decimal::leading(text) > Decimal(0);
}

/// What goes to the partner: its guarantor's changed orders, renumbered with its number.
class ExportRows {
public:
    ExportRows(const Context& context, const Record& partner) : context_(context) {
        cislo_ = partner.get(v_terminal::cislo).trimmed();
        ckod_ = partner.get(v_terminal::kod).trimmed();
        pscenar_ = partner.get(v_terminal::scenar).trimmed();
        id_garant_ = partner.get(v_terminal::id_garant);
    }

    /// Fills the staged tables; answers the orders that were left out because their numbers with
    /// the partner's in front do not fit.
    QStringList build(const QDate& since, std::map<QString, Staged>& staged) {
        Database& orders_db = database_of(context_, zakazka::table);
        const Fields order_fields = without_row_id(orders_db.structure(zakazka::table).fields);
        const int width = orders_db.structure(zakazka::table).field("zakazka").type.width;
        QStringList too_long;
        std::map<QString, Record> orders;  ///< By their numbers here.
        for (Record& order :
             orders_db.select(zakazka::table, zakazka::id_garant == rtrim(id_garant_))) {
            if (!changed_since(order, since))
                continue;
            const QString number = rtrim(order.get(zakazka::zakazka));
            if ((cislo_ + number).size() > width) {
                too_long << number;
                continue;
            }
            orders.emplace(number, std::move(order));
        }

        Staged& zak = staged["zakazka"];
        zak.fields = order_fields;
        for (auto& [number, order] : orders) {
            const bool warranty = order.get(zakazka::typopravy) == "Z";
            order.set(zakazka::zakazka, cislo_ + number);
            order.set(zakazka::stredisko, cislo_);
            if (ckod_ == "PHIL")
                order.set(zakazka::id_garant, "01");
            if (!pscenar_.contains('Z') && !warranty) {
                for (const char* column :
                     {"firma", "meno", "adresa", "psc", "mesto", "telefon", "telefax"})
                    order.set(Cell(column, QString()));
            }
            if (!pscenar_.contains('C') && !warranty) {
                order.set(zakazka::cena, Decimal());
                order.set(zakazka::koncena, Decimal());
            }
            zak.rows.push_back(values_of(order, zak.fields));
        }
        build_documents(orders, staged["o_dokl"]);
        build_lines(orders, staged["o_polozky"]);
        return too_long;
    }

private:
    static Values values_of(const Record& row, const Fields& fields) {
        Values values;
        for (const Field& field : fields)
            values.push_back(field.fit(row.value(field.name)));
        return values;
    }

    std::vector<Record> rows_of(const QString& table, const std::map<QString, Record>& orders) {
        std::vector<Record> rows;
        if (orders.empty())
            return rows;
        Values numbers;
        for (const auto& [number, order] : orders)
            numbers.push_back(number);
        Database& database = database_of(context_, table);
        for (const Sql& of_orders : among("id_obj", numbers))
            for (Record& row : database.select(table, of_orders, "id_obj"))
                rows.push_back(std::move(row));
        return rows;
    }

    void build_documents(const std::map<QString, Record>& orders, Staged& dok) {
        dok.fields =
            without_row_id(database_of(context_, o_dokl::table).structure(o_dokl::table).fields);
        for (Record& row : rows_of(o_dokl::table, orders)) {
            const QString id = cislo_ + rtrim(row.get(o_dokl::id_obj));
            row.set(o_dokl::id_obj, id);
            row.set(o_dokl::zakazka, cislo_ + rtrim(row.get(o_dokl::zakazka)));
            row.set(o_dokl::stredisko, cislo_);
            row.set(o_dokl::doklad, id);
            dok.rows.push_back(values_of(row, dok.fields));
        }
    }

    void build_lines(const std::map<QString, Record>& orders, Staged& pol) {
        const Table lines = database_of(context_, o_polozky::table).structure(o_polozky::table);
        const Table order_table = database_of(context_, zakazka::table).structure(zakazka::table);
        const Table cards = database_of(context_, druh_skl::table).structure(druh_skl::table);
        pol.fields = {order_table.field("zakazka"), order_table.field("typopravy")};
        for (const char* column :
             {"id_obj", "skl_cislo", "objcis", "druh", "mnozstvo", "cena", "real_mnoz", "obj_mnoz",
              "ir_flag", "ir_sym", "ir_pos", "ir_sec", "ir_def", "ir_rep", "ir_pcb"})
            pol.fields.push_back(lines.field(column));
        pol.fields.push_back(cards.field("dopl_nazov"));
        const int width = lines.field("druh").type.width;

        Database& stock = database_of(context_, druh_skl::table);
        for (Record& line : rows_of(o_polozky::table, orders)) {
            const Record& order = orders.at(rtrim(line.get(o_polozky::id_obj)));
            const bool warranty = order.get(zakazka::typopravy) == "Z";
            const auto card = stock.select_first(
                druh_skl::table, druh_skl::skl_cislo == rtrim(line.get(o_polozky::skl_cislo)));
            const QString dopl_nazov = card ? rtrim(card->get(druh_skl::dopl_nazov)) : QString();
            if (!pscenar_.contains('C') && !warranty)
                line.set(o_polozky::cena, Decimal());
            line.set(o_polozky::id_obj, cislo_ + rtrim(line.get(o_polozky::id_obj)));
            QString druh = alltrim(line.get(o_polozky::druh));
            QString objcis = alltrim(line.get(o_polozky::objcis));
            // A part number typed as the text moves to the order number, and the card's name takes
            // its place; a plain text gets the card's name after it.
            const bool is_part_number = druh.size() >= 12 && is_positive_number(druh);
            if (is_part_number && objcis.isEmpty())
                objcis = druh;
            if (is_part_number)
                druh = dopl_nazov;
            if (objcis.isEmpty())
                druh = (druh + ' ' + dopl_nazov).left(width);
            line.set(o_polozky::druh, druh);
            line.set(o_polozky::objcis, objcis);
            line.set(Cell("zakazka", order.get(zakazka::zakazka)));
            line.set(Cell("typopravy", order.get(zakazka::typopravy)));
            line.set(Cell("dopl_nazov", dopl_nazov));
            pol.rows.push_back(values_of(line, pol.fields));
        }
    }

    const Context& context_;
    QString cislo_, ckod_, pscenar_, id_garant_;
};

QString date_file(const QString& folder, int id) {
    return QDir(folder).filePath("dexpzak" + QString::number(id) + ".mem");
}

}  // namespace

bool RowJobs::sendopravy() {
    const auto partner = partner_where(context, [&](const Record& partner_row) {
        return partner_row.get(v_terminal::id_prenos) == row.id_term;
    });
    if (!partner) {
        return false;  // Nothing to tell: the partner is not set up.
    }
    auto ftp = make_ftp();
    ServerRoute server;
    TransferEngine engine(context, true);
    engine.laktual = engine.lkontrolaverzie = engine.lcipak = engine.lexport = true;
    if (!take_route(*partner, context.oapp, engine, *ftp, server)) {
        return false;  // Nothing to tell: the partner is not set up.
    }
    const int id = partner->row.get(v_terminal::id_prenos);
    runner.id_garant = partner->row.get(v_terminal::id_garant);
    engine.Init();
    engine.media = std::make_shared<TransferRoute>(context.oapp, *ftp, server);

    const QString dates = date_file(folder(), id);
    const std::optional<Value> last = read_variables_if_any(dates).values.find("dexpzak");
    const QDate since = last && last->is(Value::Type::Date) && !last->is_empty()
                            ? last->as<QDate>().addDays(-30)
                            : QDate();
    const QDate today = context.clock.today();
    const QStringList left_out = ExportRows(context, partner->row).build(since, engine.prepared);
    if (!left_out.isEmpty())
        context.dialogs.warn("Zákazky " + left_out.join(", ") +
                                 " sa neodoslali: ich čísla s číslom partnera sú príliš dlhé.",
                             transfer_title);

    const QTime now = context.clock.now().time();
    engine.cmenocab = partner->row.get(v_terminal::cislo).trimmed() + today.toString("ddMM") +
                      now.toString("HHmm");
    engine.lzakkontzal = true;
    if (!engine.zalohadat())
        return false;
    // Only a delivery that went moves the date on, so that a failed one is sent again.
    SavedVariables saved;
    saved.values.set("dexpzak", today);
    write_variables(dates, saved);
    return true;
}

bool RowJobs::impopravy() {
    runner.view.describe_job("Import stavu opráv z pobočiek...");
    const auto partner = partner_where(context, [](const Record& row) {
        const QString code = row.get(v_terminal::kod).trimmed();
        return code.startsWith("RAVIK") || code.startsWith("THOM");
    });
    if (!partner) {
        return false;  // Nothing to tell: the partner is not set up.
    }
    auto ftp = make_ftp();
    ServerRoute server;
    TransferEngine engine(context, false);
    engine.laktual = engine.lcipak = engine.limport = engine.lulozdroj = true;
    if (!take_route(*partner, context.oapp, engine, *ftp, server)) {
        return false;  // Nothing to tell: the partner is not set up.
    }
    engine.Init();
    engine.media = std::make_shared<TransferRoute>(context.oapp, *ftp, server);
    engine.lvymena = engine.lakoftp = true;
    engine.lkontrolaverzie = false;
    engine.lmazftpin = false;  // Each package goes once merged; a failed one to the import log.
    if (!engine.obnovadat())
        return false;

    // The queue rows go only once they are merged; those queued meanwhile wait for the next run.
    if (engine.lsql && !server.taken.empty()) {
        try {
            const auto partner_db = Database::connect(server.login);
            Transaction removing(*partner_db);
            for (const auto& [queue, ids] : server.taken)
                for (const Sql& taken : among("id_riadok", Values(ids.begin(), ids.end())))
                    partner_db->erase(queue, taken);
            removing.commit();
        } catch (const Error& error) {
            // Merged again next time, which changes nothing.
            log_error(context.oapp, error.text());
        }
    }
    Data(context).paktable(o_polozky::table);
    return true;
}

}  // namespace ravik
