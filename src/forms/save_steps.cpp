// What a save does around the order's own row: before it, with it and after it.

#include "forms/earlier_repairs.h"
#include "forms/generated_lines.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "frame/error_handling.h"
#include "platform/os/secrets.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "servis/blokzak.h"
#include "servis/v_nstatzo.h"

namespace ravik {
namespace {

// Eight places over the 34 symbols below give 34^8, about 1.8 million million, different codes.
constexpr int web_code_length = 8;
/// Without "0" and "O", which a customer cannot tell apart on paper.
constexpr QStringView web_code_alphabet = u"123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

/// `v_typs` 1: guarantors pay a flat price, which is known as soon as the device is received.
bool bills_warranty_at_intake(const OrderSession& order) {
    return order[v_typs] == 1;
}

// Before the transaction.

void note_call_to_guarantor(OrderSession& order) {
    // An order still being added is passed over even when the flag is set; a stored one gets the
    // pending call together with `lzakazobj`.
    if (order.flags.lvolatgar && !order.lcipridaj)
        order.put({{zakazka::zmtyp, pending_action::call}, {zakazka::lzakazobj, true}});
}

// Computed afresh at every warranty save from the current state and `statusopr`. It only puts the
// value into the row; the write itself happens later, inside the transaction of `store()`.
void note_warranty_progress(OrderSession& order) {
    if (order.is_warranty())
        order.put(zakazka::nstzak, v_nstatzo(order.state(), order.flags.statusopr));
}

/// The serial number's field asked without the maker, which may have been entered only since.
void confirm_earlier_repair(OrderSession& order) {
    // Only a row being added is asked about again; a stored order keeps the `uzopr` it has.
    if (!order.lcipridaj)
        return;
    // A reference, because `register_device` reads the same flag later in the save. The second
    // query can turn true into false but never the reverse: a serial found earlier under one
    // maker, but not under the maker now entered, clears `uzopr` and lets the device be registered
    // as a new one.
    bool& is_known = order.flags.lexistzar;
    is_known = is_known && !zisticiuzbolo(order.context(), order.get(zakazka::vyr_cislo),
                                          order.get(zakazka::vyrobca))
                                .empty();
    order.put(zakazka::uzopr, is_known);
}

// In the transaction.

void assign_centre(OrderSession& order) {
    // Trimmed for the empty test and for the shelf's name; `stredisko` below receives the setting
    // exactly as it is stored.
    const QString centre = order[v_cstr].trimmed();
    if (!order[v_lstr] || order.is_head_office() || centre.isEmpty())
        return;
    order.put(zakazka::stredisko, order[v_cstr]);
    // A location entered by hand wins over the reception shelf.
    if (order.empty(zakazka::loc_id))
        order.put(zakazka::loc_id, centre + reception_shelf);
}

// `priorita` is positional: the progress status comes first and the digit from `priority_digit()`
// second. Later changes replace the first character and keep the second, so both have to be put in
// here.
void complete_new_row(OrderSession& order) {
    order.put({{zakazka::priorita, progress_status::entered + order.priority_digit()},
               {zakazka::nazov, order.get(zakazka::druh).trimmed() + ' ' + order.get(zakazka::typ)},
               {zakazka::id_techpr, order.technician_id()}});
    // The row is stored blocked; `free_queue` calls `odblokuj` after the commit under the same
    // `v_ablok` setting.
    if (order.has_device() && order[v_ablok] && order[v_pnblok] > 0)
        order.put(zakazka::blok, true);
    // Set while storing, because `store()` copies the flags right after the commit and
    // `print_sheet` decides from that copy.
    order.flags.ltlachned = order[v_auttl];
}

/// In logistics mode the code comes from the order's QR label.
void draw_web_code(OrderSession& order) {
    // A code that is already in the row is kept, so one that was given to a customer does not
    // change.
    if (!order[v_rozv] && order.empty(zakazka::kod_www))
        order.put(zakazka::kod_www, random_code(web_code_length, web_code_alphabet));
}

// Has to run after `assign_centre`, which may just have filled `loc_id` with the reception shelf;
// in the other order the announced device would be shown on a shelf again.
void unplace_announced_device(OrderSession& order) {
    if (order[v_rozv] && order.get(zakazka::lcalllink))
        order.put(zakazka::loc_id, {});
}

void register_device(OrderSession& order) {
    // `lexistzar` has been narrowed by `confirm_earlier_repair` before the transaction, so a
    // serial known under another maker still gets its own register row.
    if (!order.has_device() || order.flags.lexistzar)
        return;
    // The register only serves lists, so it never costs a shop an order.
    quietly(order.context().oapp, [&] {
        order.database().insert(v_zariad::table,
                                {{v_zariad::vyr_cislo, order.get(zakazka::vyr_cislo)},
                                 {v_zariad::typ, order.get(zakazka::typ)}});
    });
}

void bill_warranty(OrderSession& order) {
    // Cleared before the test, so that an order which is not billed at intake carries no amounts
    // over from an earlier attempt.
    order.flags.nmzdaprij = order.flags.nmzdavydaj = 0;
    if (bills_warranty_at_intake(order))
        garanthlas(order);
}

void store_first_note(OrderSession& order) {
    // Blank text makes no note, but a note that is stored keeps its own spaces and line ends.
    if (!order.flags.ptext.trimmed().isEmpty())
        order.database().insert(order.cdbfpoznamky, {{notes::kluc, order.get(zakazka::zakazka)},
                                                     {notes::poznamka, order.flags.ptext}});
}

void register_customer(OrderSession& order) {
    Cursor customers{order.database(), v_zakaznik::table};
    customers.set_order(v_zakaznik::firma.name());
    // Company, name, address and town must all match. A customer found this way is left untouched,
    // so a new telephone number on the order does not reach the register, while a different
    // address adds a second row.
    if (customers.seek({order.get(zakazka::firma), order.get(zakazka::meno),
                        order.get(zakazka::adresa), order.get(zakazka::mesto)}))
        return;
    customers.append();
    customers.copy_from(order.row());
    customers.commit();
}

void leave_queue_when_handed_over(OrderSession& order) {
    // `mid(1)` keeps all that follows the first character: from "51" the "1" stays, and only the
    // progress in front of it becomes finished.
    if (order.state() == order_state::handed_over)
        order.put(zakazka::priorita,
                  progress_status::finished + order.get(zakazka::priorita).mid(1));
}

void store_supplementary_data(OrderSession& order) {
    // Empty when nobody opened or filled the supplementary data in this session; a stored row then
    // stays as it is.
    if (!order.flags.odudaje)
        return;
    const QString number = order.get(zakazka::zakazka);
    // A copy, so the draft in the flags survives a save that fails. The row id is dropped because
    // the data may have been read from an existing row, and the number is set again because a new
    // order may have had none, or another one, when the draft was made.
    Record data = *order.flags.odudaje;
    data.remove(id_riadok);
    data.set(v_zakaz_dudaje::zakazka, number);
    Database& database = order.database();
    // Zero updated rows means that the order has no supplementary row yet; trying the update first
    // keeps a repeated save from adding a second one.
    if (database.update(v_zakaz_dudaje::table, data, v_zakaz_dudaje::zakazka == number) == 0)
        database.insert(v_zakaz_dudaje::table, data);
}

// After the commit.

void close_request(OrderSession& order, const EditFlags& saved) {
    // `saved` holds the flags as they were at the commit. Only a new order that was made from a
    // request has something to close.
    if (!saved.is_new || saved.id_poz.isEmpty())
        return;
    // The order stands; a request that stays open is noticed in its list.
    quietly(order.context().oapp, [&] {
        Database& database = order.database();
        database.update(v_zakpoz::table,
                        {{v_zakpoz::zakazka, order.get(zakazka::zakazka)},
                         {v_zakpoz::zak_datum, database.server_time()},
                         {v_zakpoz::stav, v_zakpoz::closed}},
                        v_zakpoz::id_poz == saved.id_poz);
    });
}

void reread_device_list(OrderSession& order, const EditFlags& saved) {
    if (Cursor* devices = order.context().workspace.find("zariadenia"); devices && saved.is_new)
        devices->first();
}

/// The portal is told only after the commit, so a retry cannot accept the claim twice.
void accept_claim(OrderSession& order, const EditFlags& saved) {
    // The same `v_typs` test as in `bill_warranty`, so a claim is accepted only for orders billed
    // at intake, and only when it has a claim number.
    if (!saved.is_new || !bills_warranty_at_intake(order) || order.empty(zakazka::intcgar))
        return;
    const auto guarantor = order.guarantor();
    if (guarantor && portal_of(guarantor->get(v_garant::prgonline)) == Portal::Xlift)
        order.host().run("impdirxlift", {guarantor->get(v_garant::id_garant), "ACCEPT",
                                         order.get(zakazka::intcgar).trimmed()});
}

void free_queue(OrderSession& order, const EditFlags&) {
    if (!order[v_ablok] || !order.has_device())
        return;
    // Runs after changed orders too, not just new ones. The order is read again because its own
    // row may have been unblocked.
    Blokzak(order.context()).odblokuj();
    order.refresh();
}

void print_sheet(OrderSession& order, const EditFlags& saved) {
    if (saved.ltlachned)
        order.host().tlac(order[v_prnkop]);
}

void take_signature(OrderSession& order, const EditFlags& saved) {
    // Needs the setting and a signature device named in the profile; without either the save ends
    // with no signature.
    if (saved.is_new && order[e_signus] && !order.profile().csignident.isEmpty())
        order.host().signcreate(order.profile().csignident);
}

void mail_sheet(OrderSession& order, const EditFlags& saved) {
    if (saved.ltlexport && order[v_emlp] && !order.empty(zakazka::e_mail))
        order.host().tlexport(order.get(zakazka::e_mail).trimmed());
}

}  // namespace

// The lists are run by `before_storing` first, then `storing_new` or `storing_changed`, then
// `storing_any`, and `after_commit` last. Each step goes by its function's name, by which another
// profile can remove or replace it, so renaming a function here changes that key.
void add_save_steps(OrderProfile& profile) {
    profile.before_storing = {STEP(note_call_to_guarantor), STEP(note_warranty_progress),
                              STEP(confirm_earlier_repair)};
    // The order matters: the shelf is assigned before it may be cleared. An error that leaves any
    // of these steps undoes the whole new order.
    profile.storing_new = {
        STEP(assign_centre),      STEP(complete_new_row),
        STEP(draw_web_code),      STEP(unplace_announced_device),
        STEP(register_device),    STEP(add_document_row),
        STEP(bill_warranty),      STEP(add_intake_and_issue_lines),
        STEP(add_transport_line), STEP(store_first_note),
        STEP(register_customer),
    };
    profile.storing_changed = {STEP(leave_queue_when_handed_over)};
    profile.storing_any = {STEP(store_supplementary_data)};
    // An error here can no longer undo the order, so only work that may fail or be repeated
    // separately belongs in this list.
    profile.after_commit = {
        STEP(close_request), STEP(reread_device_list), STEP(accept_claim), STEP(free_queue),
        STEP(print_sheet),   STEP(take_signature),     STEP(mail_sheet),
    };
}

}  // namespace ravik
