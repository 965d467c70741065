// What the order form's combos offer.

#include "forms/code_choices.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/guarantors.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"

#include <QRegularExpression>

namespace ravik {
namespace {

using namespace control;

// Follows the order of repair_types and leaves out the extended warranty unless v_zarpre is on.
Choices repair_types_offered(OrderSession& order) {
    Choices choices;
    for (const CodeName& type : repair_types) {
        if (type.code == QString(repair_type::extended_warranty) && !order[v_zarpre])
            continue;
        // Only the text changes for the head office; the code stays that of the warranty, so what
        // the order stores does not depend on who picked it.
        const bool pays_guarantor =
            type.code == QString(repair_type::warranty) && order.is_head_office();
        choices.push_back({pays_guarantor ? "Hradí garant" : type.name, QString(type.code)});
    }
    return choices;
}

/// The letters of pending actions read by whom they concern.
Choices progress_offered(OrderSession& order) {
    Choices choices = choices_of(progress_statuses);
    const auto add = [&](const char* code, const char* text) {
        choices.push_back({text, QString(code)});
    };
    // The codes call and awaiting_statement are offered for both kinds of order and differ only in
    // their text. The two refused ones appear on warranty orders alone.
    if (order.is_warranty()) {
        add(progress_status::call, "Volať garantovi");
        add(progress_status::awaiting_statement, "Vyjadrenie garanta");
        add(progress_status::refused_call, "NZ - volať zák.");
        add(progress_status::refused_awaiting_statement, "NZ - vyjadrenie z.");
    } else {
        add(progress_status::call, "Volať zákazníkovi");
        add(progress_status::awaiting_statement, "Vyjadrenie od zák.");
    }
    add(progress_status::revert, "Vrátiť do p. stavu");
    // The code is one space, not an empty string, and only the head office can pick it.
    if (order.is_head_office())
        add(" ", "Nedefinované");
    return choices;
}

/// "Nie je", then the guarantors that are listed, by their order.
Choices guarantors_offered(OrderSession& order) {
    Choices choices{{"Nie je", QString()}};
    for (const Record& row :
         order.database().select(v_garant::table, {}, v_garant::poradie.name())) {
        // A guarantor with lzakazzobr set is the one left out; the flag hides, it does not admit.
        if (!row.get(v_garant::lzakazzobr))
            choices.push_back(
                {row.get(v_garant::oznacenie).trimmed(), row.get(v_garant::id_garant).trimmed()});
    }
    return choices;
}

/// The kinds that the order's guarantor accepts, and always the ordinary and the pre-sale one. A
/// guarantor without its column in `v_typyzo` gets only those two.
Choices warranty_kinds_offered(OrderSession& order) {
    // Without a guarantor the list is empty, so not even the ordinary and the pre-sale kind can be
    // chosen yet.
    if (order.empty(zakazka::id_garant))
        return {};
    // The column to read is picked at run time from the guarantor's id. It may be absent from the
    // table, so has() must come before get() in the condition below.
    const auto accepted = v_typyzo::accepted_by(order.get(zakazka::id_garant));
    Choices choices;
    for (const Record& row : order.database().select(v_typyzo::table)) {
        const QString code = row.get(v_typyzo::typzaropr).trimmed();
        const bool always = code == warranty_kind::ordinary || code == warranty_kind::pre_sale;
        if (always || (row.has(accepted.name()) && row.get(accepted)))
            choices.push_back({row.get(v_typyzo::typ_zo).trimmed(), code});
    }
    return choices;
}

/// Retired technicians are not offered; in a service network, only those of the chosen centre.
Choices technicians_of_centre(OrderSession& order) {
    // No value means technicians of all centres, which is not the same as an empty centre: if the
    // order has no centre yet, the filter is an empty text and only technicians with a blank
    // stredisko pass.
    const bool of_centre = order[v_slsiet] && order.has_own_centres();
    return technicians_offered(order, of_centre ? order.get(zakazka::stredisko).trimmed()
                                                : std::optional<QString>());
}

Choices transports_offered(OrderSession& order) {
    Choices choices{{"Osobne", QString(in_person)}};
    for (const Record& row : order.database().select(v_preprava::table))
        choices.push_back(
            {row.get(v_preprava::popis).trimmed(), row.get(v_preprava::doprvyd).trimmed()});
    return choices;
}

/// While an order is added, a centre is offered only to those who may receive there.
bool is_offered_centre(const OrderSession& order, const Record& centre) {
    // An order that already exists is offered all centres, hidden ones too, whoever is logged in.
    if (!order.lcipridaj)
        return true;
    // Tested before the head office's exemption, so a centre with lnozobraz set is hidden from the
    // head office as well.
    if (centre.get(v_servs::lnozobraz))
        return false;
    if (order.is_head_office())
        return true;
    // A blank list admits everyone. Otherwise commas, semicolons and spaces all separate logins,
    // so "a1; b2,c3" gives three; a login must match one of them whole, in either case of letters.
    const QString users = centre.get(v_servs::users).trimmed();
    const bool allowed =
        users.isEmpty() || users.split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts)
                               .contains(order.login(), Qt::CaseInsensitive);
    return centre.get(v_servs::lservis) && allowed;
}

// The codes come from two sources: stredisko of v_servs where the order has own centres, otherwise
// id_servis of v_servisy. Only the second list has an empty entry, so an own centre cannot be
// unset from here.
Choices centres_offered(OrderSession& order) {
    Choices choices;
    if (order.has_own_centres()) {
        for (const Record& row : order.database().select(v_servs::table)) {
            if (is_offered_centre(order, row))
                choices.push_back(
                    {row.get(v_servs::firma).trimmed(), row.get(v_servs::stredisko).trimmed()});
        }
        return choices;
    }
    choices.push_back({"Nie je", QString()});
    for (const Record& row : order.database().select(v_servisy::table))
        choices.push_back(
            {row.get(v_servisy::servis).trimmed(), row.get(v_servisy::id_servis).trimmed()});
    return choices;
}

/// Where a device can be: on a centre's shelves, with its technician or with its driver.
Choices locations_offered(OrderSession& order) {
    if (!order[v_rozv] || !order.is_workshop())
        return {};
    // The code of one space stands for a device that is outside. The scanner's
    // put_current_location accepts only codes found among the choices of loc_id, compared trimmed,
    // so its move to " " relies on an entry like this one.
    Choices choices{{"Mimo servisu", QString(" ")}};
    const std::pair<const char*, const char*> shelves[] = {
        {"-příjem přijaté", "_S_PP"},     {"-příjem nezpracované", "_S_PN"},
        {"-výdej k os. odběru", "_S_VO"}, {"-výdej na přepravu", "_S_VP"},
        {"-navrátit výrobci", "_S_NV"},
    };
    // Read once before the loop, as the same technicians are gone through again for each centre.
    const Records technicians = order.database().select(v_technik::table);
    for (const Record& centre : order.database().select(v_servs::table)) {
        if (!centre.get(v_servs::lservis))
            continue;
        const QString code = centre.get(v_servs::kod_serv).trimmed();
        for (const auto& [text, suffix] : shelves)
            choices.push_back({code + text, code + suffix});
        for (const Record& technician : technicians) {
            // The centre is matched by prefix, so padding after the code does no harm, and a
            // stredisko of "B12" also counts under the code "B1". Technicians with lprijem get no
            // bench here; technician_left sends their devices to the reception shelf.
            if (!technician.get(v_technik::stredisko).startsWith(code) ||
                technician.get(v_technik::vyradeny) || technician.get(v_technik::lprijem))
                continue;
            const QString id = technician.get(v_technik::id_technik).trimmed();
            const QString name = technician.get(v_technik::technik).trimmed();
            // A driver gets two places: with centre "B1" and id "7" these are "B1_A_7" and, from
            // the line after, "B1_T_7".
            if (technician.get(v_technik::lvodic))
                choices.push_back({code + "-A-" + name, code + "_A_" + id});
            choices.push_back({code + "-T-" + name, code + "_T_" + id});
        }
    }
    return choices;
}

/// A new order stands in the first centre offered until another is chosen.
bool centre_left(OrderSession& order, bool /*changed*/) {
    // Never holds the user in the field: each path returns true.
    if (!order.has_own_centres())
        return true;
    const Choices offered = centres_offered(order);
    if (order.lcipridaj && order.empty(zakazka::stredisko) && !offered.empty())
        order.put(zakazka::stredisko, offered.front().code.text());
    // Must follow the default centre set above, because technicians_of_centre reads stredisko from
    // the order to filter its list.
    order.fill(zakazka::id_technik);
    return true;
}

/// In logistics, the device is where its technician is.
bool technician_left(OrderSession& order, bool /*changed*/) {
    if (!order[v_rozv] || order.empty(zakazka::id_technik))
        return true;
    const auto technician = order.database().select_first(
        v_technik::table, v_technik::id_technik.equals_trimmed(order.get(zakazka::id_technik)));
    // An unknown technician leaves the location as it was.
    if (!technician)
        return true;
    const QString centre = technician->get(v_technik::stredisko).trimmed();
    const bool is_intake = technician->get(v_technik::lprijem);
    // Only where the company wants it does the device follow a technician to his bench.
    if (!is_intake && !order[v_qrate])
        return true;
    // The centre is the technician's own, not the order's. For centre "B1" and id "7" the bench is
    // "B1_T_7", the form that locations_offered builds; an intake technician gives the reception
    // shelf whatever v_qrate says.
    order.put(zakazka::loc_id,
              is_intake ? centre + reception_shelf
                        : centre + "_T_" + technician->get(v_technik::id_technik).trimmed());
    order.fill(zakazka::loc_id);
    return true;
}

}  // namespace

// A centre must be passed already trimmed, since only the row's side is trimmed before the exact
// comparison; without one, all technicians who are not retired are listed. The entry with the
// empty code, for no technician, is left out when v_ptpp is on.
Choices technicians_offered(OrderSession& order, const std::optional<QString>& centre) {
    Choices choices;
    if (!order[v_ptpp])
        choices.push_back({"Nepridelený", QString()});
    for (const Record& row : order.database().select(v_technik::table)) {
        if (row.get(v_technik::vyradeny) ||
            (centre && row.get(v_technik::stredisko).trimmed() != *centre))
            continue;
        choices.push_back(
            {row.get(v_technik::technik).trimmed(), row.get(v_technik::id_technik).trimmed()});
    }
    return choices;
}

// Each assignment replaces what the profile held under that key. add_logistics_status sets
// zakazka::stav and cbozmeny too, so of the two functions the one called last decides those lists.
void add_order_choices(OrderProfile& profile) {
    profile.lists[zakazka::typopravy] = repair_types_offered;
    profile.lists[zakazka::stav] = order_states_offered;
    profile.lists[cbozmeny] = progress_offered;
    profile.lists[zakazka::id_garant] = guarantors_offered;
    profile.lists[zakazka::typzaropr] = warranty_kinds_offered;
    profile.lists[zakazka::id_technik] = technicians_of_centre;
    profile.lists[zakazka::doprprij] = transports_offered;
    profile.lists[zakazka::doprvyd] = transports_offered;
    profile.lists[cboservis] = centres_offered;
    profile.lists[zakazka::loc_id] = locations_offered;
    profile.rules[cboservis] = centre_left;
    profile.rules[zakazka::id_technik] = technician_left;
}

}  // namespace ravik
