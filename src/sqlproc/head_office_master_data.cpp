/*
 * Brings cards, groups, promotions, bar codes, touch keys and partners into line between a head
 * office and a branch. The methods follow three patterns: adding rows whose key the target lacks,
 * overwriting chosen columns of rows both sides have, and replacing a whole table through
 * replace_rows. Each builds its statements for the side it plays and leaves running them to
 * transfer. The third argument of transfer has to tell whether the remote side is written, so it
 * changes with the direction.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/partner.h"
#include "schema/stock.h"
#include "sqlproc/head_office_statements.h"
#include "sqlproc/s_sqlproc.h"

#include <chrono>

namespace ravik {

using namespace centrala;

namespace {

/// Above so many cards at the branch, only the cards changed lately are brought up to date.
constexpr qint64 few_cards = 2000;
// Five days back from the current time: at noon on the 10th the limit is noon on the 5th.
constexpr auto lately = std::chrono::hours(24 * 5);

/// What the head office overwrites in the branch's cards; stock and the rest stay the branch's.
const QStringList overwritten_card_columns = {
    "druh",    "dopl_nazov", "objcis", "textecr", "jkpov",   "skupina", "location",
    "p_ci",    "p_cdi",      "p_cii",  "p_cdii",  "p_ciii",  "p_cdiii", "prir_i",
    "prir_ii", "prir_iii",   "dph_tp", "pripoj",  "pripoj2", "typkarty"};
const QStringList overwritten_group_columns = {"text",    "text_full", "webcen", "zakazzlavy",
                                               "obrskup", "plantrzby", "exskup"};

}  // namespace

// Adds the cards the branch lacks, then overwrites the listed columns of those it has. pos_ncena
// goes along only with a new card; it is not among the overwritten columns, so later runs leave
// the branch's value alone.
bool S_sqlproc::cent_aktkarty(bool head_office) {
    if (!web_link_ok)
        return false;
    const QString h = head(druh_skl::table, head_office);
    const QString b = branch(druh_skl::table, head_office);
    qint64 cards = 0;
    try {
        cards = company()
                    .query_value(Sql("SELECT COUNT(*) FROM " + here(druh_skl::table)))
                    .as<qint64>();
    } catch (const Error&) {
        return false;
    }
    // Stays empty for up to 2000 cards, and the update then has no limit by time. From 2001 on, a
    // card counts when either of its two change times is within the limit.
    Sql changed;
    if (cards > few_cards) {
        const DateTime since = context_.clock.now() - lately;
        changed = Sql(eshop::column("s", "caszmeny") + " >= ? OR " +
                          eshop::column("s", "pos_zmena") + " >= ?",
                      {since, since});
    }
    return transfer(
        {},
        {copy(b, h, card_columns + QStringList{"pos_ncena"}, {}, Sql(lacking("s", b, "skl_cislo"))),
         update_from(company(), b, h, "skl_cislo", same("s", overwritten_card_columns), changed)},
        head_office, {druh_skl::table});
}

// Group texts and settings are overwritten on each run, while picture groups are only added: one
// the branch already has under the same obrskup stays as it is.
bool S_sqlproc::cent_aktskup(bool head_office) {
    if (!web_link_ok)
        return false;
    const QString h = head(skl_skup::table, head_office);
    const QString b = branch(skl_skup::table, head_office);
    const QString h_pictures = head(s_obrskup::table, head_office);
    const QString b_pictures = branch(s_obrskup::table, head_office);
    const bool done =
        transfer({},
                 {copy(b, h, group_columns, {}, Sql(lacking("s", b, "skupina"))),
                  copy(b_pictures, h_pictures, picture_group_columns, {},
                       Sql(lacking("s", b_pictures, "obrskup"))),
                  update_from(company(), b, h, "skupina", same("s", overwritten_group_columns))},
                 head_office, {skl_skup::table, s_obrskup::table});
    // The next use reads them again.
    for (const char* alias : {skl_skup::table, s_obrskup::table})
        if (context_.workspace.is_open(alias))
            context_.workspace.close(alias);
    return done;
}

// Empties the target and fills it from the source, so rows that only the target had are lost, and
// a source without rows leaves it empty. The condition narrows what is read, not what is deleted.
// With `from_head` false the rows come from the remote side to this one and `this_is_head` plays
// no part.
bool S_sqlproc::replace_rows(const QString& table, const QStringList& columns, bool from_head,
                             bool this_is_head, const Sql& condition) {
    if (!web_link_ok)
        return false;
    const QString source = from_head ? head(table, this_is_head) : remote(table);
    const QString target = from_head ? branch(table, this_is_head) : here(table);
    const WorkTable rows(company(), "cent_" + table);
    // Read first, so that a source that cannot be read leaves the target as it was.
    return transfer(
        rows.fill(select(same("s", columns), " FROM " + source + " AS s" + where(condition))),
        {Sql("DELETE FROM " + target), copy(target, rows.name(), columns)},
        from_head && this_is_head, {table});
}

bool S_sqlproc::cent_akcceny(bool head_office) {
    if (!web_link_ok)
        return false;
    const QDate today = context_.clock.today();
    // Both ends count: a promotion from the 1st to the 10th still runs on the 10th.
    Sql running(eshop::column("s", "dzacakc") + " <= ? AND " + eshop::column("s", "dkonakc") +
                    " >= ?",
                {today, today});
    if (!sklad.trimmed().isEmpty())
        running =
            running + " AND " +
            Sql(eshop::or_empty(eshop::column("s", "sklad")) + " IN ('', ?)", {sklad.trimmed()});
    const WorkTable promotions(company(), "cent_akcceny");
    const WorkTable prices(company(), "cent_akcceny_ceny");
    std::vector<Sql> reading = promotions.fill(
        select(same("s", promotion_columns),
               " FROM " + head(s_akcceny::table, head_office) + " AS s" + where(running)));
    // The prices are picked through the work table of promotions, so these statements must come
    // after the ones that fill it. Prices of promotions that are not running stay behind.
    for (Sql& statement : prices.fill(
             select(same("s", promotion_price_columns),
                    Sql(" FROM " + head(druh_skl_ceny::table, head_office) + " AS s WHERE " +
                        promotions.holds(eshop::column("s", "id_akcia"), "id_akcia")))))
        reading.push_back(std::move(statement));
    const QString b_promotions = branch(s_akcceny::table, head_office);
    const QString b_prices = branch(druh_skl_ceny::table, head_office);
    return transfer(reading,
                    {Sql("DELETE FROM " + b_promotions), Sql("DELETE FROM " + b_prices),
                     copy(b_promotions, promotions.name(), promotion_columns),
                     copy(b_prices, prices.name(), promotion_price_columns)},
                    head_office, {s_akcceny::table, druh_skl_ceny::table});
}

bool S_sqlproc::cent_aktean(bool head_office) {
    return replace_rows(druh_skl_ean::table, ean_columns, true, head_office);
}

bool S_sqlproc::cent_aktdirkeys(bool head_office) {
    return replace_rows(s_rvkdirkeys::table, touch_key_columns, true, head_office);
}

// Pulls the full card table from the remote side and replaces the local one, stock columns
// included if card_columns names them.
bool S_sqlproc::cent_aktkartyfull() {
    return replace_rows(druh_skl::table, card_columns, false, false);
}

bool S_sqlproc::cent_aktodb() {
    // A customer's kind ends with "D".
    return replace_rows(partner::table, customer_columns, false, false,
                        Sql("RTRIM(" + eshop::column("s", "druh_part") + ") LIKE '%D'"));
}

// Adds missing cards in both directions and changes none that exist. A card numbered 5 on both
// sides stays as each side has it.
bool S_sqlproc::cent_aktkartynew(bool head_office) {
    if (!web_link_ok)
        return false;
    const QString h = head(druh_skl::table, head_office);
    const QString b = branch(druh_skl::table, head_office);
    return transfer({},
                    {copy(b, h, card_columns, {}, Sql(lacking("s", b, "skl_cislo"))),
                     copy(h, b, card_columns, {}, Sql(lacking("s", h, "skl_cislo")))},
                    true, {druh_skl::table});
}

bool S_sqlproc::cent_aktpartner(bool head_office) {
    if (!web_link_ok)
        return false;
    // Without the flag this side plays the head office, so that its new partners go first.
    const bool this_is_head = !head_office;
    const QString h = head(partner::table, this_is_head);
    const QString b = branch(partner::table, this_is_head);
    // Two transfers, not one: the second starts only after the first has succeeded, and its
    // failure does not take back what the first wrote. Partners are matched by key alone, and
    // existing ones are not updated.
    return transfer({}, {copy(b, h, partner_columns, {}, Sql(lacking("s", b, "partner")))}, true,
                    {partner::table}) &&
           transfer({}, {copy(h, b, partner_columns, {}, Sql(lacking("s", h, "partner")))}, true,
                    {partner::table});
}

}  // namespace ravik
