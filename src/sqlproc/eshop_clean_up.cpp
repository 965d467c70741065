#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/stock.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

#include <set>

namespace ravik {

using namespace eshop;

namespace {

/// Whether a candidate of group `g` is taken for it: what its list holds beside "g," must not
/// hold g anywhere but at its end.
bool taken_for(const QString& list, const QString& g) {
    const QString rest = QString(list).remove(g + ",").trimmed();
    return rest == g || rest.isEmpty() || !rest.contains(g) || rest.endsWith(g);
}

/// The cards of the groups published on the e-shop, each taken for one group; none when the
/// company's tables could not be read.
std::optional<std::set<QString>> cards_of_published_groups(Database& database,
                                                           bool with_own_group) {
    std::set<QString> kept;
    try {
        const Records groups = database.query(
            Sql("SELECT " + quoted("skupina") + " FROM " + quoted(skl_skup::table) + " WHERE " +
                quoted("webcen") + " = 1 ORDER BY " + quoted(id_riadok.name())));
        for (const Record& row : groups) {
            const QString g = row.value_at(0).as<QString>().trimmed();
            Sql member = element_of(column("d", "wskupina"), g);
            if (with_own_group)
                member = member || Sql(trimmed(column("d", "skupina")) + " = ?", {g});
            const Records candidates =
                database.query(Sql("SELECT " + column("d", "skl_cislo") + ", " +
                                   column("d", "wskupina") + " FROM " + quoted(druh_skl::table) +
                                   " AS d WHERE " + column("d", "excludecen") + " = 0 AND (") +
                               member + ")");
            for (const Record& card : candidates)
                if (taken_for(card.value_at(1).as<QString>(), g))
                    kept.insert(card.value_at(0).as<QString>().trimmed());
        }
    } catch (const Error&) {
        return std::nullopt;
    }
    return kept;
}

/// Lets the e-shop remove what its list does not hold, with its own procedure on its own server:
/// a link cannot call it everywhere. False without a direct connection to it.
bool clean_on_eshop(Sqlweb* connection) {
    Database* shop = connection ? connection->database() : nullptr;
    if (!shop)
        return false;
    try {
        shop->execute(shop->dialect().family() == Dialect::Family::SqlServer
                          ? Sql("EXEC web_druh_clean")
                          : Sql("CALL web_druh_clean()"));
    } catch (const Error&) {
        return false;
    }
    return true;
}

/// Clears the web flag of every card that is not `kept`; false when that failed.
bool unflag_others(Database& database, const std::set<QString>& kept) {
    try {
        const Records flagged =
            database.query(Sql("SELECT " + quoted("skl_cislo") + " FROM " +
                               quoted(druh_skl::table) + " WHERE " + quoted("wcompare") + " <> 0"));
        for (const Record& row : flagged) {
            const QString card = row.value_at(0).as<QString>();
            if (!kept.contains(card.trimmed()))
                database.update(druh_skl::table, {{druh_skl::wcompare, false}},
                                druh_skl::skl_cislo == card);
        }
    } catch (const Error&) {
        return false;
    }
    return true;
}

}  // namespace

bool S_sqlproc::web_clean(const QString& cco) {
    if (upper(cco.trimmed()) != "CIS")
        return true;
    Database& database = company();
    const bool with_own_group = context_.settings[s_eshsku] != 1;
    const std::optional<std::set<QString>> published =
        cards_of_published_groups(database, with_own_group);
    if (!published)
        return false;
    const std::set<QString>& kept = *published;
    if (kept.empty())
        return true;

    const bool window = !web_lbatch;
    if (window) {
        context_.progress.set(
            {true, "Komunikácia s internetovým serverom...", 0, static_cast<qint64>(kept.size())});
        lrustepl = false;
    }
    const auto release = [&] {
        if (window)
            context_.progress.set({});
    };
    const QString list = remote(eshop_db::web_druh_zoz::table);
    // The list is replaced as a whole before the e-shop reads it: a kill or a failed card leaves
    // the list that the last clean-up read.
    bool emptied = false;
    bool sent = false;
    try {
        ExchangeTransaction replacing(*this);
        database.execute(Sql("DELETE FROM " + list));
        emptied = true;
        qint64 position = 0;
        for (const QString& card : kept) {
            database.execute(
                Sql("INSERT INTO " + list + " (" + quoted("skl_cislo") + ") VALUES (?)", {card}));
            if (window)
                context_.progress.move_to(++position);
        }
        replacing.commit();
        sent = true;
    } catch (const Error&) {
        sent = false;
    }
    if (!emptied) {
        release();
        return false;
    }
    const bool cleaned = sent && clean_on_eshop(osqlweb.get());
    release();
    // The cards that left the e-shop lose their web flag, whatever the e-shop did with the list.
    if (!unflag_others(database, kept))
        return false;
    return sent && cleaned;
}

}  // namespace ravik
