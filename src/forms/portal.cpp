/*
 * Turns a guarantor's `prgonline` into a portal and the portal into its button's caption, and
 * updates the two Sonar buttons from the order's row in `v_zakaz_dudaje`. The captions set here
 * are more than decoration. The handlers of the portal buttons read them to choose what a press
 * does, so a changed text can change behaviour.
 */
#include "forms/portal.h"

#include "forms/order_session.h"
#include "schema/order_sides.h"

namespace ravik {

// Prefixes decide, with case respected; "EXPDIRSAM4" gives `IGspn` and "EXPDIRSAM" gives `Gspn`.
Portal portal_of(const QString& prgonline) {
    if (prgonline.startsWith("EXPDIRSAM"))
        return prgonline.contains('4') ? Portal::IGspn : Portal::Gspn;
    if (prgonline.startsWith("EXPDIRPNNET"))
        return Portal::Pananet;
    if (prgonline.startsWith("EXPDIRLGLIFT"))
        return Portal::Xlift;
    return prgonline.startsWith("EXPDIR3CS") ? Portal::Sony3C : Portal::Eacem;
}

QString portal_caption(Portal portal) {
    switch (portal) {
    case Portal::Gspn: return "GSPN";
    case Portal::IGspn: return "I-GSPN";
    case Portal::Pananet: return "Pananet";
    case Portal::Xlift: return "XLIFT";
    case Portal::Sony3C: return "3C";
    case Portal::Eacem: break;
    }
    return "EACEM";
}

void sonar_refresh(OrderSession& order) {
    const Record data = order.database()
                            .select_first(v_zakaz_dudaje::table,
                                          v_zakaz_dudaje::zakazka == order.get(zakazka::zakazka))
                            .value_or(Record());
    // Kept in the terms for the press of `cmdiqc`. A missing row counts as an empty address, which
    // hides that button.
    order.flags.terms.sonar_url = data.get_or(v_zakaz_dudaje::autor_text, {}).trimmed();
    const bool has_address = !order.flags.terms.sonar_url.isEmpty();
    order.show({control::cmdiqc}, has_address);
    if (has_address)
        order.set_caption(control::cmdiqc, "edit Sonar");
    order.set_caption(control::cmdtxtgspn,
                      "Sonar " + data.get_or(v_zakaz_dudaje::sh_stcomm, {}).trimmed());
}

}  // namespace ravik
