// What the form sets up when it starts, and when it begins to show, add, copy or edit an order.

#include "forms/logistics.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

using namespace control;

void load_contract_texts(OrderSession& order) {
    for (const auto& [name, file] : order.profile().contract_texts) {
        const auto path = order.context().oapp.find_on_path(file);
        order.contract_texts.set(name, path ? read_shop_text(*path) : QString());
    }
}

void read_users_rights(OrderSession& order) {
    std::optional<Record> user;
    if (!order.is_head_office())
        user = order.database().select_first(v_technik::table,
                                             v_technik::id_technik == order.technician_id());
    if (user) {
        order.lzakstatus = user->get(v_technik::lzakstatus);
        order.lzakdatum = user->get(v_technik::lzakdatum);
    }
    order.set_lpovoleacem(user && user->get(v_technik::elkom));
    order.show({zakazka::blok}, order.is_administrator());
    order.show({cmdmzdy}, order.is_administrator() || order.is_head_office());
}

void show_what_is_in_use(OrderSession& order) {
    const bool on_server = order.database().is_server();
    const bool in_network = order[v_slsiet];
    const std::pair<ControlIds, bool> uses[] = {
        {{zakazka::partner}, !order[v_nopar]},
        {{lblzakaznik}, order[v_nopar]},
        {{zakazka::dodavatel}, order[v_prodb]},
        {{zakazka::intcgar}, order[v_intsl]},
        {{zakazka::kod_www}, order[v_www]},
        {{cmdvyjpoz}, order[v_povvyj]},
        {{cmdstav}, order[v_stavbt]},
        {{cmdsign}, order[e_signus] && !order.profile().csignident.isEmpty()},
        {{zakazka::firstch}, !order[lhide]},
        {{zakazka::loc_id, cmdlochist}, order[v_rozv] && order.is_workshop()},
        {{cboservis}, order.has_own_centres()},
        {{zakazka::id_technik}, in_network || !order.is_head_office()},
        {{zakazka::potvobj}, in_network},
        {{zakazka::stred_hl}, in_network && on_server},
        {{zakazka::dat_repo}, order.is_head_office()},
        {{zakazka::engcode}, order.is_head_office() && on_server},
        {{zakazka::vynkod}, !on_server},
        {{edtvynkod}, on_server},
    };
    for (const auto& [ids, is_used] : uses)
        order.show(ids, is_used);
    if (in_network)
        order.set_caption(zakazka::vymkod, "Objednaný díl");
}

void prepare_fields(OrderSession& order) {
    order.lvalidkluc = order[v_povtyp];
    order.is_wide = order.is_head_office() || order.lciupravuje();
    if (!order.lciupravuje())
        order.focus_next(txthlzak);
}

/// What depends only on whether an order is being entered.
void switch_entry_controls(OrderSession& order) {
    const bool entering = order.lciupravuje();
    order.show({txthlzak, cmdhlzak}, !entering);
    order.show({cmdzapis, cmdstorno}, entering);
    order.enable({cmdprisl, cmdporucha}, entering);
    order.hide({chksendmail});
}

/// A new order, whether blank or copied, is a paid repair received now.
void start_intake(OrderSession& order) {
    const DateTime now = order.context().clock.now();
    order.flags.days = order[v_termin];
    order.put({{zakazka::datum, now},
               {zakazka::termin, now.date().addDays(order.flags.days)},
               {zakazka::stav, order_state::received},
               {zakazka::typopravy, repair_type::paid}});
    order.enable({zakazka::zakazka, zakazka::datum}, order.is_administrator());
    order.disable({zakazka::stav, cbozmeny, zakazka::activity, zakazka::dat_ukon, zakazka::dat_hz,
                   zakazka::ukoncenie, zakazka::firstch, zakazka::garkat, zakazka::vyrobca,
                   zakazka::popisoprav, cmdmzdy, cmdprace, cmdstav});
    order.check(zakazka::typopravy);
    order.focus_next(zakazka::typopravy);
}

void date_complaint(OrderSession& order) {
    order.put(zakazka::datreklam, order.intake_day());
}

void date_complaint_if_wanted(OrderSession& order) {
    if (order[v_pdrzd])
        date_complaint(order);
}

void preset_centre(OrderSession& order) {
    if (!order.has_own_centres())
        return;
    if (order.is_workshop() && !order[v_cservst].isEmpty())
        order.write(cboservis, order[v_cservst]);
    order.check(cboservis);
}

void offer_import_and_mail(OrderSession& order) {
    order.enable({cmdimport});
    order.show({chksendmail}, order[v_emlp]);
}

void lock_menu_bar(OrderSession& order) {
    order.disable({menu_bar});
}

void mark_device_known(OrderSession& order) {
    order.put(zakazka::uzopr, true);
    order.flags.lexistzar = true;
}

void open_stored_fields(OrderSession& order) {
    order.enable(
        {zakazka::id_techpr, zakazka::id_techuk, zakazka::id_techozn, zakazka::id_techvyd});
    order.enable({zakazka::cdokladu, zakazka::status_gar}, order.is_administrator());
    if (order[v_slsiet])
        order.check(cboservis);
}

std::vector<FieldLock> field_locks() {
    constexpr bool free_while_adding = true;
    using enum FieldLock::Kind;
    return {
        {zakazka::typopravy, States, free_while_adding},
        {zakazka::id_garant, States, free_while_adding},
        {zakazka::typzaropr, States, free_while_adding},
        {zakazka::stav, States},
        {cbozmeny, States},
        {zakazka::activity, States},
        {zakazka::cdokladu, States},
        {zakazka::dat_predaj, Dates, free_while_adding},
        {zakazka::datreklam, Dates, free_while_adding},
        {zakazka::datum, Dates},
        {zakazka::dat_ukon, Dates},
        {zakazka::ukoncenie, Dates},
        {zakazka::dat_hz, Dates},
        {zakazka::firstch, Dates},
        {zakazka::dat_repo, Dates},
    };
}

}  // namespace

void add_order_modes(OrderProfile& profile) {
    // Only a cash register's order keeps the register's own data.
    profile.left_out = {cmdkasadet, lblcennd, lblzoznd, lblservman, lbluserman};
    std::ranges::copy(logistics_controls(), std::back_inserter(profile.left_out));
    profile.hidden = {zakazka::dat_visit, cmdexppr, cmdexpvy, cmdiqc, cmdoqc, cmdsamshist};
    profile.disabled = {
        zakazka::zakazka,   zakazka::casvytvor,  zakazka::vytvoril,   zakazka::lastch,
        zakazka::kod_www,   zakazka::koncena,    zakazka::cdokladu,   zakazka::status_gar,
        zakazka::intcgar,   zakazka::engcode,    zakazka::stred_hl,   zakazka::id_techpr,
        zakazka::id_techuk, zakazka::id_techozn, zakazka::id_techvyd, txtservm,
        cmdimport,          cmdexplog,           cmdtxtgspn};
    profile.locks = field_locks();
    profile.actions[cmdzapis] = &OrderSession::uloz;
    profile.actions[cmdstorno] = &OrderSession::spat;

    profile.on_start = {STEP(load_contract_texts), STEP(read_users_rights),
                        STEP(show_what_is_in_use), STEP(prepare_fields)};
    profile.on_browse = {STEP(switch_entry_controls)};
    profile.on_add = {STEP(switch_entry_controls),    STEP(start_intake),
                      STEP(date_complaint_if_wanted), STEP(preset_centre),
                      STEP(offer_import_and_mail),    STEP(lock_menu_bar)};
    profile.on_copy = {STEP(switch_entry_controls), STEP(mark_device_known), STEP(start_intake),
                       STEP(date_complaint)};
    profile.on_edit = {STEP(switch_entry_controls), STEP(open_stored_fields)};
}

}  // namespace ravik
