#include "schema/backups.h"

namespace ravik {

void declare_backups(Catalogue& all) {
    all.settings_files.push_back({.name = "ravikini", .settings = {&e_zipheslo}});
}

}  // namespace ravik
