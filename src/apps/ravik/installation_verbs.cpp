#include "apps/ravik/verb.h"
#include "install/administration.h"

namespace ravik {
namespace {

bool init(const Call& call) {
    initialise_installation(call.oapp);
    return true;
}

}  // namespace

Verbs installation_verbs() {
    return {{"init", "", "Set up the program folder: its key file and its tables.", init, false}};
}

}  // namespace ravik
