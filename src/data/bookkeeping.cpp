/*
 * Copies the VAT rates from the settings, and the first text language only with `u_cjazyk` on and
 * `u_jazyky` filled.
 */
#include "data/bookkeeping.h"

#include "platform/core/text.h"
#include "schema/accounting.h"
#include "schema/environment.h"

namespace ravik {

Bookkeeping::Bookkeeping(const Settings& settings)
    : dph1(settings[ravik::dph1]), dph2(settings[ravik::dph2]) {
    if (settings[u_cjazyk] && !is_blank(settings[u_jazyky]))
        cjazyk1 = settings[u_cjdefa];
}

}  // namespace ravik
