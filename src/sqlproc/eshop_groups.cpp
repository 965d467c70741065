#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_skupina(const QString& given, bool only_delete) {
    if (!web_link_ok)
        return false;
    const QString groups = remote(eshop_db::web_skl_skup::table);
    const QString documents = remote(eshop_db::web_skl_skup_doc::table);
    if (given == all_groups)
        return run({Sql("DELETE FROM " + groups)});
    const QString group = given.trimmed();
    const Sql of_group =
        group.isEmpty() ? Sql() : Sql(trimmed(quoted("skupina")) + " = ?", {group});
    if (only_delete)
        return run({"DELETE FROM " + groups + where(of_group)});
    const Sql of_documents =
        group.isEmpty() ? Sql() : Sql(trimmed(quoted("kluc")) + " = ?", {group});
    const Sql sent_documents =
        group.isEmpty() ? Sql() : Sql(trimmed(column("c", "kluc")) + " = ?", {group});
    const Sql sent_group = group.isEmpty() ? Sql(column("g", "webcen") + " = 1")
                                           : Sql(trimmed(column("g", "skupina")) + " = ?", {group});
    Filled rows = one_to_one("g", {"skupina", "parent", "por_web"});
    for (const char* text : {"htmlfull", "htmlsmall"})
        rows.emplace_back(text, or_empty(column("w", text)));
    for (const char* image : {"imgfull", "imgsmall"})
        rows.emplace_back(image, column("w", image));
    rows.emplace_back("htpolpozn", or_empty(column("w", "htpolpozn")));
    rows.emplace_back("prpocet", or_empty(column("w", "prpredaj")));
    for (const char* text : {"param_val", "param_use", "filt_col", "filt_head", "filt_cat"})
        rows.emplace_back(text, or_empty(column("w", text)));
    rows.emplace_back("nezobr_cena", "COALESCE(" + column("w", "nezobr_cena") + ", 0)");
    for (const char* same : {"text", "text_full"})
        rows.emplace_back(same, column("g", same));
    rows.emplace_back("usergrp", column("g", "usergrps"));
    rows.emplace_back("key_", column("g", "key"));
    for (const char* discount : {"zlava_1", "zlava_2", "zlava_3", "zlava_4"})
        rows.emplace_back(discount, column("g", discount));
    return run(
        {"DELETE FROM " + groups + where(of_group),
         "DELETE FROM " + documents + where(of_documents),
         insert_select(documents, one_to_one("c", {"kluc", "imgbin", "origsub", "typsub", "popis"}),
                       " FROM " + quoted(skl_skup_doc::table) + " AS c" + where(sent_documents)),
         insert_select(groups, rows,
                       " FROM " + quoted(skl_skup::table) + " AS g LEFT JOIN " +
                           quoted(s_esh_skup::table) + " AS w ON " +
                           same_key(column("w", "skupina"), column("g", "skupina")) +
                           where(sent_group))});
}

}  // namespace ravik
