// What the order form's combos offer.

#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/guarantors.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

using namespace control;

Choices choices_of(std::span<const CodeName> names) {
    Choices choices;
    for (const CodeName& name : names)
        choices.push_back({name.name, QString(name.code)});
    return choices;
}

Choices repair_types_offered(OrderSession& order) {
    Choices choices;
    for (const CodeName& type : repair_types) {
        if (type.code == QString(repair_type::extended_warranty) && !order[v_zarpre])
            continue;
        const bool pays_guarantor =
            type.code == QString(repair_type::warranty) && order.is_head_office();
        choices.push_back({pays_guarantor ? "Hradí garant" : type.name, QString(type.code)});
    }
    return choices;
}

Choices states_offered(OrderSession& order) {
    Choices choices = choices_of(order_states);
    if (order[v_zarpre])
        std::ranges::move(choices_of(extended_warranty_states), std::back_inserter(choices));
    return choices;
}

/// The letters of pending actions read by whom they concern.
Choices progress_offered(OrderSession& order) {
    Choices choices = choices_of(progress_statuses);
    const auto add = [&](const char* code, const char* text) {
        choices.push_back({text, QString(code)});
    };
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
    if (order.is_head_office())
        add(" ", "Nedefinované");
    return choices;
}

/// "Nie je", then the guarantors that are listed, by their order.
Choices guarantors_offered(OrderSession& order) {
    Choices choices{{"Nie je", QString()}};
    for (const Record& row :
         order.database().select(v_garant::table, {}, v_garant::poradie.name())) {
        if (!row.get(v_garant::lzakazzobr))
            choices.push_back(
                {row.get(v_garant::oznacenie).trimmed(), row.get(v_garant::id_garant).trimmed()});
    }
    return choices;
}

/// The kinds that the order's guarantor accepts, and always the ordinary and the pre-sale one. A
/// guarantor without its column in `v_typyzo` gets only those two.
Choices warranty_kinds_offered(OrderSession& order) {
    if (order.empty(zakazka::id_garant))
        return {};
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

Choices technicians_offered(OrderSession& order) {
    Choices choices{{QString(), QString()}};
    for (const Record& row :
         order.database().select(v_technik::table, {}, v_technik::id_technik.name()))
        choices.push_back({row.get(v_technik::id_technik).trimmed() + " - " +
                               row.get(v_technik::technik).trimmed(),
                           row.get(v_technik::id_technik).trimmed()});
    return choices;
}

Choices transports_offered(OrderSession& order) {
    Choices choices{{"Osobne", QString(in_person)}};
    for (const Record& row :
         order.database().select(v_preprava::table, {}, v_preprava::doprvyd.name()))
        choices.push_back(
            {row.get(v_preprava::popis).trimmed(), row.get(v_preprava::doprvyd).trimmed()});
    return choices;
}

Choices centres_offered(OrderSession& order) {
    Choices choices{{QString(), QString()}};
    if (order.has_own_centres()) {
        for (const Record& row :
             order.database().select(v_servs::table, {}, v_servs::stredisko.name()))
            choices.push_back(
                {row.get(v_servs::stredisko).trimmed() + " - " + row.get(v_servs::firma).trimmed(),
                 row.get(v_servs::stredisko).trimmed()});
        return choices;
    }
    for (const Record& row :
         order.database().select(v_servisy::table, {}, v_servisy::id_servis.name()))
        choices.push_back(
            {row.get(v_servisy::servis).trimmed(), row.get(v_servisy::id_servis).trimmed()});
    return choices;
}

}  // namespace

void add_order_choices(OrderProfile& profile) {
    profile.lists[zakazka::typopravy] = repair_types_offered;
    profile.lists[zakazka::stav] = states_offered;
    profile.lists[cbozmeny] = progress_offered;
    profile.lists[zakazka::id_garant] = guarantors_offered;
    profile.lists[zakazka::typzaropr] = warranty_kinds_offered;
    profile.lists[zakazka::id_technik] = technicians_offered;
    profile.lists[zakazka::doprprij] = transports_offered;
    profile.lists[zakazka::doprvyd] = transports_offered;
    profile.lists[cboservis] = centres_offered;
}

}  // namespace ravik
