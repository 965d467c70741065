// The lists of the logistics form's state, progress and customer's request, the web code with its
// QR checks, and the label and deposit buttons.

#include "forms/code_choices.h"
#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "schema/cash_registers.h"
#include "schema/order_sides.h"

namespace ravik {
namespace {

using namespace control;

/// This form knows no states of the extended warranty.
Choices logistics_states(OrderSession&) {
    return choices_of(order_states);
}

/// The progress of the repair type on screen. On a warranty order the letter "N" is either an
/// agreed visit or a refused warranty whose customer is to be called, and it can be told only by
/// the pending action: the list offers the one that the order stands in.
Choices logistics_progress(OrderSession& order) {
    using namespace progress_status;
    const bool warranty = order.type() == repair_type::warranty;
    const bool refused = warranty && order.get(zakazka::zmtyp) == pending_action::refused_call;
    Choices choices = choices_of({{material_issued, "Mat. vyskladnený"},
                                  {material_in_stock, "Mat. v sklade"},
                                  {entered, "Zavedená"},
                                  {"A", "Akceptovaná"}});
    if (!refused)
        choices.push_back({"Doh. návšteva", QString("N")});
    for (const CodeName& status :
         std::initializer_list<CodeName>{{"T", "Testovanie"},
                                         {no_material, "Bez materiálu"},
                                         {to_be_ordered, "Objednať"},
                                         {awaiting_material, "Čakanie na mat."},
                                         {back_from_external, "Po ext. oprave"},
                                         {at_external, "V ext. oprave"},
                                         {finished, "Ukončená"}})
        choices.push_back({status.name, QString(status.code)});
    const auto add = [&](const char* code, const char* text) {
        choices.push_back({text, QString(code)});
    };
    if (warranty) {
        add(call, "Volat garantovi");
        add(awaiting_statement, "Čeká se na garanta");
        if (refused)
            add(refused_call, "NZ - volať zák.");
        add(refused_awaiting_statement, "NZ - vyjadrenie z.");
    } else {
        add(call, "Volať zákazníkovi");
        add(awaiting_statement, "Vyjadrenie od zák.");
    }
    add(revert, "Vrátiť do p. stavu");
    if (order.is_head_office())
        add(" ", "Nedefinované");
    return choices;
}

Choices customer_requests(OrderSession&) {
    return choices_of({{"O", "opravu"}, {"D", "posouzení"}, {"P", "odstoupení od KS"}});
}

/// On a server the web code is checked against the issued QR codes, and no two orders share one.
/// An unknown code, an empty one too, is only reported; a local company checks nothing.
bool web_code_left(OrderSession& order, bool /*changed*/) {
    Database& database = order.database();
    if (!database.is_server())
        return true;
    const QString code = order.get(zakazka::kod_www).trimmed();
    const bool is_issued = database.has_table(_qrcodes::table) &&
                           database.exists(_qrcodes::table, _qrcodes::kod.equals_trimmed(code));
    if (!is_issued)
        order.dialogs().stop("Neexistujúci QR kód...", "Kontrola QR kódu");
    if (code.isEmpty())
        return true;
    Sql elsewhere = zakazka::kod_www.equals_trimmed(code);
    if (!order.lcipridaj)
        elsewhere = elsewhere && !zakazka::zakazka.equals_trimmed(order.number());
    if (!database.exists(zakazka::table, elsewhere))
        return true;
    order.dialogs().stop("QR kód už existuje v inej zákazke !!!", "Kontrola");
    return false;
}

/// The labels come from the label program of the service, which gets the order's number.
void print_labels(OrderSession& order) {
    const QString program = order[v_etprg].trimmed();
    if (program.isEmpty()) {
        order.dialogs().inform("Program na tlač etikiet nie je nastavený (v_etprg).",
                               "Tlač etikiet");
        return;
    }
    try {
        order.host().run(program, {order.number()});
    } catch (const Error& error) {
        order.dialogs().stop(error.text(), "Tlač etikiet");
    }
}

/// Deposits are not taken here; a workstation whose register is Czech names the button.
void name_deposit_button(OrderSession& order) {
    if (order[r_typfm].trimmed() == "EETCZ")
        order.set_caption(cmdzaloha, "eet");
}

}  // namespace

void add_logistics_status(OrderProfile& profile) {
    profile.lists[zakazka::stav] = logistics_states;
    profile.lists[cbozmeny] = logistics_progress;
    profile.lists[zakazka::custreq] = customer_requests;
    profile.rules[zakazka::kod_www] = web_code_left;
    profile.actions[cmdlabels] = print_labels;
    // The sets "L" and "M" are not known here: their codes are picked as IRIS codes.
    profile.repair_code_pickers.erase("L");
    profile.repair_code_pickers.erase("M");
    profile.on_start.append(STEP(name_deposit_button));
}

}  // namespace ravik
