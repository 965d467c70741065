#include "servis/ui/order_import_dialog.h"

#include "controls/browcontrol.h"
#include "forms/order_scanner.h"
#include "forms/order_session.h"
#include "forms/portal_module.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/grid_model.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/guarantors.h"
#include "vahy/snimac.h"

#include <QEvent>
#include <QPushButton>

namespace ravik {
namespace {

/// The portal programs as the portal module runs them, with the order being added.
PortalProgram portal_programs(OrderSession& order, std::shared_ptr<PortalModule> portal) {
    return [&order, portal = std::move(portal)](const QStringList& arguments) {
        PortalAnswer answer = portal->servexp(order, {.arguments = arguments});
        return answer.done ? std::optional(std::move(answer.aktzak)) : std::nullopt;
    };
}

Choices choices_of(const ImportSources& sources) {
    Choices choices;
    for (const ImportSource& source : sources.entries)
        choices.push_back({source.caption, source.value});
    return choices;
}

}  // namespace

OrderImportDialog::OrderImportDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                                     QWidget* parent)
    : Frm_dialog(order.context(), "Import zákazky", parent), order_(order),
      portal_(std::move(portal)), import_(order.context(), portal_programs(order, portal_)),
      list_(new Browcontrol(order.context())) {
    const Context& context = order.context();
    const ImportSources sources = import_.sources();
    zdroj_ = sources.entries.front().value;

    Binder& f = fields();
    auto* source = new Group;
    source->row({f.variable("cboextservis", zdroj_, new Cbocombobox(choices_of(sources)),
                            {.label = "Ext. servis",
                             .editable = Editable::Always,
                             .on_change = [this] { zmena_zdroja(); }}),
                 f.button(
                     "cmdimport", "Import", [this] { importsql(); }, {},
                     "Načíta zákazky, ktoré čakajú v zdroji")});
    add(source);
    f.set_enabled("cboextservis", sources.enabled);

    add(make_label("Zákazky pripravené na import"));
    list_->cdaba = OrderImport::imzak;
    list_->cpolia = "datum,zakazka,firma,typ,vyr_cislo,vyrobca,stredisko";
    list_->chlavpolia = "D. reklam.,Int.č.zak.,Objednávateľ,Typ,Výr. číslo,Výrobca,Serv.st.";
    // Dates whole in this font; an orderer, a type and a serial number as long as they come.
    list_->csirpolia = "85,80,210,110,160,100,60";
    list_->lukazcommand = true;
    list_->lukazpridat = false;
    list_->lcipravetlacitko = false;
    list_->cprguprav = [this] { prenos(); };
    list_->vymazbefore = [this] { return oznac(); };
    list_->init();
    list_->cmduprav->setText("Prenos do SL");
    list_->cmdvymaz->setText("Označiť ako importované");
    list_->setMinimumSize(1020, 260);
    add(list_, 1);
    add_button("Poradie", [this] { poradie(); });
    add_cancel("Koniec");
    remember_position(context, "v_zakimp");

    start_order_scanner(order, scanner_port_, scanner_,
                        [this](const QString& code) { ean_assign(code); });
    zmena_zdroja();
    show_list();
    f.refresh();
}

OrderImportDialog::~OrderImportDialog() {
    scanner_.reset();  // It would otherwise hear codes while the list goes.
}

void OrderImportDialog::zmena_zdroja() {
    import_.choose(zdroj_);
}

void OrderImportDialog::importsql() {
    import_.importsql(zdroj_);
    show_list();
}

void OrderImportDialog::show_list() {
    list_->naplnobsah();
    const bool has_rows = !order_.context().workspace[OrderImport::imzak].at_end();
    list_->cmdvymaz->setEnabled(has_rows && import_.can_mark());
}

void OrderImportDialog::prenos() {
    const std::optional<Record> values = import_.prenos();
    if (!values)
        return;  // It has said why; the user may load the list again.
    Record taken;
    for (const Cell& cell : values->cells())
        if (order_.row().has(cell.name()))
            taken.set(cell);
    // The order keeps what its fields hold; the user is told what was left out.
    QStringList cut;
    for (const QString& name : columns_cut(taken, order_.row().structure()))
        cut << translated("%1: najviac %2")
                   .arg(caption_of(order_.row(), name),
                        characters_text(order_.row().structure().field(name).type.width));
    if (!attempt(dialogs(), [&] { order_.put(taken); }))
        return;
    if (!cut.isEmpty())
        dialogs().inform(translated("Niektoré údaje zákazky sú dlhšie, než koľko prijme servisný "
                                    "list, a ich koniec sa neprevzal:") +
                             "\n" + cut.join('\n'),
                         translated("Import zákazky"));
    lretval = true;
    accept();
}

bool OrderImportDialog::oznac() {
    return import_.mark();
}

void OrderImportDialog::poradie() {
    // `v_garpor`, the guarantors' order, is their column `poradie`, kept in their code table.
    order_.host().run("ciselnik", {QString(v_garant::table)});
    show_list();
}

void OrderImportDialog::ean_assign(const QString& code) {
    if (code.trimmed().isEmpty())
        return;  // Each switching on is heard as an empty code.
    import_.find_scanned(code);
    show_list();
}

void OrderImportDialog::changeEvent(QEvent* event) {
    Frm_dialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !scanner_)
        return;
    // A port that failed turned the setting off, and stays off for the rest of the run.
    const bool wanted = isActiveWindow() && order_[e_scan];
    if (wanted != scanner_->spust())
        scanner_->spust_assign(wanted);
}

}  // namespace ravik
