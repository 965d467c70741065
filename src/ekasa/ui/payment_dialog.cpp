/*
 * Puts a window around `S_penfauhr`: the editors are bound to that object's own fields, so what
 * the user types is what its `akcia` reads. "Hotovosť" and "Karta" lead to the same action and
 * differ only in the `formauhr` that is set while it runs. The payment's `has_run` decides both
 * whether the window closes and whether `result` has anything to hand back.
 */
#include "ekasa/ui/payment_dialog.h"

#include "ekasa/s_posden.h"
#include "ekasa/ui/waiting.h"
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "platform/core/text.h"
#include "schema/cash_movements.h"

#include <QPushButton>

namespace ravik {
namespace {

/// `Stavhot`: the cash that the register's open day has taken in, less what it has paid out.
QLabel* stavhot(const Context& context, const QString& register_id) {
    // Card and voucher parts are taken off because they bring no cash into the drawer. A sale of
    // 100 with 30 by card and 10 by voucher adds 60, and a withdrawal recorded as -20 lowers the
    // sum by 20.
    Decimal cash;
    for (const Record& movement : ekasa::open_day(context, register_id))
        cash += movement.get(s_posden::celkom) - movement.get(s_posden::karta) -
                movement.get(s_posden::sek);
    QLabel* shown = make_label(amount_text(cash));
    shown->setObjectName("stavhot");
    return shown;
}

}  // namespace

// The order of the members matters: `context_` refers to the waiting widget, and the payment is
// built from `context_`, so that its calls to the register show up in this window.
PaymentDialog::PaymentDialog(const Context& context, S_penfauhr::OutsideForms outside_forms,
                             const Values& arguments, QWidget* parent)
    : Frm_vypocet(context, "Úhrada faktúry cez fiskálnu pokladnicu", parent),
      waiting_(new Waiting), context_{context.oapp,  context.workspace, context.settings,
                                      context.clock, context.dialogs,   *waiting_},
      payment_(std::make_unique<S_penfauhr>(context_, std::move(outside_forms))),
      customer_(make_label({})) {
    S_penfauhr& p = *payment_;
    // Must run before the fields are built, since the title, labels, locks and visibility below
    // are taken from what it sets.
    p.Init(arguments);
    setWindowTitle(p.caption);
    setWindowFlag(Qt::WindowCloseButtonHint, false);  // One leaves through its buttons.
    // The payment tells its own closing notice, and only when the money was taken.
    coznamkoniec.clear();
    ccaptionmess = p.ccaptionmess;

    QLabel* heading = make_label(p.lbltitle);
    heading->setObjectName("heading");
    QFont bigger = heading->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
    heading->setFont(bigger);
    add(heading);

    Binder& f = fields();
    const Editable always = Editable::Always;
    auto* kind = new Cbocombobox(
        {{"Faktúra  -  úhrada", QString("F")}, {"Preddavok - príjem zálohy", QString("P")}});
    add((new Group)
            ->row({f.variable("ckasy", p.ckasy, new Txttextbox(3),
                              {.label = "Pokladňa č.", .editable = Editable::Never})})
            ->row({f.variable("cboco", p.cboco, kind,
                              {.label = "Druh platby", .editable = Editable::Never})})
            ->row({f.variable(
                "txtfaktura", p.txtfaktura, new Txttextbox(24),
                {.label = p.lblucel, .editable = p.is_number_enabled ? always : Editable::Never})})
            ->row({f.variable("txtvklad", p.txtvklad, new Txtcislo(types::number(10, 2)),
                              {.label = "Prijímaná čiastka", .editable = always})})
            ->row({f.variable("txtprij", p.txtprij, new Txttextbox(0, InputRule::Capitals),
                              {.label = "Odberateľ",
                               .width = 6,
                               .editable = always,
                               .on_change = [this] { show_customer(); }}),
                   customer_})
            ->row({Placed("Stav hotovosti", stavhot(context, p.ckasy))}));
    // The customer's name beside the code is a separate label and has to be hidden along with it.
    f.set_visible("txtprij", p.is_customer_shown);
    customer_->setVisible(p.is_customer_shown);
    add(waiting_);

    cmdvypocet->setText(translated("&Hotovosť"));
    QPushButton* card = add_button("&Karta",
                                   [this] {
                                       // When the fields cannot be finished, nothing is paid and
                                       // the payment stays set to cash.
                                       if (!fields().finish())
                                           return;
                                       // A refused amount keeps the dialog open, and its
                                       // "Hotovosť" must not pay by card.
                                       const auto card = payment_->by_card();
                                       vypocet();
                                   },
                                   {});
    card->setVisible(p.is_card_shown);
    footer()->insertWidget(footer()->indexOf(cmdvypocet) + 1, card);
    // `Init` may have filled in a customer's code already, so the name is looked up once without
    // waiting for a change.
    show_customer();
    f.refresh();
}

void PaymentDialog::show_customer() {
    customer_->setText(payment_->customer_line());
}

bool PaymentDialog::akcia() {
    // No click may start a second payment while the register is asked about the first.
    setEnabled(false);
    // The guard also enables the window again when the payment throws.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    payment_->akcia();
    return payment_->has_run;  // Once the register was asked it closes, paid or not.
}

// Null covers both leaving at once and leaving after a refused negative amount, so the opener can
// tell these from a payment that the register turned down.
Value PaymentDialog::result() const {
    return payment_->has_run ? payment_->retval() : Value();
}

}  // namespace ravik
