#include "frame/startapp.h"
#include "platform/store/dialect.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

#include <set>

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_suvpol(const QString& card) {
    if (!web_link_ok)
        return false;
    Database& database = company();
    Records pairs;
    try {
        // The stock module's routine that splits the cards' lists of related cards into pairs.
        const Sql split = database.dialect().family() == Dialect::Family::SqlServer
                              ? Sql("EXEC dbo.s_esh_konv_suvkar ?", {card.trimmed()})
                              : Sql("SELECT " + quoted(QStringList{"skl_cislo", "skl_csuv"}) +
                                        " FROM s_esh_konv_suvkar(?)",
                                    {card.trimmed()});
        pairs = database.query(split);
    } catch (const Error&) {
        return false;
    }
    if (pairs.empty())
        return true;
    Database* shop = osqlweb ? osqlweb->database() : nullptr;
    if (!shop)
        return false;
    // Straight to the e-shop's database, which has the plain names.
    const QString related = quoted(eshop_db::web_druh_skl_suvpol::table);
    bool outcome = true;
    // The pairs are replaced as a whole: a kill, or a pair that the e-shop refused, leaves the
    // e-shop's related items as they were.
    std::optional<Transaction> replacing;
    try {
        replacing.emplace(*shop);
    } catch (const Error&) {
        return false;
    }
    std::set<QString> cards;
    for (const Record& pair : pairs)
        cards.insert(pair.value_at(0).as<QString>().trimmed());
    for (const QString& each : cards) {
        try {
            shop->execute(
                Sql("DELETE FROM " + related + " WHERE " + trimmed(quoted("skl_cislo")) + " = ?",
                    {each}));
        } catch (const Error&) {
            outcome = false;
        }
    }
    for (const Record& pair : pairs) {
        try {
            shop->execute(Sql("INSERT INTO " + related + " (" +
                                  quoted(QStringList{"skl_cislo", "skl_csuv"}) + ") VALUES (?, ?)",
                              {pair.value_at(0), pair.value_at(1)}));
        } catch (const Error&) {
            outcome = false;
        }
    }
    try {
        if (outcome)
            replacing->commit();
    } catch (const Error&) {
        outcome = false;
    }
    return outcome;
}

}  // namespace ravik
