/*
 * Adds the ten IRIS code tables to the catalogue, each through one local helper that turns a table
 * name, a caption and a column list into a declaration.
 */
#include "schema/iris_codes.h"

#include "schema/catalogue.h"

namespace ravik {

void declare_iris_codes(Catalogue& all) {
    using namespace iris_codes;
    const auto declare = [&](const char* table, const QString& caption, const Fields& fields) {
        // The first column listed becomes the table's only tag, so the list must not be empty and
        // its order matters: `irisosec` is keyed by `oblast`, while `irissec`, which has `oblast`
        // in fifth place, is keyed by `kod`.
        const QString key = fields.front().name;
        all.tables.push_back({.structure = {table, fields, {{key, key}}},
                              .caption = "IRIS: " + caption,
                              .is_code_table = true});
    };
    declare(irischy, "chyby", {kod, nazov, nazov_cz, nazov_en, cphilips, irceced});
    declare(irisddap, "chyby DAP", {kod, nazov, nazov_cz, nazov_en, cphilips, irceced});
    declare(iriscond, "podmienky", {kod, nazov, nazov_cz, nazov_en, cphilips, irceced});
    declare(iriskodr, "hlavné kódy 1", {kod, nazov, nazov_cz, nazov_en, cphilips, irceced});
    declare(iriskods, "hlavné kódy 2", {kod, nazov, nazov_cz, nazov_en});
    declare(iriskody, "symptómy", {kod, nazov, nazov_cz, nazov_en, irisr, iriss, cphilips});
    declare(irisosec, "oblasti", {oblast, nazov, nazov_cz, nazov_en, irceced});
    declare(irissec, "sekcie", {kod, nazov, nazov_cz, nazov_en, oblast, cphilips, irceced});
    declare(irisnet, "netechnické chyby", {kod, nazov});
    declare(irisopr, "opravy", {kod, nazov, cphilips});
}

}  // namespace ravik
