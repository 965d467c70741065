#include "autkom/jobs/sms_notices.h"

#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "platform/store/transaction.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/unattended.h"
#include "schema/zakazka.h"
#include "servis/order_lines.h"

namespace ravik {
namespace {

const QStringList mobile_prefixes = {"09", "60", "72", "73", "77"};

/// A mobile number: one of the prefixes that count as such.
bool is_mobile_number(const QString& number) {
    return std::ranges::any_of(mobile_prefixes,
                               [&](const QString& prefix) { return number.startsWith(prefix); });
}

}  // namespace

void SmsNotices::generujtext() {
    const std::pair<const char*, QString> placeholders[] = {
        {"<ZAK>", czakazka.trimmed()},         {"<TYP>", ctyp.trimmed()},
        {"<CENA>", ncena.text(2).trimmed()},   {"<VYR>", cvyrobca.trimmed()},
        {"{{ZAK}}", czakazka.trimmed()},       {"{{TYP}}", ctyp.trimmed()},
        {"{{CENA}}", ncena.text(2).trimmed()}, {"{{VYR}}", cvyrobca.trimmed()},
    };
    QString text = cpredloha.trimmed();
    for (const auto& [placeholder, value] : placeholders)
        text.replace(placeholder, value);
    sender_.c_message = text;
}

void SmsNotices::name_log() {
    const DateTime now = context_.clock.now();
    log_path_ = QDir(context_.oapp.current_folder())
                    .filePath("smslog_" + now.date().toString("yyyyMMdd") +
                              now.time().toString("hhmmss") + ".txt");
}

void SmsNotices::log(const QString& text) {
    append_to_file(log_path_, encode("\r\n" + text).bytes);
}

void SmsNotices::read_template() {
    if (const auto path = find_path(context_.oapp.current_folder(), "sms.txt"))
        cpredloha = read_shop_text(*path);
}

void SmsNotices::read_fee() {
    Database& database = context_.database();
    if (!database.has_table(v_ohlas::table))
        return;
    const std::optional<Record> notice =
        database.select_first(v_ohlas::table, v_ohlas::id_oznam == "S", "id_riadok");
    if (!notice || !notice->get(v_ohlas::uctovat) || notice->empty(v_ohlas::skl_cislo))
        return;
    cgensklcis = notice->get(v_ohlas::skl_cislo);
    if (!database.has_table(druh_skl::table))
        return;
    const std::optional<Record> card = database.select_first(
        druh_skl::table, druh_skl::skl_cislo.equals_trimmed(cgensklcis), "id_riadok");
    if (!card)
        return;
    ngencena = card->get(druh_skl::p_cdi);
    ngencbd = card->get(druh_skl::p_ci);
    cgendruh = card->get(druh_skl::druh).trimmed();
}

void SmsNotices::mark_notified(const QString& number, bool with_fee) {
    Database& database = context_.database();
    const std::optional<Record> order =
        database.select_first(zakazka::table, zakazka::zakazka.equals_trimmed(number), "id_riadok");
    if (!order)
        return;
    const QString state = order->get(zakazka::stav).trimmed();
    if (state != "K" && state != "H")
        return;  // Handed over meanwhile, or otherwise moved on: it is left alone.
    const DateTime now = context_.clock.now();
    Record changes{{zakazka::stav, "H"},
                   {zakazka::dat_hz, DateTime(now.date(), QTime(0, 0))},
                   {zakazka::priorita, "9" + order->get(zakazka::priorita).mid(1, 1)},
                   {zakazka::id_techozn, "au"}};
    Transaction saving(database);
    if (with_fee) {
        changes.set(zakazka::koncena, order->get(zakazka::koncena) + ngencena);
        Record fee{{o_polozky::id_obj, number},
                   {o_polozky::zakazka, number},
                   {o_polozky::mnozstvo, Decimal(1)},
                   {o_polozky::aut_gen, true},
                   {o_polozky::skl_cislo, cgensklcis},
                   {o_polozky::druh, cgendruh + " (" + now.date().toString("dd.MM.") + "," +
                                         now.time().toString("hh:mm") + ")"},
                   {o_polozky::cena, ngencbd},
                   {o_polozky::datumcas, now},
                   {o_polozky::username, "au"}};
        price_line(context_, fee);
        database.insert(o_polozky::table, fee);
    }
    database.update(zakazka::table, changes, id_riadok == order->get(id_riadok));
    saving.commit();
}

bool SmsNotices::senddavka(bool& found) {
    Database& database = context_.database();
    name_log();
    Sql mobile;
    for (const QString& prefix : mobile_prefixes)
        mobile = mobile.is_empty() ? zakazka::telefon.begins_with(prefix)
                                   : mobile || zakazka::telefon.begins_with(prefix);
    const Sql selected = Sql("(") + mobile + Sql(")") && zakazka::stav == "K" &&
                         (zakazka::id_servis.is_empty() || zakazka::dat_prexs != QDate()) &&
                         zakazka::doprvyd == "O";
    const Records orders = database.select(zakazka::table, selected, "id_riadok");
    found = !orders.empty();
    if (!found)
        return true;
    read_template();
    read_fee();
    ProgressScope progress(context_.progress, "Odoslanie SMS", std::ssize(orders));
    for (const Record& order : orders) {
        czakazka = order.get(zakazka::zakazka).trimmed();
        sender_.c_telefon = e_zruszn(order.get(zakazka::telefon).trimmed());
        ctyp = order.get(zakazka::typ).trimmed();
        cvyrobca = order.get(zakazka::vyrobca).trimmed();
        const QString type = order.get(zakazka::typopravy).trimmed();
        ncena = type == "Z" || type == "R" ? Decimal() : order.get(zakazka::koncena) + ngencena;
        const QString line = czakazka + " --> " + sender_.c_telefon;
        context_.progress.describe(line);
        log(line);
        generujtext();
        if (sender_.sendtogsm() != SmsResult::Sent)
            return false;  // This order and the rest stay finished, for the next run.
        append_to_file(log_path_, "  ...OK");
        mark_notified(czakazka, ncena > Decimal() && ngencena > Decimal() &&
                                    !cgensklcis.isEmpty() && database.has_table(o_polozky::table));
        context_.progress.advance();
    }
    return true;
}

bool SmsNotices::sendbatch(bool& found) {
    using namespace e_sms_temp;
    Database& database = context_.database();
    name_log();
    found = false;
    if (!database.has_table(table))
        return true;
    // Other programs of the suite leave a waiting row empty, null or at 1 January 1900, which the
    // store reads as empty; no sending time lies before the day after.
    const Records waiting =
        database.select(table, sent < DateTime(QDate(1900, 1, 2), QTime(0, 0)), "id_riadok");
    found = !waiting.empty();
    ProgressScope progress(context_.progress, "Odoslanie SMS", std::ssize(waiting));
    for (const Record& row : waiting) {
        sender_.c_telefon = e_zruszn(row.get(telefon).trimmed());
        sender_.c_message = row.get(message).trimmed();
        const QString line = " --> " + sender_.c_telefon;
        context_.progress.describe(line);
        log(line);
        if (sender_.sendtogsm() != SmsResult::Sent)
            return false;  // The rest waits for the next run.
        append_to_file(log_path_, "  ...OK");
        // Stored at once, so that a run that breaks off later does not send it again.
        database.update(table, {{sent, context_.clock.now()}}, id_riadok == row.get(id_riadok));
        if (row.get(ident).trimmed().startsWith("VU"))
            mark_notified(row.get(e_sms_temp::zakazka).trimmed(), false);
        context_.progress.advance();
    }
    return true;
}

bool SmsNotices::sendjedno(const Row& order) {
    sender_.c_telefon = e_zruszn(order.get(zakazka::telefon).trimmed());
    ctyp = order.get(zakazka::typ).trimmed();
    cvyrobca = order.get(zakazka::vyrobca).trimmed();
    czakazka = order.get(zakazka::zakazka).trimmed();
    const QString type = order.get(zakazka::typopravy).trimmed();
    if (type == "Z" || type == "R")
        ncena = Decimal();
    read_template();
    sender_.c_ipadresa = sender_.c_ipadresa.trimmed();
    sender_.c_ipport = sender_.c_ipport.trimmed();
    if (!is_mobile_number(QString(sender_.c_telefon).remove('-'))) {
        context_.dialogs.warn("Telefónne číslo nie je správne, SMS sa neodošle...",
                              "Odosielanie SMS");
        return false;
    }
    generujtext();
    SmsResult result = SmsResult::NotSent;
    {
        const Notice sending(context_.dialogs, "Odosielanie SMS...");
        result = sender_.sendtogsm();
    }
    if (result == SmsResult::Sent) {
        context_.dialogs.show({"SMS bola odoslaná...", "Odosielanie SMS", Icon::Information,
                               Buttons::Ok, Answer::Ok, std::chrono::seconds(1)});
        return true;
    }
    const std::map<SmsResult, const char*> texts = {
        {SmsResult::NotSent, "SMS sa nepodarilo odoslať..."},
        {SmsResult::BadServiceCode, "SMS sa nepodarilo odoslať, chybný kód služby"},
        {SmsResult::RequestNotSent,
         "Nepodarilo s vytvoriť spojenie s GSM bránou, SMS nebola odoslaná..."},
        {SmsResult::NoAnswer, "Neprišla odpoveď z GSM brány, SMS zrejme nebola odoslaná..."},
    };
    context_.dialogs.warn(texts.contains(result)
                              ? texts.at(result)
                              : "Chyba pripojenia ku GSM bráne, SMS nebola odoslaná...",
                          "Odosielanie SMS");
    return false;
}

}  // namespace ravik
