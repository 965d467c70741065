#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_voobr() {
    if (!web_link_ok)
        return false;
    const QString images = remote(eshop_db::web_druh_skl_obr::table);
    const Sql image_rows =
        insert_select(images, one_to_one("o", {"kluc", "imgbin", "origsub", "typsub", "popis"}),
                      Sql(" FROM " + quoted(druh_skl_obr::table) + " AS o"));
    if (!context_.settings[web_lpozn])
        return run({Sql("DELETE FROM " + images), image_rows});
    const QString notes = remote(eshop_db::web_druh_skl_pozn::table);
    return run({Sql("DELETE FROM " + images), Sql("DELETE FROM " + notes),
                insert_select(notes, one_to_one("n", {"kluc", "poznamka"}),
                              Sql(" FROM " + quoted(druh_skl_pozn::table) + " AS n")),
                image_rows});
}

}  // namespace ravik
