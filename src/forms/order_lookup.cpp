// Bringing an order onto the form by its number or its QR label, and what a scanned code fills in.

#include "forms/order_session.h"
#include "forms/plain_form.h"

namespace ravik {
namespace {

using namespace control;

/// What precedes the web code on an order's QR label.
constexpr auto qr_marker = "?id_www=";
constexpr auto not_found = "Číslo servisného listu neexistuje...";

/// Stays on the order shown before when none is found.
bool show_order(OrderSession& order, const QString& number) {
    if (!number.isEmpty() && order.find(number))
        return true;
    order.dialogs().show({.text = not_found, .buttons = Buttons::Ok});
    return false;
}

void find_typed_order(OrderSession& order) {
    if (order.lciupravuje())
        return;
    show_order(order, order.searched_number.trimmed());
    order.host().focus(txthlzak);
}

void find_by_web_code(OrderSession& order, const QString& code) {
    const auto found =
        order.database().select_first(zakazka::table, zakazka::kod_www.equals_trimmed(code));
    show_order(order, found ? found->get(zakazka::zakazka).trimmed() : QString());
}

/// On a server, where stations share the orders at once, a label is not given to two orders.
bool is_used_elsewhere(OrderSession& order, const QString& code) {
    if (!order.database().is_server())
        return false;
    const QString number = order.number();
    for (const Record& other :
         order.database().select(zakazka::table, zakazka::kod_www.equals_trimmed(code))) {
        if (number.isEmpty() || other.get(zakazka::zakazka).trimmed() != number)
            return true;
    }
    return false;
}

void fill_from_code(OrderSession& order, const QString& code, bool is_qr_label) {
    if (is_qr_label) {
        // What was typed into the focused field is taken first, so that the refresh keeps it.
        order.host().take_drafts();
        if (is_used_elsewhere(order, code)) {
            order.dialogs().stop("QR kód již byl použit v jiné zakázce !", "Kontrola duplicity QR");
            return;
        }
        order.put(zakazka::kod_www, code);
        order.refresh();
        return;
    }
    const QString focused = order.host().focused();
    if (focused == zakazka::vyr_cislo.name()) {
        order.put(zakazka::vyr_cislo, code);
        order.check(zakazka::vyr_cislo, true);
    } else if (focused == zakazka::typ.name() || focused == zakazka::hz0.name()) {
        order.put(Column<QString>(focused), code);
    } else {
        order.host().type(code);
    }
    order.refresh();
}

/// A label that carries nothing after its marker is no code at all.
void ean_assign(OrderSession& order, const QString& scanned) {
    const qsizetype marker = scanned.indexOf(qr_marker);
    const bool is_qr_label = marker >= 0;
    const QString code =
        (is_qr_label ? scanned.mid(marker + QString(qr_marker).size()) : scanned).trimmed();
    if (code.isEmpty())
        return;
    if (order.lciupravuje())
        fill_from_code(order, code, is_qr_label);
    else
        find_by_web_code(order, code);
}

}  // namespace

void add_order_lookup(OrderProfile& profile) {
    profile.actions[cmdhlzak] = find_typed_order;
    profile.ean_assign = ean_assign;
}

}  // namespace ravik
