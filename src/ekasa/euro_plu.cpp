// The EURO register's table of articles (PLU): loading it from the stock cards, and reading back
// what was sold of each.

#include "ekasa/euro.h"
#include "ekasa/receipt_settings.h"
#include "frame/opendbf.h"
#include "platform/core/code_page.h"
#include "platform/core/device_reply.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/stock.h"

#include <QDir>

#include <set>

namespace ravik {
namespace {

// Eleven columns, in the order in which `plu_record` writes its values; adding or moving one means
// changing both.
constexpr auto upload_header =
    "PLU_PRICE;PLU_NAME;PLU_BARCODE;PLU_TAXRATE;PLU_SPEC_REG;PLU_DPT;PLU_UNIT;PLU_LINK;"
    "PLU_OTHERPRICE;PLU_DESCRIPTOR;PLU_CONTAINER";
// `read_sale_record` picks its values by position in this list: 0 is the name, 3 the quantity and
// 4 the amount.
constexpr auto readout_header = "PLU_NAME;PLU_BARCODE;PLU_TAXRATE;PLU_QUANTITY;PLU_AMOUNT";
constexpr int buffer_size = 250;
/// The copy keeps a PLU number whole: the register's numbers run to nine digits.
constexpr int plu_width = 10;

/// The register's units, where the company keeps them.
namespace s_merjed {
using namespace types;
// `plu_record` checks that this table exists before reading it and falls back to unit 1 without
// it.
inline constexpr auto table = "s_merjed";
inline constexpr Column<QString> mer_jed{"mer_jed", text(4), "MJ"};
inline constexpr Column<int> id_mj{"id_mj", number(3), "Číslo MJ v pokladnici"};
}  // namespace s_merjed

QByteArray field(const QString& value) {
    return library_field(value, u';');
}

/// A number that is the whole text, or 0.
int whole_number(const QString& text) {
    const std::optional<Decimal> value = Decimal::parse(text.trimmed());
    // The upper bound keeps the value within an `int`. "000010" gives 10, while "12.5", "-3" and
    // 1000000000 all give 0, which `numbered_cards` treats as no PLU number.
    return value && value->is_whole() && *value > Decimal() && *value < Decimal(1'000'000'000)
               ? value->to_int()
               : 0;
}

QString level_of(const Decimal& rate, const Context& context) {
    // A rate that is neither zero nor `dph1` counts as level 2, so a card always gets one of the
    // three levels.
    return rate.is_zero() ? "0" : rate == context[dph1] ? "1" : "2";
}

}  // namespace

Records Euro::stock_cards(bool filtered) const {
    using namespace druh_skl;
    Database& database = database_of(context(), table);
    // A filter that mentions "PR_VYD" is meant for the cash desk's issues, not for the cards, and
    // is left out here.
    if (!filtered || pfilter.trimmed().isEmpty() || pfilter.toUpper().contains("PR_VYD"))
        return database.select(table, {}, skl_cislo.name());
    // The filter is an expression over the fields of the cards, so the rows are walked with a
    // cursor; the order is set to match that of the unfiltered selection.
    Cursor cards(database, table, {.buffering = Buffering::None});
    cards.set_filter(pfilter);
    cards.set_order(skl_cislo.name());
    Records rows;
    for (const Cursor& card : cards)
        rows.push_back(card.to_record());
    return rows;
}

std::vector<std::pair<int, PluCard>> Euro::numbered_cards(int limit, bool filtered) const {
    using namespace druh_skl;
    std::vector<std::pair<int, PluCard>> cards;
    // The order of the cards is kept and numbers may repeat. Callers that need one card for a
    // number keep the first.
    for (const Record& row : stock_cards(filtered)) {
        PluCard card{.skl_cislo = row.get(skl_cislo),
                     .jkpov = row.get(jkpov),
                     .druh = row.get(druh),
                     .dopl_nazov = row.get(dopl_nazov),
                     .skupina = row.get(skupina),
                     .dph_hlad = level_of(row.get(dan), context()),
                     .p_cdi = row.get(p_cdi),
                     .p_cdii = row.get(p_cdii),
                     .p_cdiii = row.get(p_cdiii),
                     .mer_jed = row.get(mer_jed)};
        // The key is the EAN code or the stock number. With a limit of 23000, "000010" is taken as
        // 10, while 23001 and a key that is no number are left out.
        const int number = whole_number(lparujean ? card.jkpov : card.skl_cislo);
        if (number >= 1 && number <= limit)
            cards.emplace_back(number, std::move(card));
    }
    return cards;
}

QByteArray Euro::plu_record(const PluCard& card) const {
    // Any level other than 2 or 3 takes the first price.
    Decimal price = cenuroven == 2 ? card.p_cdii : cenuroven == 3 ? card.p_cdiii : card.p_cdi;
    // A card not already marked with `lakccena` may take a promotional price, but only one above
    // zero. `zistiakccenu` gives zero for this register, so the price of the level stands.
    if (!card.lakccena && zistiakccenu(card.skl_cislo) > Decimal())
        price = zistiakccenu(card.skl_cislo);
    QString name = card.druh.trimmed();
    // With supplementary texts on, the first text that is not blank wins: `textecr`, then
    // `dopl_nazov`, then the plain name.
    if (doplnujuci)
        name = !card.textecr.trimmed().isEmpty()      ? card.textecr.trimmed()
               : !card.dopl_nazov.trimmed().isEmpty() ? card.dopl_nazov.trimmed()
                                                      : card.druh.trimmed();
    const QString level = card.dph_hlad.trimmed();
    // The same crossing of numbers as in `vat_code`: level 2 becomes 1, level 1 becomes 2 and
    // level 0 becomes 3. Anything else passes unchanged.
    const QString tax = level == "2" ? "1" : level == "1" ? "2" : level == "0" ? "3" : level;
    // Only a first digit from 1 to 7 names a department, so group "35" goes to 3 and group "81" to
    // 1. A blank group gives a null character, which lies below that range and also ends in 1.
    const QChar group = card.skupina.trimmed().isEmpty() ? QChar() : card.skupina.trimmed()[0];
    const QString department =
        lposliskup && group >= u'1' && group <= u'7' ? QString(group) : QString("1");
    QString unit = "1";
    if (table_exists(context(), s_merjed::table)) {
        // Units are compared without spaces and in lower case, so "K s" matches "ks". The first
        // matching row with a positive number is used; without one the unit stays 1.
        const QString wanted = card.mer_jed.simplified().remove(u' ').toLower();
        for (const Record& row : database_of(context(), s_merjed::table).select(s_merjed::table))
            if (row.get(s_merjed::mer_jed).simplified().remove(u' ').toLower() == wanted &&
                row.get(s_merjed::id_mj) > 0) {
                unit = QString::number(row.get(s_merjed::id_mj));
                break;
            }
    }
    const QString packaging = context()[s_cob].trimmed();
    // The group must be given, because every text starts with an empty prefix and all cards would
    // become packaging. The whole group is compared here, not its first character alone.
    const bool container = !packaging.isEmpty() && card.skupina.trimmed().startsWith(packaging);
    const QString link = card.pripoj.trimmed().isEmpty() ? QString("0") : card.pripoj.trimmed();
    // The values follow `upload_header` column by column. A card at 1.5 of level 2, with no link
    // or department, starts with "1.50" and has tax 1, department 1 and link 0.
    return QByteArray(price.text(2).toLatin1()) + ";" + field(name) + ";" +
           field(card.jkpov.trimmed()) + ";" + field(tax) + ";0;" + department.toLatin1() + ";" +
           unit.toLatin1() + ";" + field(link) + ";" +
           (card.o_plu && !card.nepouzivat ? "1" : "0") + ";0;" + (container ? "1" : "0");
}

bool Euro::posli_polozky() {
    return operation([&]() -> bool {
        Connection link(*this);
        if (!link)
            return false;
        // A size of 0 means that it is not known, so the register is asked; a failed query counts
        // as 0 and then no stock card is within the limit.
        if (nplucount == 0)
            nplucount = std::max(plu_table_size(), 0);
        // Cards put into `euro_te` beforehand are loaded instead of the stock, and then neither
        // `pfilter` nor `pocet_plu` plays a part.
        if (euro_te.empty())
            for (auto& [number, card] : numbered_cards(pocet_plu > 0 ? pocet_plu : nplucount, true))
                euro_te.push_back(std::move(card));
        // Numbers beyond the register's table are dropped before sending, so one of them does not
        // stop the loading. This matters for cards supplied by the caller and for a `pocet_plu`
        // above the table size.
        std::erase_if(euro_te, [this](const PluCard& card) {
            return whole_number(lparujean ? card.jkpov : card.skl_cislo) > nplucount;
        });
        const ProgressScope progress(context().progress, "Komunikácia EURO/o",
                                     static_cast<qint64>(euro_te.size()));
        QByteArray header(buffer_size + 1, '\0');
        dll_->OpenTable("PLU");
        dll_->GetHeader(header.data(), buffer_size);
        // The header must be set before the first record, as it tells the register how to read the
        // fields.
        dll_->SetHeader(upload_header);
        bool loaded = true;
        for (const PluCard& card : euro_te) {
            // With EAN codes the key is the code; its end is the zero character of the text.
            const QString key = (lparujean ? card.jkpov : card.skl_cislo).trimmed();
            context().progress.advance(key);
            if ((nvysl = dll_->SetRecord(field(key).constData(), plu_record(card).constData())) !=
                0) {
                erp_zisti_err(nvysl);
                dialogs().stop("Chyba pri položke č." + card.skl_cislo.trimmed() + " " +
                                   card.druh.trimmed() + "\n" +
                                   (err_name.isEmpty() ? err_text : err_name),
                               "Chyba pri posielaní PLU do ECR");
                // Leaves the loop without returning, so that the table is still closed and the
                // list cleared below.
                loaded = false;
                break;
            }
        }
        dll_->CloseTable("PLU");
        // Emptied after a refusal as well, so the next call takes the stock cards afresh unless
        // the caller fills the list again.
        euro_te.clear();
        return loaded;
    });
}

// Reads, keeps and clears within one link: `Connection` lives until the return, so the closing
// report goes over the same connection as the readout.
QString Euro::predaj_poloziek() {
    Connection link(*this);
    if (!link)
        return "ERR";
    akt_eute.clear();
    // `pfilter` is not applied here: the closure clears counters without regard to it, and sales
    // of cards left out by a filter would go unread.
    std::vector<std::pair<int, PluCard>> cards = numbered_cards(nplucount);
    // Two cards of one number ("10" and "000010") are one PLU, read and booked once.
    std::set<int> seen;
    // The first card of a number stays, and `book_sales` also keeps the first, so the readout and
    // the booking use the same card.
    std::erase_if(cards, [&](const auto& card) { return !seen.insert(card.first).second; });
    const ProgressScope progress(context().progress, "Komunikácia EURO/o",
                                 static_cast<qint64>(cards.size()));
    if (!read_plu_sales(cards))
        return "ERR";
    // Nothing sold ends the work before the closure, so no copy is written, no counter is cleared
    // and `skv` keeps its old lines.
    if (akt_eute.empty())
        return "EMPTY";
    return close_plu_day();
}

bool Euro::read_plu_sales(const std::vector<std::pair<int, PluCard>>& cards) {
    QByteArray header(buffer_size + 1, '\0');
    dll_->OpenTable("PLU");
    dll_->GetHeader(header.data(), buffer_size);
    dll_->SetHeader(readout_header);
    bool told_empty = false;
    for (const auto& [number, card] : cards) {
        context().progress.advance();
        QByteArray answer(buffer_size + 1, '\0');
        if ((nvysl = dll_->GetRecord(QByteArray::number(number).constData(), answer.data(),
                                     buffer_size)) != 0) {
            // The table is closed and the sales read so far are dropped before the message, so a
            // half-finished readout cannot be booked by a later `prev_skv`.
            abandon_plu_sales();
            erp_zisti_err(nvysl);
            dialogs().stop(
                QString("Predaj PLU %1 sa nedal načítať, PLU uzávierka sa nevykonala.\n%2")
                    .arg(number)
                    .arg(err_name.isEmpty() ? err_text : err_name),
                "Chyba pri čítaní PLU z ECR");
            return false;
        }
        const QByteArray record = answer.left(qstrnlen(answer.constData(), buffer_size));
        if (decode(record).trimmed().isEmpty()) {
            // An empty record is passed over; the user is told of the first one only, and not once
            // for each PLU.
            if (!std::exchange(told_empty, true))
                dialogs().inform("Ziadne data");
            continue;
        }
        // The closure clears every counter of the register: a sale that is not read whole here
        // would be lost, so such a record stops the readout before it.
        std::optional<PluSale> sale;
        try {
            // The library ends what it gives with a zero: a record that fills the buffer was cut.
            if (record.size() >= buffer_size - 1)
                throw BadValue("Záznam je dlhší, ako sa dá načítať.");
            sale = read_sale_record(decode(record));
        } catch (const BadValue& error) {
            abandon_plu_sales();
            dialogs().stop(
                QString("Predaj PLU %1 sa nedal načítať celý, PLU uzávierka sa nevykonala.\n%2")
                    .arg(number)
                    .arg(error.text()),
                "Chyba pri čítaní PLU z ECR");
            return false;
        }
        if (!sale)
            continue;
        // The record does not carry the number it was asked for, so the card and the PLU are added
        // here. "000010" is kept as "10", which `book_sales` later turns back into the number.
        sale->skl_cislo = card.skl_cislo;
        sale->plu = QString::number(number);
        akt_eute.push_back(std::move(*sale));
    }
    dll_->CloseTable("PLU");
    return true;
}

void Euro::abandon_plu_sales() {
    // Counters that were not read must not be cleared: the sales stay in the register.
    dll_->CloseTable("PLU");
    akt_eute.clear();
}

QString Euro::close_plu_day() {
    // The copy is the only record of the sales once the counters are cleared: without it the
    // counters stay.
    try {
        // Written before the booking is tried, so the message about unbooked sales can name a file
        // that already exists.
        backup_file = keep_copy();
    } catch (const Error& error) {
        dialogs().stop(QString("Predaj PLU sa nepodarilo uložiť, PLU uzávierka sa nevykonala a "
                               "predaj zostáva v pokladnici.\n%1")
                           .arg(error.text()),
                       "Chyba uzávierky");
        return "ERR";
    }
    // The counters are cleared only when every sale they hold becomes a line.
    Skv lines;
    // One sale that cannot be booked stops the whole closure. The lines are gathered in a local
    // list, so `skv` is still untouched at this point.
    if (const QStringList unbooked = book_sales(lines); !unbooked.isEmpty()) {
        dialogs().stop(unbooked.join('\n') +
                           QString("\nPLU uzávierka sa nevykonala a predaj zostáva v pokladnici; "
                                   "načítaný predaj je uložený v súbore %1.")
                               .arg(QDir::toNativeSeparators(backup_file)),
                       "Chyba pri čítaní PLU z ECR");
        return "ERR";
    }
    QString result = "OK";
    // Clears the counters without printing. It comes last among the steps that can fail, once the
    // copy is on disk and the lines are ready.
    if (dll_->MakeReport("PLU", "day;Z_Report;no_print;Mode_R", "", "") != 0) {
        dialogs().stop("Chyba pri Z-uzávierke PLU na ECR...", "Chyba uzávierky");
        result = "ERR";
    }
    // The lines are handed over even when clearing failed, so "ERR" from this step differs from
    // the earlier ones, which leave `skv` as it was.
    set_skv(std::move(lines));
    return result;
}

std::optional<PluSale> Euro::read_sale_record(const QString& record) {
    const QStringList parts = record.split(u';');
    // Fewer than five fields mean a damaged record, and throwing stops the readout; fields beyond
    // the fifth are ignored.
    if (parts.size() < 5)
        throw BadValue(QString("Záznam má %1 z 5 polí.").arg(parts.size()));
    // Both counts must be blank. With just one of them blank the record goes on, and the blank one
    // is read as zero.
    if (parts[3].trimmed().isEmpty() && parts[4].trimmed().isEmpty())
        return std::nullopt;  // A PLU that has no counts yet.
    // An empty count is none; a count that is there must be a number.
    const auto count = [](const QString& text, const char* field) {
        return text.trimmed().isEmpty() ? Decimal() : reply_number(text, field);
    };
    const Decimal quantity = count(parts[3], "PLU_QUANTITY");
    const Decimal amount = count(parts[4], "PLU_AMOUNT");
    // Money taken with no quantity is still a sale: it is kept, and stops the closure.
    if (quantity.is_zero() && amount.is_zero())
        return std::nullopt;
    // The name and the EAN are cut to 24 and 13 characters, the widths of their columns in the
    // copy. A record with 3.000 and 10.00 in its last two fields becomes a quantity of 3 and
    // takings of 10.00.
    return PluSale{.nazov = parts[0].trimmed().left(24),
                   .priznak = parts[2].trimmed(),
                   .ean = parts[1].trimmed().left(13),
                   .trzba = amount,
                   .mnozstvo = quantity};
}

QString Euro::keep_copy() const {
    const QString folder = make_folder(QDir(context()[e_cesta]).filePath("BACKUP_PLU_Z"));
    const DateTime now = context().clock.now();
    // The time of day in milliseconds, written in base 36, keeps names short and sets apart
    // readouts of one day. Noon is 43200000 ms and gives "PPXC0"; one second after midnight gives
    // "RS", padded to "000RS".
    const QString unique = QString::number(now.time().msecsSinceStartOfDay(), 36).toUpper();
    const QString path =
        QDir(folder).filePath("ETE_" + ckasy.trimmed() + "_" + now.date().toString("yyyyMMdd") +
                              "_" + pad_left(unique, 5, u'0').right(5) + ".dbf");
    // The columns stand in the order of the values given to `add` below, and both lists have to
    // change together.
    DbfWriter copy(path, {{"skl_cislo", types::stock_key},
                          {"plu", types::text(plu_width)},
                          {"nazov", types::text(24)},
                          {"cena", types::number(10, 3)},
                          {"priznak", types::text(12)},
                          {"ean", types::text(13)},
                          {"trzba", types::number(10, 3)},
                          {"mnozstvo", types::number(10, 3)},
                          {"zasoba", types::text(14)}});
    for (const PluSale& sale : akt_eute)
        copy.add({sale.skl_cislo, sale.plu, sale.nazov, sale.cena, sale.priznak, sale.ean,
                  sale.trzba, sale.mnozstvo, sale.zasoba});
    // The path is answered only after the commit, so an error while writing reaches
    // `close_plu_day` as an exception and the counters stay.
    copy.commit();
    return path;
}

void Euro::prev_skv() {
    Skv lines;
    // The sentences about unbooked sales are dropped here; a caller that needs them uses
    // `book_sales` directly.
    book_sales(lines);
    set_skv(std::move(lines));
}

QStringList Euro::book_sales(Skv& lines) const {
    std::map<int, PluCard> by_number;
    // No table limit applies here, so a sale still finds its card if `nplucount` was lowered after
    // the readout. `emplace` leaves the first card of a number in place.
    for (auto& [number, card] : numbered_cards(std::numeric_limits<int>::max()))
        by_number.emplace(number, std::move(card));
    QStringList unbooked;
    for (const PluSale& sale : akt_eute) {
        // Sorted out before the unit price is worked out, as that divides by the quantity.
        if (sale.mnozstvo.is_zero()) {
            unbooked << QString("Predaj PLU %1 %2 má množstvo 0 a sumu %3.")
                            .arg(sale.plu, sale.nazov, sale.trzba.text(2).replace('.', ','));
            continue;
        }
        const auto card = by_number.find(whole_number(sale.plu));
        if (card == by_number.end()) {
            unbooked << QString("Predaj PLU %1 %2 nemá skladovú kartu.").arg(sale.plu, sale.nazov);
            continue;
        }
        // The register gives only totals, so the unit price comes from them: 10.00 for 3 pieces is
        // 3.333... and is not rounded here, which lets price times quantity come back to the
        // takings.
        const Decimal price = sale.trzba / sale.mnozstvo;
        // A tax id that the register should not give is taken at the standard rate.
        const Decimal rate = sale.priznak == "2"   ? context()[dph1]
                             : sale.priznak == "3" ? Decimal()
                                                   : context()[dph2];
        // Only the stock number comes from the card; the name and the EAN are those the register
        // sold under. The net price takes the tax out of the gross one: 1.20 at 20 percent is 1.20
        // / 1.2 = 1.00, and at a zero rate both are equal.
        lines.push_back({.sklcis = card->second.skl_cislo,
                         .druh = sale.nazov,
                         .mnozstvo = sale.mnozstvo,
                         .cena = price / (rate / 100 + 1),
                         .cenasdph = price,
                         .dan = rate,
                         .jkpov = sale.ean});
    }
    return unbooked;
}

}  // namespace ravik
