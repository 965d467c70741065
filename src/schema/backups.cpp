/*
 * Registers the ZIP password and the two drive folders under `ravikini`.
 */
#include "schema/backups.h"

#include "schema/catalogue.h"

namespace ravik {

void declare_backups(Catalogue& all) {
    all.add_settings("ravikini", {&e_zipheslo, &e_disketaa, &e_disketab});
}

}  // namespace ravik
