// The repair type, the guarantor and the kind of warranty repair: who pays, and by which rules.

#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/guarantors.h"

namespace ravik {
namespace {

using namespace control;

constexpr int default_repair_days = 30;

const ControlIds sale_data = {zakazka::zar_list, zakazka::dat_predaj, zakazka::predajca};

void check_warranty_kind(OrderSession& order) {
    if (!order.lciupravuje())
        return;
    const QString kind = order.get(zakazka::typzaropr).trimmed();
    if (kind == warranty_kind::pre_sale && !order[v_prdpr]) {
        if (order.is_workshop())
            order.put(zakazka::dat_predaj, QDate());
        order.disable(sale_data);
    } else if (!kind.isEmpty()) {
        order.enable(sale_data);
    }
    order.show({zakazka::dat_visit},
               kind == warranty_kind::in_home || order.get(zakazka::typzaropr) == "a");
}

bool warranty_kind_left(OrderSession& order, bool /*changed*/) {
    check_warranty_kind(order);
    return true;
}

/// A new order's lump-sum box may be ticked only where the guarantor offers it and the repair
/// type shows it; a stored order keeps what it has.
void clear_lump_sum_where_unoffered(OrderSession& order) {
    const bool offered =
        order.is_shown(zakazka::preppausal) && order.control(zakazka::preppausal).enabled;
    if (order.counts_as_new() && !offered)
        order.put(zakazka::preppausal, false);
}

/// The terms go back to their defaults before anything else, so that a guarantor removed or
/// replaced leaves none of its rules behind.
void check_guarantor(OrderSession& order, bool interactive) {
    order.set_lpoviniris(false);
    GuarantorTerms& terms = order.flags.terms;
    terms.npocdnigar = default_repair_days;
    terms.clangtlac.clear();
    terms.cprgkvyrcis.clear();
    terms.lprepkm = false;
    terms.portal = Portal::Eacem;
    if (interactive)
        terms.lk2rokzar = false;
    order.set_caption(zakazka::doprprcena, "Cena");
    // The portal buttons go back to their neutral captions and actions, also for no guarantor.
    order.run(order.profile().on_portal);

    const std::optional<Record> guarantor = order.guarantor();
    if (guarantor) {
        if (order.is_warranty() || order.profile().guarantor_terms_for_every_type) {
            const bool lump_sum = guarantor->get(v_garant::preppausal);
            order.enable({zakazka::preppausal}, lump_sum);
            // The box is preset once an order, and again only when what decides it changes, so
            // that a refresh does not undo the user's choice.
            const QString decided_by = order.get(zakazka::id_garant).trimmed() + '|' + order.type();
            if (lump_sum && interactive && order.counts_as_new() &&
                order.flags.lump_sum_preset_for != decided_by) {
                order.flags.lump_sum_preset_for = decided_by;
                order.put(zakazka::preppausal, guarantor->get(v_garant::preppauaut));
            }
            if (!lump_sum && guarantor->get(v_garant::prepkm)) {
                order.set_caption(zakazka::doprprcena, "km");
                terms.lprepkm = true;
            }
            if (const int days = guarantor->get(v_garant::pocdnigar); days > 0)
                terms.npocdnigar = days;
            if (const QString language = guarantor->get(v_garant::langtlac).trimmed();
                !language.isEmpty())
                terms.clangtlac = language;
            terms.cprgkvyrcis = guarantor->get(v_garant::prgkontvc).trimmed();
            if (interactive) {
                terms.lk2rokzar = guarantor->get(v_garant::lkont2rok);
                order.set_ccodeiris(guarantor->get(v_garant::ccodeiris));
            }
        }
        order.set_lpoviniris(order.is_warranty() ? guarantor->get(v_garant::lpovinsymp)
                                                 : guarantor->get(v_garant::lpovirisbo));
        terms.portal = portal_of(guarantor->get(v_garant::prgonline).trimmed());
        order.run(order.profile().on_portal);
    } else {
        order.disable({zakazka::preppausal});
        // Nothing of the guarantor of the order shown before may stay.
        if (interactive) {
            terms.lk2rokzar = false;
            order.set_ccodeiris({});
        }
    }
    if (interactive)
        clear_lump_sum_where_unoffered(order);
    order.fill(zakazka::typzaropr);
}

bool guarantor_left(OrderSession& order, bool /*changed*/) {
    check_guarantor(order, true);
    return true;
}

/// With one guarantor to choose from, the choice is made: the combo holds it and is disabled.
void take_the_only_guarantor(OrderSession& order) {
    const Choices listed = order.control(zakazka::id_garant).choices.value_or(Choices());
    const bool is_only = listed.size() == 2 && listed.front().code.is_empty();
    if (!is_only)
        return;
    order.disable({zakazka::id_garant});
    const bool has_guarantor = order.is_warranty();
    if (has_guarantor && order.get(zakazka::id_garant).trimmed() != listed.back().code.text())
        order.put(zakazka::id_garant, listed.back().code.text());
}

void show_guarantor_fields(OrderSession& order, bool visible) {
    order.show({zakazka::id_garant}, visible);
}

bool repair_type_left(OrderSession& order, bool /*changed*/) {
    const QString type = order.type();
    order.hide({cmdstav});
    take_the_only_guarantor(order);
    if (type == repair_type::warranty) {
        check_warranty_kind(order);
        order.hide({zakazka::cena, zakazka::zaloha});
        order.show(
            {zakazka::activity, zakazka::id_garant, zakazka::typzaropr, zakazka::preppausal});
        check_guarantor(order, true);
    } else {
        if (type == repair_type::complaint) {
            order.hide({zakazka::cena, zakazka::zaloha});
            order.enable(sale_data);
        } else {
            order.disable(sale_data);
            order.show({zakazka::cena, zakazka::zaloha});
        }
        const bool extended = type == repair_type::extended_warranty;
        show_guarantor_fields(order, extended);
        order.show({cmdstav}, extended);
        // An order being added may not have its state changed before it exists.
        order.enable({cmdstav}, extended && !order.lcipridaj);
        order.hide({zakazka::typzaropr, zakazka::preppausal, zakazka::activity});
        clear_lump_sum_where_unoffered(order);
    }
    // A new order is entered; the save would make it so anyway.
    const QString priority = order.get(zakazka::priorita);
    const QString status = !priority.isEmpty() ? priority.left(1)
                           : order.lcipridaj   ? QString(progress_status::entered)
                                               : QString(progress_status::material_in_stock);
    order.put(zakazka::priorita, status + order.priority_digit());
    return true;
}

}  // namespace

void add_repair_type(OrderProfile& profile) {
    profile.rules[zakazka::typopravy] = repair_type_left;
    profile.rules[zakazka::id_garant] = guarantor_left;
    profile.rules[zakazka::typzaropr] = warranty_kind_left;
    profile.on_display.append(STEP(take_the_only_guarantor));
    profile.check_guarantor_for_save = [](OrderSession& order) { check_guarantor(order, false); };
}

}  // namespace ravik
