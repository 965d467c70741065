#include "frame/startapp.h"
#include "platform/store/transaction.h"
#include "schema/books.h"
#include "schema/order_lines.h"
#include "sqlproc/head_office_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace centrala;

namespace {

/// Hands one order over: its header and its lines arrive together or not at all.
void hand_over(Database& peer, const Record& order, const Records& lines) {
    Transaction writing(peer);
    peer.insert(o_dokl::table, order);
    for (const Record& line : lines)
        peer.insert(o_polozky::table, line);
    writing.commit();
}

}  // namespace

bool S_sqlproc::cent_sendobj() {
    // The peer's own connection must reach the database of the link: one that an e-shop left
    // behind would take the headers elsewhere.
    if (!web_link_ok || !osqlweb || !osqlweb->database() || osqlweb->cserver != web_iplink ||
        osqlweb->cdatabaza != web_id)
        return false;
    Database& here_db = company();
    Database& peer = *osqlweb->database();
    Filled header = same("s", order_columns);
    for (auto& [name, value] : header)
        if (name == "text" || name == "poznamka")
            value = eshop::trimmed(value);
    Records orders;
    try {
        orders = here_db.query(
            select(header, " FROM " + here(o_dokl::table) + " AS s" +
                               where(Sql(eshop::column("s", "pr_vyd") + " = 'V' AND " +
                                         eshop::column("s", "real_ok") + " = 0"))));
    } catch (const Error&) {
        return false;
    }
    bool all = true;
    for (const Record& order : orders) {
        const QString id = order.get(o_dokl::id_obj);
        const Sql of_order(eshop::column("s", "id_obj") + " = ?", {id});
        try {
            const Records held = peer.query(
                select(header, " FROM " + here(o_dokl::table) + " AS s" + where(of_order)));
            if (held.empty()) {
                const Records lines = here_db.query(
                    select(same("s", order_line_columns),
                           " FROM " + here(o_polozky::table) + " AS s" + where(of_order)));
                hand_over(peer, order, lines);
            } else if (held.front() != order) {
                // Another order under the same number: ours has not arrived.
                all = false;
                continue;
            }
            // Else ours arrived whole before, and only its mark was missing.
            here_db.update(o_dokl::table, {{o_dokl::real_ok, 1}}, o_dokl::id_obj == id);
        } catch (const Error&) {
            all = false;  // Offered again by the next run; the others are tried meanwhile.
        }
    }
    return all;
}

bool S_sqlproc::cent_uct(bool head_office) {
    if (!web_link_ok)
        return false;
    const auto h = [&](const QString& table) { return head(table, head_office); };
    const auto b = [&](const QString& table) { return branch(table, head_office); };
    const WorkTable documents(company(), "cent_uct");
    const std::vector<Sql> reading = documents.fill(
        select(same("s", {"pdoklad"}), Sql(" FROM " + b(doklady::table) + " AS s WHERE " +
                                           lacking("s", h(doklady::table), "pdoklad"))));
    struct Part {
        const char* table;
        const QStringList& columns;
        const char* key;
    };
    const Part parts[] = {
        {doklady_obr::table, book_image_columns, "kluc"},
        {pdennik::table, journal_columns, "pdoklad"},
        {pdph::table, vat_columns, "pdoklad"},
        {podbfakt::table, issued_invoice_columns, "pdoklad"},
        {pdodfakt::table, received_invoice_columns, "pdoklad"},
    };
    std::vector<Sql> writing;
    std::vector<Sql> unfinished;
    // The books keep rows of the older edition without their documents; those stay.
    for (const Part& part : parts)
        unfinished.push_back(remove_unfinished(h(part.table), part.key, documents, "pdoklad",
                                               h(doklady::table), b(part.table),
                                               part.key == QString("kluc") ? "" : "primkey"));
    // The register's row goes last: a document is there only with all that belongs to it.
    for (const Part& part : parts)
        writing.push_back(copy(h(part.table), b(part.table), part.columns, {},
                               Sql(documents.holds(eshop::column("s", part.key), "pdoklad"))));
    writing.push_back(copy(h(doklady::table), b(doklady::table), book_columns, {},
                           Sql(documents.holds(eshop::column("s", "pdoklad"), "pdoklad"))));
    writing.push_back(Sql("UPDATE " + b(doklady::table) + " SET " + quoted("blok") + " = 1 WHERE " +
                          documents.holds(quoted("pdoklad"), "pdoklad")));
    return transfer(reading, writing, true,
                    {doklady::table, doklady_obr::table, pdennik::table, pdph::table,
                     podbfakt::table, pdodfakt::table},
                    unfinished);
}

}  // namespace ravik
