/*
 * Builds its form from the description of an action instead of a fixed layout. The proposed values
 * fill `entered_`, each asked field gets an editor that reads and writes its column there, and the
 * write button hands the whole record to `perform`. The order and the action are kept by
 * reference, so both must outlive the dialog.
 */
#include "servis/ui/action_dialog.h"

#include "forms/order_session.h"
#include "hlavna/layout.h"

namespace ravik {
namespace {

Editor* editor_for(const OrderSession& order, const AskedField& field) {
    switch (field.kind) {
    case AskedField::Memo: return new Edtbox(4, 50);
    case AskedField::Date: return new Txtdatum(order.context().clock);
    case AskedField::DateTime: return new Txtdatum(order.context().clock, Kind::DateTime);
    case AskedField::Money: return new Txtcislo(types::money);
    // A list field without a `choices` function gets an empty list.
    case AskedField::List: return new Cbocombobox(field.choices ? field.choices(order) : Choices());
    case AskedField::Text: break;
    }
    return new Txttextbox(40);
}

}  // namespace

ActionDialog::ActionDialog(OrderSession& order, const RepairAction& action, QWidget* parent)
    : Frm_dialog(order.context(), action.caption, parent), order_(order), action_(action),
      entered_(proposed_values(order, action)) {
    Binder& f = fields();
    auto* group = new Group("Zákazka " + order.number());
    const std::vector<AskedField> asks = asked_fields(order, action);
    for (const AskedField& asked : asks) {
        // The callbacks outlive this loop and `asks`, so they capture a copy of the column name.
        const QString column = asked.column;
        group->row({f.bind(
            column, editor_for(order, asked), [this, column] { return entered_.value(column); },
            [this, column](const Value& typed) { entered_.set(Cell(column, typed)); },
            {.label = asked.label + (asked.is_required ? " *" : "")})});
    }
    if (asks.empty())
        group->row({make_label("Zmena sa zapíše do zákazky a jej histórie.")});
    // The note is worked out again from `entered_` at each refresh, so it can follow what was
    // typed.
    if (action.note) {
        note_ = make_label({});
        note_->setWordWrap(true);
        group->wide(note_);
        f.on_refresh = [this] { note_->setText(action_.note(order_, entered_)); };
    }
    add(group, 1);
    add_ok("&Zapísať", [this] { return store(); });
    add_cancel();
    remember_position(order.context(), "v_opr");
    f.refresh();
}

bool ActionDialog::store() {
    // The result is kept so that the caller can still ask for it through `has_stored` afterwards.
    has_stored_ = perform(order_, action_, entered_);
    return has_stored_;
}

}  // namespace ravik
