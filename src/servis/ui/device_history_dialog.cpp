/*
 * Shows the orders found for a device, by serial number or by type, with the fault and repair
 * texts of the current row below the list. `rows_` holds the orders as found and the cursor
 * `v_zozsl` a copy for the list control; `poradie` ties a cursor row to its index in `rows_`, so
 * both are refilled together. Opening an order goes through the caller's callback, after which the
 * list is read again and its place restored.
 */
#include "servis/ui/device_history_dialog.h"

#include "controls/listcontrol.h"
#include "frame/opendbf.h"
#include "hlavna/layout.h"
#include "schema/service_registers.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace ravik {
namespace {

constexpr auto v_zozsl = "v_zozsl";

/// The list's cursor: one row an order found, with what its source gave.
Table list_structure() {
    using namespace types;
    return {v_zozsl,
            {{"zakazka", text(10)},
             {"datum", date},
             {"typopravy", text(1)},
             {"dat_ukon", date},
             {"popis", memo},
             {"popisoprav", memo},
             {"id_technik", text(2)},
             {"archiv", text(8)},
             {"lfiserp", logical},
             {"poradie", number(5)}}};  // Its place in the list, from 0.
}

QPlainTextEdit* memo_box() {
    auto* box = new QPlainTextEdit;
    box->setReadOnly(true);
    // Tab moves on to the next control, so keyboard users do not get caught in the box.
    box->setTabChangesFocus(true);
    box->setMinimumHeight(60);
    box->setMaximumHeight(110);
    return box;
}

/// The type that the device register knows for the serial number.
QString registered_type(const Context& context, const QString& serial) {
    // A serial number missing from the register gives an empty type, and the dialog still opens.
    const auto device = context.database().select_first(
        v_zariad::table, v_zariad::vyr_cislo.equals_trimmed(serial.trimmed()));
    return device ? device->get(v_zariad::typ).trimmed() : QString();
}

}  // namespace

DeviceHistoryDialog::DeviceHistoryDialog(const Context& context, const QString& key, bool by_type,
                                         OpenOrder open_order, QWidget* parent)
    : Frm_dialog(context, "Údaje o servisovanom zariadení", parent), own_(context),
      key_(key.trimmed()), by_type_(by_type), open_order_(std::move(open_order)),
      list_(new Listcontrol(own_)), popis_(memo_box()), popisoprav_(memo_box()) {
    // `key_` is either the type or the serial number. With a type there is no single serial
    // number, so that field stays empty and is hidden below.
    QString serial = by_type ? QString() : key_;
    QString type = by_type ? key_ : registered_type(own_, key_);
    Binder& f = fields();
    auto* device = new Group("Zariadenie");
    device->row({f.variable("vyr_cislo", serial, new Txttextbox(20),
                            {.label = "Výr. číslo", .editable = Editable::Never}),
                 f.variable("typ", type, new Txttextbox(20),
                            {.label = "Typ", .editable = Editable::Never})});
    add(device);
    f.set_visible("vyr_cislo", !by_type);

    // The cursor must exist before `vytvorzoznam` fills it, and both come before the list control
    // is set up over it.
    own_.context().workspace.create(list_structure());
    vytvorzoznam();
    list_->cdaba = v_zozsl;
    // The columns, headings and widths are matched by position, so a change to one needs the same
    // change in the other two. The third entries, for example, are `typopravy`, "Typ" and 40.
    list_->cpolia = "zakazka,datum,typopravy,dat_ukon,id_technik,archiv";
    list_->chlavpolia = "Číslo SL,Dátum,Typ,Ukonč.,Tech.,Archív";
    list_->csirpolia = "80,85,40,85,45,70";  // Dates and codes whole in this font.
    list_->cpovtyp = "3";
    list_->lukazcommand = true;
    list_->lukazpridat = false;
    list_->lukazvymaz = false;
    list_->lcipravetlacitko = false;
    list_->cprguprav = [this] { uprava(); };
    list_->zmenahodnoty = [this] { zmenahodnoty(); };
    list_->init();
    list_->cmduprav->setText("Servisný list");
    list_->setMinimumSize(580, 200);
    add(list_, 1);
    add(side_by_side({stacked({make_label("Popis závady"), popis_}),
                      stacked({make_label("Popis opravy"), popisoprav_})}));
    add_cancel("Zavrieť");
    remember_position(context, "v_zardet");
    // Shows the texts of the first row at once, before any move in the list.
    zmenahodnoty();
    f.refresh();
}

DeviceHistoryDialog::~DeviceHistoryDialog() = default;

void DeviceHistoryDialog::vytvorzoznam() {
    // The `ravik::` is needed because the method of the same name hides the free function.
    rows_ = ravik::vytvorzoznam(own_, key_, by_type_);
    Cursor& list = own_.context().workspace[v_zozsl];
    list.clear();
    // Counting from 0 makes `poradie` the index in `rows_`: the third order gets 2 and is
    // `rows_[2]`.
    int place = 0;
    for (const DeviceHistoryRow& order : rows_)
        list.append({{"poradie", place++},
                     {"zakazka", order.zakazka},
                     {"datum", order.datum},
                     {"typopravy", order.typopravy},
                     {"dat_ukon", order.dat_ukon},
                     {"popis", order.popis},
                     {"popisoprav", order.popisoprav},
                     {"id_technik", order.id_technik},
                     {"archiv", order.archiv},
                     {"lfiserp", order.lfiserp}});
    list.first();
}

void DeviceHistoryDialog::zmenahodnoty() {
    const Cursor& list = own_.context().workspace[v_zozsl];
    // With an empty list both boxes are cleared, so no text of an earlier row remains.
    const bool has_row = !list.at_end();
    popis_->setPlainText(has_row ? list.value("popis").text() : QString());
    popisoprav_->setPlainText(has_row ? list.value("popisoprav").text() : QString());
}

void DeviceHistoryDialog::uprava() {
    Cursor& list = own_.context().workspace[v_zozsl];
    if (list.at_end())
        return;
    // The order is found by the number stored in the row, not by where the row stands in the list.
    const int place = list.value("poradie").as<int>();
    if (place < 0 || place >= static_cast<int>(rows_.size()))
        return;
    const auto arguments = opening_of(own_, rows_[static_cast<size_t>(place)]);
    if (!arguments)
        return;  // It has told why.
    Values waiting = *arguments;
    // The mark must be the fourth argument, so the list is first brought to exactly three: one
    // argument is followed by two empty ones and then `true`.
    waiting.resize(3);
    waiting.push_back(true);  // The form is closed before the list is made again.
    open_order_(waiting);
    // The order may have changed while it was open, so the list is read again. That returns to the
    // first row, hence the move back to `place`, and the texts are refreshed last to match the row
    // reached.
    vytvorzoznam();
    list.go_to_position(place);
    zmenahodnoty();
}

}  // namespace ravik
