/*
 * Adds five settings to `ravikini` by address and declares no table.
 */
#include "schema/versions.h"

#include "schema/catalogue.h"

namespace ravik {

void declare_versions(Catalogue& all) {
    all.add_settings("ravikini", {&e_verftp, &e_verusr, &e_verpas, &e_verport, &e_webvyrobca});
}

}  // namespace ravik
