/*
 * Asks for an order's new state and, depending on that state, for a material status or an
 * activity. The controls are bound to change_, which starts from the order's present values;
 * akcia() hands it to zapis_status(), which does the writing. A change of state runs show_lists(),
 * which rebuilds the material list where needed and decides which of the two lists is seen.
 */
#include "servis/ui/status_dialog.h"

#include "forms/order_session.h"
#include "frame/startapp.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"

namespace ravik {
namespace {

constexpr auto title = "Zmena statusu opravy";

}  // namespace

StatusDialog::StatusDialog(OrderSession& order, QWidget* parent)
    : Frm_vypocet(order.context(), title, parent),
      order_(order), change_{order.state(), order.flags.statusopr, order.get(zakazka::activity),
                             order.state()},
      technician_(order.technician_id()), day_(order.context().clock.today()) {
    set_explanation({"Zmena statusu opravy zamení aktuálny ", "status zákazky"});
    cmdvypocet->setText(translated("Zapísať"));
    ccaptionmess = title;
    coznamkoniec = "Zmena statusu opravy bola zapísaná...";
    coznamneuspech = "Zmena statusu nebola zapísaná...";
    noznamkoniec = EndNotice::Message;

    const bool is_stock = order.context().oapp.ctypapl == "S";
    Binder& f = fields();
    auto* group = new Group("Zákazka " + order.number());
    group->row(
        {f.variable("cbostatus", change_.state, new Cbocombobox(status_states(order)),
                    {.label = "Stav opravy", .editable = Editable::Always, .on_change = [this] {
                         show_lists();
                     }})});
    // These application types keep the list, but not its caption.
    const bool has_material_caption = !QStringList{"P", "T"}.contains(order.context().oapp.ctypapl);
    group->row({f.variable(
        "cbozmeny", change_.material, new Cbocombobox,
        {.label = has_material_caption ? "Status materiálu" : "", .editable = Editable::Always})});
    group->row({f.variable("cboactivity", change_.activity,
                           new Cbocombobox(is_stock ? Choices() : status_activities(order)),
                           {.label = "Aktivita", .editable = Editable::Always})});
    // The technician and the date are shown for information. They are bound to members of their
    // own and are not part of the change_ that akcia() passes on.
    group->row({f.variable("cbotechnik", technician_,
                           new Cbocombobox(is_stock ? Choices() : status_technicians(order)),
                           {.label = "Zmenu vykonal", .editable = Editable::Never})});
    group->row({f.variable("txtdatum", day_, new Txtdatum(order.context().clock),
                           {.label = "Dátum zmeny", .editable = Editable::Never})});
    add(group, 1);
    if (is_stock) {
        for (const char* id : {"cbozmeny", "cboactivity", "cbotechnik"})
            f.set_visible(id, false);
    }
    // Needed besides show_lists(), which rebuilds the list for two states alone. An order opened
    // in another state gets its material choices here, from the listed_for that the constructor
    // set.
    build_material_list();
    show_lists();
}

// The choices follow listed_for, not the state now selected, so the two may differ.
void StatusDialog::build_material_list() {
    ControlState material = fields()["cbozmeny"].state;
    material.choices = material_statuses(change_.listed_for);
    // A status that the state does not offer would show as a bare code; the list starts empty
    // instead, and an empty choice leaves the order's progress as it is.
    if (std::ranges::none_of(*material.choices,
                             [&](const Choice& choice) { return choice.code == change_.material; }))
        change_.material.clear();
    fields().apply("cbozmeny", material);
}

void StatusDialog::show_lists() {
    // Other states leave listed_for and the choices as they were: going from in_work to finished
    // keeps the list built for in_work.
    if (change_.state == order_state::received || change_.state == order_state::in_work) {
        change_.listed_for = change_.state;
        build_material_list();
    }
    const StatusList list = status_list_for(order_, change_.state);
    // list holds one value, so the two lists are not shown together, and both are hidden when it
    // is neither Material nor Activity.
    fields().set_visible("cbozmeny", list == StatusList::Material);
    fields().set_visible("cboactivity", list == StatusList::Activity);
    fields().refresh();
}

bool StatusDialog::akcia() {
    return zapis_status(order_, change_);
}

}  // namespace ravik
