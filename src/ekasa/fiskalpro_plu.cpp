// The FiskalPro register's articles: the rules that turn a stock card into one, and the PLU files
// that the register's own tools import.

#include "ekasa/fiskalpro.h"
#include "frame/opendbf.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/stock.h"

#include <QDir>

namespace ravik {
namespace {

// Turns stock cards into register articles and writes them as a numbered series of
// semicolon-separated files. fill_euro_te loads the cards into euro_te and offline_plu walks that
// list, so the list has to be filled first. For each card article_vat decides whether it can be
// exported at all, and plu_line then builds its row from the price, group and unit rules. Price
// lookups go back to the database through zistiakccenu unless the card refuses promotions. Cards
// and files that could not be exported are collected on the way and told at the end.
constexpr auto plu_header = "PLU;EAN;NAME;SHORTNAME;GROUP;GROUPNAME;SP;NETTO;MUID;VATID;PACK;HK;"
                            "ACTIVE;CAT;CATORD";
constexpr int files = 10;
// With 10 files this caps an export at 9980 articles; the header row of a file is not counted.
constexpr int items_per_file = 998;

/// Columns of the stock cards that only some companies have.
namespace card {
using namespace types;
// fill_euro_te reads these columns with get_or, so a table without one of them yields the fallback
// given there.
inline constexpr Column<QString> textecr{"textecr", text(40)};
inline constexpr Column<Decimal> p_cdii{"p_cdii", money};
inline constexpr Column<Decimal> p_cdiii{"p_cdiii", money};
inline constexpr Column<bool> lakccena{"lakccena", logical};
inline constexpr Column<bool> o_plu{"o_plu", logical};
inline constexpr Column<bool> nepouzivat{"nepouzivat", logical};
inline constexpr Column<QString> pripoj{"pripoj", stock_key};
}  // namespace card

/// Promotional prices of the stock cards, and the actions they belong to.
namespace druh_skl_ceny {
using namespace types;
inline constexpr auto table = "druh_skl_ceny";
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key};
inline constexpr Column<QString> id_akcia{"id_akcia", text(10)};
inline constexpr Column<QDate> zac_ob{"zac_ob", date};
inline constexpr Column<QDate> kon_ob{"kon_ob", date};
inline constexpr Column<Decimal> p_cd{"p_cd", money};
}  // namespace druh_skl_ceny
namespace s_akcceny {
using namespace types;
inline constexpr auto table = "s_akcceny";
inline constexpr Column<QString> id_akcia{"id_akcia", text(10)};
inline constexpr Column<QString> partner{"partner", partner_key};
inline constexpr Column<QString> partskup{"partskup", text(10)};
inline constexpr Column<QDate> dzacakc{"dzacakc", date};
inline constexpr Column<QDate> dkonakc{"dkonakc", date};
inline constexpr Column<QString> sklad{"sklad", text(3)};
}  // namespace s_akcceny

/// A field of an unquoted line: ";" or a line break would shift the columns after it.
QString field(QString text) {
    return text.replace(u';', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

// Names stay in lower case, because article_unit lowers the card's unit before comparing; an entry
// with a capital would never match.
const std::pair<const char*, int> unit_codes[] = {{"l", 2},   {"kg", 6},  {"m", 8},
                                                  {"m2", 19}, {"m3", 20}, {"t", 17}};

}  // namespace

// An empty result means that the rate has no code, and offline_plu leaves such a card out. With
// dph1 at 10 and dph2 at 20, a card at 20 gives "1", at 10 gives "2", at 0 gives "5" and at 15
// gives nothing. A configured rate may itself be zero, so both matches test for that first;
// otherwise a zero-rated card would get the code of a taxed one.
QString Fiskalpro::article_vat(const Decimal& dan) const {
    const Decimal reduced = context()[dph1];
    const Decimal standard = context()[dph2];
    if (dan == standard)
        return standard.is_zero() ? "5" : "1";
    if (dan == reduced)
        return reduced.is_zero() ? "5" : "2";
    if (dan.is_zero())
        return "5";
    return {};
}

// The price level picks the base price, and any level other than 2 or 3 means p_cdi. A card with
// lakccena set skips the promotion lookup.
Decimal Fiskalpro::article_price(const PluCard& card) const {
    Decimal price = cenuroven == 2 ? card.p_cdii : cenuroven == 3 ? card.p_cdiii : card.p_cdi;
    if (!card.lakccena) {
        const Decimal promotional = zistiakccenu(card.skl_cislo);
        // Zero stands for "no promotion". Any positive promotional price replaces the base price,
        // even a higher one.
        if (promotional > Decimal())
            price = promotional;
    }
    return price.rounded(2);
}

// Only the first character counts, and only when lposliskup is on: "35" gives 3, while "8", "A1"
// and an empty group fall back to 1. The emptiness test must come before group[0].
int Fiskalpro::article_group(const PluCard& card) const {
    const QString group = card.skupina.trimmed();
    if (lposliskup && !group.isEmpty() && group[0] >= u'1' && group[0] <= u'7')
        return group[0].digitValue();
    return 1;
}

// The whole trimmed word has to match: "KG " gives 6, and a unit that is not in the table gives 1.
int Fiskalpro::article_unit(const PluCard& card) const {
    const QString word = card.mer_jed.trimmed().toLower();
    for (const auto& [name, code] : unit_codes)
        if (word == name)
            return code;
    return 1;
}

// The message gives the full count but lists at most 20 items, so a large export cannot fill the
// dialog.
void Fiskalpro::tell_left_out(const QStringList& items, const QString& caption) const {
    if (items.isEmpty())
        return;
    const QString listed = items.mid(0, 20).join(", ") + (items.size() > 20 ? ", ..." : "");
    dialogs().warn(QString("Položky so sadzbou DPH, ktorá nie je základná, znížená ani nulová, "
                           "neboli odoslané (%1): %2")
                       .arg(items.size())
                       .arg(listed),
                   caption);
}

// Rows are tried in id_riadok order and the first one valid today wins, so overlapping promotions
// are settled by row order and not by price. Zero comes back when the table is missing or no row
// fits.
Decimal Fiskalpro::zistiakccenu(const QString& lcsklcis) const {
    if (!table_exists(context(), druh_skl_ceny::table))
        return {};
    const Records prices =
        database_of(context(), druh_skl_ceny::table)
            .select(druh_skl_ceny::table,
                    druh_skl_ceny::skl_cislo.equals_trimmed(lcsklcis.trimmed()), id_riadok.name());
    const bool has_actions = table_exists(context(), s_akcceny::table);
    const QDate today = context().clock.today();
    for (const Record& price : prices) {
        const QString action = price.get(druh_skl_ceny::id_akcia).trimmed();
        if (action.isEmpty())
            continue;
        QDate from = price.get(druh_skl_ceny::zac_ob);
        QDate to = price.get(druh_skl_ceny::kon_ob);
        QString warehouse;
        if (has_actions) {
            const std::optional<Record> found =
                database_of(context(), s_akcceny::table)
                    .select_first(s_akcceny::table, s_akcceny::id_akcia.equals_trimmed(action));
            // Only an action without a partner or partner group replaces the row's own dates and
            // brings a warehouse limit. Otherwise the dates of the price row stay in force and no
            // warehouse is compared.
            if (found && found->get(s_akcceny::partner).trimmed().isEmpty() &&
                found->get(s_akcceny::partskup).trimmed().isEmpty()) {
                from = found->get(s_akcceny::dzacakc);
                to = found->get(s_akcceny::dkonakc);
                warehouse = found->get(s_akcceny::sklad).trimmed();
            }
        }
        // A blank warehouse on either side matches everything; only two different non-blank ones
        // rule the row out.
        if (!sklad.trimmed().isEmpty() && !warehouse.isEmpty() && warehouse != sklad.trimmed())
            continue;
        // Both days are inclusive and both must be set, so a promotion without an end date does
        // not apply.
        if (from.isValid() && from <= today && to.isValid() && to >= today)
            return price.get(druh_skl_ceny::p_cd);
    }
    return {};
}

// Rebuilds the list from scratch, so a missing card table leaves it empty rather than holding the
// previous cards. The cards come sorted by skl_cislo, which also fixes their order in the files.
void Fiskalpro::fill_euro_te() {
    using namespace druh_skl;
    euro_te.clear();
    if (!table_exists(context(), table))
        return;
    const QString warehouse = inputs().kasa.get(s_kasy::sklad).trimmed();
    // The stock level has one column per warehouse: warehouse "A1" is looked up in "stava1". A row
    // without that column is skipped like one with zero stock, whereas a negative stock still
    // passes.
    const QString stock = "stav" + warehouse.toLower();
    for (const Record& row : database_of(context(), table).select(table, {}, skl_cislo.name())) {
        // The register sells what its warehouse holds; without a warehouse, every card.
        if (!warehouse.isEmpty() && (!row.has(stock) || row.value(stock).as<Decimal>().is_zero()))
            continue;
        const Decimal rate = row.get(dan);
        // Zero is tested before dph1, so that a zero dph1 does not turn a zero-rated card into
        // "1". Any other rate becomes "2". A missing second or third price falls back to p_cdi, so
        // article_price finds a price at each level.
        euro_te.push_back({.skl_cislo = row.get(skl_cislo),
                           .jkpov = row.get(jkpov),
                           .objcis = row.get(objcis),
                           .druh = row.get(druh),
                           .dopl_nazov = row.get(dopl_nazov),
                           .textecr = row.get_or(card::textecr, {}),
                           .skupina = row.get(skupina),
                           .dph_hlad = rate.is_zero()            ? "0"
                                       : rate == context()[dph1] ? "1"
                                                                 : "2",
                           .dan = rate,
                           .p_cdi = row.get(p_cdi),
                           .p_cdii = row.get_or(card::p_cdii, row.get(p_cdi)),
                           .p_cdiii = row.get_or(card::p_cdiii, row.get(p_cdi)),
                           .lakccena = row.get_or(card::lakccena, false),
                           .o_plu = row.get_or(card::o_plu, false),
                           .nepouzivat = row.get_or(card::nepouzivat, false),
                           .pripoj = row.get_or(card::pripoj, {}),
                           .mer_jed = row.get(mer_jed)});
    }
}

// Splits euro_te over the series; next runs on from file to file. 2000 exportable cards give files
// of 998, 998 and 4 rows. An empty list still produces the first file, with only its header.
void Fiskalpro::offline_plu() {
    stav_percenta = 0;
    const QString folder = inputs().kasa.get(s_kasy::rport).trimmed();
    const auto path_of = [&](int number) {
        return resolve_path(folder, QString("plu_z%1.csv").arg(number));
    };
    QStringList failed, left_out;
    QString last;
    std::size_t next = 0;
    bool netto = true;
    int number = 1;
    for (; number <= files; ++number) {
        const QString path = path_of(number);
        QStringList lines{plu_header};
        // Left-out cards advance next but not written, so they take no room in the file.
        for (int written = 0; written < items_per_file && next < euro_te.size(); ++next) {
            const PluCard& item = euro_te[next];
            ++stav_percenta;
            const QString vat = article_vat(item.dan);
            if (vat.isEmpty()) {
                left_out << item.skl_cislo.trimmed() + " " + item.druh.trimmed();
                continue;
            }
            // An item not to be sold keeps the netto flag of the one before it.
            if (!item.nepouzivat)
                netto = !item.o_plu;
            lines << plu_line(item, vat, netto);
            ++written;
        }
        try {
            write_file(path, encode(lines.join("\r\n") + "\r\n").bytes);
            last = path;
        } catch (const Error&) {
            // The cards of a failed file are not retried in the next one; the loop goes on and the
            // path is reported at the end.
            dialogs().notice("Nemôžem otvoriť súbor ...");
            failed << path;
        }
        // Leaving here keeps number at the last file attempted, which is where the clean-up below
        // starts from.
        if (next >= euro_te.size())
            break;
    }
    // The register imports every file of the series it finds: an earlier, larger export's files
    // that this one did not write would bring their items back.
    QStringList stale;
    // After three files this removes numbers 4 to 10. When all ten were used, number is already 11
    // and nothing is removed.
    for (++number; number <= files; ++number) {
        const QString path = path_of(number);
        try {
            if (file_exists(path))
                remove_file(path);
        } catch (const Error&) {
            stale << QDir::toNativeSeparators(path);
        }
    }
    tell_left_out(left_out, "Export PLU FiskalPro");
    tell_plu_files(stale, failed, euro_te.size() - next, last);
}

QString Fiskalpro::plu_line(const PluCard& item, const QString& vat, bool netto) const {
    // The 15 values must stay in the order of plu_header. The name is trimmed again after the cut
    // to 24 characters, since the cut can end on a space. A price of 1.5 is written as "1,50" and
    // group 3 as "03".
    return QStringList{field(item.skl_cislo.trimmed()),
                       field(item.jkpov.trimmed()),
                       field(item.druh.trimmed().left(24).trimmed()),
                       field(item.textecr.trimmed()),
                       QString::number(article_group(item)).rightJustified(2, u'0'),
                       {},
                       article_price(item).text(2).replace(u'.', u','),
                       netto ? "1" : "0",
                       QString::number(article_unit(item)),
                       vat,
                       "1",
                       "0",
                       item.nepouzivat ? "0" : "1",
                       "0",
                       "0"}
        .join(u';');
}

void Fiskalpro::tell_plu_files(const QStringList& stale, const QStringList& failed,
                               std::size_t beyond, const QString& last) const {
    // Each loss is told: one must not hide another.
    if (!stale.isEmpty())
        dialogs().stop("Súbor " + stale.join(", ") +
                           " z predchádzajúceho exportu sa nepodarilo odstrániť, pokladnica by z "
                           "neho načítala staré položky.",
                       "Export PLU FiskalPro");
    if (!failed.isEmpty())
        dialogs().stop("Súbor " + failed.join(", ") +
                           " sa nepodarilo zapísať, jeho položky v pokladnici nebudú.",
                       "Export PLU FiskalPro");
    if (beyond > 0)
        dialogs().stop(QString("Súbory PLU boli vytvorené, ale %1 položiek nad %2 sa do nich "
                               "nezmestilo.")
                           .arg(beyond)
                           .arg(files * items_per_file),
                       "Export PLU FiskalPro");
    // Success is told only when no file failed, none was left behind and every card was reached.
    // Cards without a VAT code do not prevent it, as tell_left_out has already named them.
    if (stale.isEmpty() && failed.isEmpty() && beyond == 0)
        dialogs().inform("Súbor " + QDir::toNativeSeparators(last) + " bol vytvorený...",
                         "Export PLU FiskalPro");
}

}  // namespace ravik
