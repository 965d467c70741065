#include "wwwzak/wwwzak.h"

#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/store/dialect.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

constexpr char tab = '\t';
constexpr char line_break[] = "\r\n";
constexpr int page_rows = 1000;
constexpr qsizetype flush_size = 1 << 16;  ///< Characters gathered before they are written.
constexpr char upload_suffix[] = ".tmp";   ///< Of a file on the server until it is whole.

/// A field never carries a TAB, CR or LF of typed text, which would shift fields or add lines.
QString one_line(QString text) {
    const auto breaks = [](QChar c) { return c == '\t' || c == '\r' || c == '\n'; };
    if (std::ranges::none_of(std::as_const(text), breaks))
        return text;  // Most fields: no copy.
    for (QChar& c : text)
        if (breaks(c))
            c = ' ';
    return text;
}

/// Whether a stock number is that of goods without a card, 100000 however written. Most numbers
/// are plain digits, told apart without reading them as a number.
bool is_without_card(QStringView stock) {
    stock = stock.trimmed();
    const bool is_plain = !stock.isEmpty() && std::ranges::all_of(stock, [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!is_plain)
        return stock.toDouble() == 100000;
    while (stock.size() > 1 && stock.front() == u'0')
        stock = stock.sliced(1);
    return stock == u"100000";
}

QString text_of(const Value& value) {
    return one_line(value.is_null() ? QString() : value.as<QString>());
}

QString trimmed(const Value& value) {
    return text_of(value).trimmed();
}

/// Right-aligned with its decimals; a value too long for the field is written in full.
QString number_field(const Value& value, int width, int decimals) {
    const Decimal number = value.is_null() ? Decimal() : value.as<Decimal>();
    return number.text(decimals).rightJustified(width, ' ');
}

QString amount(const Value& value) {
    return number_field(value, 7, 2);
}

QString date_field(const Value& value) {
    const QDate day = value.is_empty() ? QDate() : value.as<QDate>();
    if (!day.isValid())
        return QStringLiteral("  .  .    ");
    // By hand: a format string is parsed anew at each call, which a large export feels.
    int year = 0;
    int month = 0;
    int date = 0;
    day.getDate(&year, &month, &date);
    const char text[] = {
        char('0' + date / 10),        char('0' + date % 10),       '.',
        char('0' + month / 10),       char('0' + month % 10),      '.',
        char('0' + year / 1000 % 10), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
        char('0' + year % 10)};
    return QString::fromLatin1(text, sizeof text);
}

/// The columns read, in the order of the query.
enum OrderColumn {
    c_zakazka,
    c_kod_www,
    c_druh,
    c_typ,
    c_vyr_cislo,
    c_firma,
    c_adresa,
    c_psc,
    c_mesto,
    c_cena,
    c_koncena,
    c_datum,
    c_termin,
    c_vyrobca,
    c_id_technik,
    c_stav,
    c_popisoprav,
    c_popis,
    c_typopravy,
    c_vymkod,
    c_dat_ukon,
    c_ukoncenie,
    c_intcgar,
    c_hz0,
    c_id_riadok
};
const QStringList order_columns = {"zakazka",  "kod_www",    "druh",    "typ",       "vyr_cislo",
                                   "firma",    "adresa",     "psc",     "mesto",     "cena",
                                   "koncena",  "datum",      "termin",  "vyrobca",   "id_technik",
                                   "stav",     "popisoprav", "popis",   "typopravy", "vymkod",
                                   "dat_ukon", "ukoncenie",  "intcgar", "hz0",       "id_riadok"};

int width_of(const Table& table, const QString& column) {
    const Field* field = table.find_field(column);
    return field ? field->type.width : 0;
}

/// Reads the rows of a query in pages, by record number, which is the query's last column, so
/// that a large table never sits in memory whole nor holds up writers for long.
void each_page(Database& database, const QString& select, const QString& record_column,
               const Sql& condition, const std::function<void(const Values&)>& take) {
    Value last = 0;
    for (;;) {
        const Sql page = database.dialect().limited(
            Sql(select) + where(condition && Sql(record_column + " > ?", {last})) +
                Sql(" ORDER BY " + record_column),
            page_rows);
        int rows = 0;
        database.each_row(page, [&](const Values& row) {
            ++rows;
            last = row.back();
            take(row);
        });
        if (rows < page_rows)
            return;
    }
}

/// Writes a line of each row of a query, the lines parted by CR LF, in pieces of `flush_size`.
template <class Line>
void write_lines(Database& database, const QString& select, const QString& record_column,
                 const Sql& condition, AtomicFile& file, const Line& line) {
    bool first = true;
    QString text;
    each_page(database, select, record_column, condition, [&](const Values& row) {
        if (!first)
            text += line_break;
        first = false;
        line(text, row);
        if (text.size() > flush_size)
            file.write(encode(std::exchange(text, {})).bytes);
    });
    file.write(encode(std::exchange(text, {})).bytes);
}

/// The lines of the orders' file: the order's fields, TAB after each but the last.
class OrderLines {
public:
    explicit OrderLines(Database& database) {
        const Table orders = database.structure(zakazka::table);
        vymkod_width_ = width_of(orders, "vymkod");
        intcgar_width_ = width_of(orders, "intcgar");
        hz0_width_ = width_of(orders, "hz0");
        if (database.has_table(v_technik::table))
            for (const Record& row :
                 database.query(Sql("SELECT \"id_technik\", \"technik\" FROM " +
                                    quoted(v_technik::table) + " ORDER BY \"id_riadok\" DESC")))
                technicians_[trimmed(row.value_at(0))] = trimmed(row.value_at(1));
    }

    void add(QString& text, const Values& row) const {
        const auto at = [&](OrderColumn column) -> const Value& { return row[column]; };
        const QString repair_type = text_of(at(c_typopravy));
        const bool free = repair_type.trimmed() == "Z" || repair_type.trimmed() == "R";
        const auto field = [&](const QString& value) {
            text += value;
            text += tab;
        };
        field(trimmed(at(c_zakazka)));
        field(trimmed(at(c_kod_www)));
        field(trimmed(at(c_druh)));
        field(trimmed(at(c_typ)));
        field(trimmed(at(c_vyr_cislo)));
        field(trimmed(at(c_firma)));
        field(trimmed(at(c_adresa)));
        field(trimmed(at(c_psc)));
        field(trimmed(at(c_mesto)));
        field(amount(at(c_cena)));
        field(amount(free ? Value(0) : at(c_koncena)));
        field(date_field(at(c_datum)));
        field(date_field(at(c_termin)));
        field(trimmed(at(c_vyrobca)));
        field(technicians_.value(trimmed(at(c_id_technik))));
        field(text_of(at(c_stav)).left(1));
        field(trimmed(at(c_popisoprav)));
        field(trimmed(at(c_popis)));
        field(repair_type);
        field(text_of(at(c_vymkod)).leftJustified(vymkod_width_, ' '));
        field(date_field(at(c_dat_ukon)));
        field(date_field(at(c_ukoncenie)));
        field(text_of(at(c_intcgar)).leftJustified(intcgar_width_, ' '));
        text += text_of(at(c_hz0)).leftJustified(hz0_width_, ' ');
    }

private:
    int vymkod_width_ = 0;
    int intcgar_width_ = 0;
    int hz0_width_ = 0;
    QHash<QString, QString> technicians_;
};

/// A line of the items' file: order, stock number, name, description, quantity and price.
void add_item_line(QString& text, const Values& row) {
    const QString stock = text_of(row[1]);
    text += trimmed(row[0]);
    text += tab;
    text += stock;
    text += tab;
    text += trimmed(row[2]);
    text += ' ';
    text += tab;
    if (!is_without_card(stock))
        text += text_of(row[3]);
    text += tab;
    text += number_field(row[4], 8, 3);
    text += tab;
    text += amount(row[5]);
}

/// The items of the orders `selected`.
void write_items(Database& database, const Sql& selected, AtomicFile& file) {
    // Plain joins, which the engines read fastest: an order number and a stock number are each
    // the key of their table, so that a line meets one order and at most one card.
    const bool has_cards = database.has_table(druh_skl::table);
    const QString select =
        "SELECT p.\"id_obj\", p.\"skl_cislo\", p.\"druh\", " +
        QString(has_cards ? "s.\"dopl_nazov\"" : "''") +
        ", p.\"mnozstvo\", p.\"cena\", p.\"id_riadok\" FROM \"o_polozky\" p JOIN "
        "\"zakazka\" z ON z.\"zakazka\" = p.\"id_obj\"" +
        (has_cards ? " LEFT JOIN \"druh_skl\" s ON s.\"skl_cislo\" = p.\"skl_cislo\"" : "");
    const Sql of_selected_orders("(" +
                                     QString(selected.text)
                                         .replace("\"stav\"", "z.\"stav\"")
                                         .replace("\"ukoncenie\"", "z.\"ukoncenie\"") +
                                     ")",
                                 selected.values);
    write_lines(database, select, "p.\"id_riadok\"", of_selected_orders, file, add_item_line);
}

}  // namespace

QString Wwwzak::folder() const {
    const QString company = context_.oapp.current_folder();
    if (cadresar.trimmed().isEmpty())
        return company;
    const QString given = cadresar.trimmed();
    return QDir::isAbsolutePath(given) ? resolve_path(given) : resolve_path(company, given);
}

QString Wwwzak::path_of(const QString& name) const {
    // A folder part inside the name gives way to `cadresar`.
    const QString file = QString(name).replace('\\', '/').section('/', -1).trimmed();
    if (!is_safe_name(file))
        throw FileError("Názov exportného súboru " + file + " nie je prípustný.");
    return path_inside(folder(), file);
}

void Wwwzak::set_retval(bool outcome) {
    if (host_.retval)
        *host_.retval = outcome;
}

bool Wwwzak::sendwww() {
    if (csuborzak.trimmed().isEmpty()) {
        context_.dialogs.warn("Nemáte vyplnené meno exportného súboru...", "Export");
        return false;
    }
    const bool written = write_files();
    bool outcome = written;
    bool delivered = written;  // The after-program works on what went, so a failure skips it.
    if (written && nexpsub == 1)
        set_retval(true);
    if (lrvks && host_.refresh_hosted)
        host_.refresh_hosted();  // It tells of its own failures.
    if (!written) {
        set_retval(false);
    } else if (nexpsub == 2) {
        outcome = deliver_by_mail();
        set_retval(outcome);
    } else if (nexpsub == 3) {
        outcome = deliver_by_ftp(delivered);
        set_retval(outcome);
    }
    if (delivered)
        run_after_program();
    context_.dialogs.notice({});
    return outcome;
}

bool Wwwzak::write_files() {
    Database& database = context_.database();
    const OrderLines orders{database};
    Sql selected = zakazka::stav != "U";
    if (cktore.trimmed() == "V")
        selected = selected || zakazka::ukoncenie >= context_.clock.today().addDays(-npocdni);

    try {
        AtomicFile state_file(path_of(csuborzak));
        std::optional<AtomicFile> item_file;
        if (lpoloz)
            item_file.emplace(path_of(csuborpol));
        written_orders_ = state_file.path();
        written_items_ = item_file ? item_file->path() : QString();

        write_lines(database, "SELECT " + quoted(order_columns) + " FROM " + quoted(zakazka::table),
                    quoted("id_riadok"), Sql("(" + selected.text + ")", selected.values),
                    state_file, [&](QString& text, const Values& row) { orders.add(text, row); });
        if (item_file)
            write_items(database, selected, *item_file);
        state_file.finish();
        if (item_file)
            item_file->finish();
        state_file.commit();
        if (item_file)
            item_file->commit();
        return true;
    } catch (const Error& failure) {
        context_.dialogs.warn("Exportný súbor sa nepodarilo zapísať, nič sa neodoslalo:\n" +
                                  failure.text(),
                              "Export");
        return false;
    }
}

bool Wwwzak::deliver_by_mail() {
    if (!host_.mail) {
        context_.dialogs.warn("Export sa neodoslal e-mailom: chýba poštový program alebo "
                              "adresát. Súbory zostali v adresári " +
                                  folder() + ".",
                              "Export");
        return false;
    }
    const QString company = context_.settings[f_nazov];
    QStringList files{written_orders_};
    if (lpoloz)
        files << written_items_;
    return host_.mail("Aktualizácia zákaziek",
                      "Aktualizácia stavu zákaziek k " + date_field(context_.clock.today()) +
                          ", firma " + company,
                      files);
}

QString Wwwzak::remote_of(const QString& local) const {
    const QString file = QFileInfo(local).fileName();
    return cadrftp.isEmpty() ? lower(file) : lower((cadrftp + "/" + file).trimmed());
}

bool Wwwzak::upload(const QString& local) {
    Ftp_internet& ftp = *host_.ftp;
    ftp.lcsource = local;  // As written: names may differ in letter case only.
    ftp.lctarget = remote_of(local) + upload_suffix;
    try {
        return ftp.ftpsendfile();
    } catch (const Error&) {
        return false;
    }
}

bool Wwwzak::publish(const QString& local) {
    try {
        return host_.ftp->ftprenamefile(remote_of(local) + upload_suffix, remote_of(local));
    } catch (const Error&) {
        return false;
    }
}

bool Wwwzak::deliver_by_ftp(bool& uploaded) {
    uploaded = false;
    if (!host_.ftp) {
        context_.dialogs.warn("Na server " + cserver + " sa nepodarilo pripojiť...",
                              "Pripojenie na FTP");
        return false;
    }
    Ftp_internet& ftp = *host_.ftp;
    ftp.lcadresar = cadrftp;
    ftp.lcpodadresar.clear();
    ftp.lcpassword = cheslo;
    ftp.lcserver = cserver;
    ftp.lcusername = cuser.trimmed();
    ftp.lcproxy = cproxy.trimmed();
    ftp.lpermanent = lperm;
    ftp.nftpport = cport.trimmed().toInt();

    bool connected = false;
    try {
        context_.dialogs.notice("Zápis na vzdialený server...");
        connected = ftp.ftpconect();
    } catch (const Error&) {
    }
    if (!connected) {
        context_.dialogs.warn("Na server " + cserver + " sa nepodarilo pripojiť...",
                              "Pripojenie na FTP");
        return false;
    }
    // Each file goes under a name of its own, and takes its published name only once both are
    // there whole: a broken-off upload never leaves a part of a file where the site reads it.
    bool sent = upload(written_orders_);
    if (lpoloz)
        sent = upload(written_items_) && sent;
    sent = sent && publish(written_orders_);
    if (lpoloz)
        sent = sent && publish(written_items_);
    if (!sent) {
        try {
            ftp.ftpclose();
        } catch (const Error&) {
        }
        context_.dialogs.warn("Prenos na server nebol úspešný...", "Download súborov");
        return false;
    }
    uploaded = true;  // A connection that does not close cleanly still delivered the files.
    bool closed = false;
    try {
        closed = ftp.ftpclose();
    } catch (const Error&) {
    }
    if (!closed) {
        context_.dialogs.warn("Prenos na server nebol úspešný...", "Download súborov");
        return false;
    }
    context_.dialogs.show({"Prenos súborov bol úspešný...", "Export", Icon::Information,
                           Buttons::Ok, Answer::Ok, std::chrono::seconds(3)});
    return true;
}

void Wwwzak::run_after_program() {
    const QString program = cprgafter.trimmed();
    if (program.isEmpty())
        return;
    const std::optional<QString> found = QDir::isAbsolutePath(program)
                                             ? find_path(program)
                                             : find_path(context_.oapp.current_folder(), program);
    if (!found || !file_exists(*found))
        return;
    try {
        start_program({*found, {}, context_.oapp.current_folder()});
    } catch (const Error& failure) {
        context_.dialogs.warn(failure.text(), "Export");
    }
}

}  // namespace ravik
