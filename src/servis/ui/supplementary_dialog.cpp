/*
 * Edits an order's supplementary record, either its short GSPN texts or its end customer, together
 * with the state of the product. The controls read and write data_, a reference to the record that
 * prepare_odudaje() returns for the order, so an entry goes into that record at once rather than
 * when the window closes. The end customer can also come from a picker through pick_customer(),
 * and leaving the postcode box may fill in the town through look_up_town().
 */
#include "servis/ui/supplementary_dialog.h"

#include "forms/order_session.h"
#include "forms/supplementary_data.h"
#include "frame/startapp.h"
#include "hlavna/layout.h"
#include "schema/order_sides.h"
#include "schema/partner.h"
#include "schema/service_registers.h"

namespace ravik {
namespace {

using namespace v_zakaz_dudaje;

}  // namespace

SupplementaryDialog::SupplementaryDialog(OrderSession& order, bool gspn_texts, bool editable,
                                         QWidget* parent)
    : Frm_dialog(order.context(), gspn_texts ? "Krátke texty GSPN" : "Doplňujúce údaje", parent),
      order_(order), data_(prepare_odudaje(order)), editable_(editable) {
    // Runs before the controls are bound and refreshed, so that the lists open with whatever it
    // puts into the record.
    propose_authorisation(data_);
    Binder& f = fields();
    // A check box that only shows: it has no function to write with, and a column missing from the
    // record reads as false. The lambdas copy the column because they are called long after this
    // helper has returned.
    const auto flag = [&](const ColumnInfo& column, const QString& caption) -> Control& {
        return f.bind(
            column.name(), new Chkcheckbox,
            [this, column] { return data_.has(column) ? data_.value(column) : Value(false); }, {},
            {.label = caption, .editable = Editable::Never});
    };
    // Unlike text(), this ignores editable_, so a code chosen here reaches the record even in a
    // window opened for viewing.
    const auto list = [&](const ColumnInfo& column, const Choices& choices,
                          const QString& label) -> Control& {
        return f.bind(
            column.name(), new Cbocombobox(choices),
            [this, column] { return data_.has(column) ? data_.value(column) : Value(QString()); },
            [this, column](const Value& value) { data_.set(Cell(column.name(), value)); },
            {.label = label, .editable = Editable::Always});
    };
    if (gspn_texts) {
        add((new Group("Texty pre export do GSPN"))
                ->row({text(sh_popis, "Popis závady (70 zn.)", 70)})
                ->row({text(sh_popopr, "Popis opravy", 70)})
                ->row({text(sh_stcomm, "Status comment", 70)}));
    } else {
        auto* customer = new Group("Konečný zákazník (v prípade príjmu od predajcu)");
        customer->row({text(firma, "Konečný zákazník", 30), text(meno, "Meno", 20)});
        customer->row({text(adresa, "Adresa", 40)});
        // The handler returns true whether or not a town was found, so an unknown postcode is
        // accepted as typed.
        Control& postcode = text(v_zakaz_dudaje::psc, "PSČ a mesto", 6, [this] {
            look_up_town();
            return true;
        });
        // The application type "T" takes postcodes without the mask.
        if (order.context().oapp.ctypapl != "T")
            mask_postcode(*postcode.editor);
        customer->row({postcode, text(mesto, "", 30)});
        customer->row({text(telefon, "Tel.", 20), text(e_mail, "E-mail", 30)});
        // The pickers overwrite the customer's fields, so they are offered only where those fields
        // may be edited. The partners' button also needs the order's v_nopar to be unset.
        if (editable) {
            std::vector<Placed> pickers{f.button(
                "cmdzakaznik", "&Zákazníci...", [this] { pick_customer(false); }, {},
                "Konečný zákazník zo zoznamu zákazníkov")};
            if (!order[v_nopar])
                pickers.push_back(f.button(
                    "cmdpartner", "&Obj.", [this] { pick_customer(true); }, {},
                    "Konečný zákazník z partnerov"));
            customer->row(pickers);
        }
        add(customer);
        // The replaced screen's part numbers are kept on the order but not asked for here; the
        // boxes stay hidden, as the texts of the order were laid out.
        auto* screen = new Group("Obrazovka");
        screen->row(
            {text(scr_vyrcis, "výrobné číslo", 20), text(scr_objcis, "objednacie číslo", 25)});
        screen->wide(make_label("RMA kód"));
        add(screen);
        screen->setVisible(false);
    }
    add((new Group("Stav výrobku"))
            ->row({flag(lnkomplet, "Výrobok je kompletný")})
            ->row({flag(lnfunkcny, "Závada sa v servise prejavila")})
            ->row({flag(lposkod, "Výrobok je poškodený")})
            ->wide(make_label("Kód požiadavky na autorizáciu (len PHILIPS CE)"))
            ->row({list(autor_code, authorisation_codes(), "Autorizačný kód")})
            ->row({list(potvr_code, confirmation_codes(), "Dôvod vystavenia potvrdenia")}));
    f.set_visible(potvr_code.name(), false);
    add_ok("Zavrieť");
    // The two variants of the window keep their positions under separate names.
    remember_position(order.context(), gspn_texts ? "v_zak_txtgspn" : "v_zak_dudaje");
    f.refresh();
}

// Binds a text box to a column of the record. A column that is not there yet reads as an empty
// text and is set by the first write. What is typed is cut to the column's own width, which need
// not equal the width given to the box.
Control& SupplementaryDialog::text(const ColumnInfo& column, const QString& label, int width,
                                   std::function<bool()> on_leave) {
    return fields().bind(
        column.name(), new Txttextbox(width),
        [this, column] { return data_.has(column) ? data_.value(column) : Value(QString()); },
        [this, column](const Value& value) {
            data_.set(Cell(column.name(), value.text().left(column.type().width)));
        },
        {.label = label,
         .width = width,
         .editable = editable_ ? Editable::Always : Editable::Never,
         .on_leave = std::move(on_leave)});
}

void SupplementaryDialog::pick_customer(bool partner) {
    // The company typed so far becomes the picker's search text, so the user need not enter it
    // again.
    const QString typed = data_.get_or(firma, {}).trimmed();
    const auto chosen =
        partner ? order_.host().pick({.title = "Partneri",
                                      .table = partner::table,
                                      .columns = {partner::partner.name(), partner::nazov.name(),
                                                  partner::mesto.name()},
                                      .order = partner::nazov.name(),
                                      .search = typed,
                                      .prompt = "Názov"})
                : order_.host().pick({.title = "Zákazníci",
                                      .table = v_zakaznik::table,
                                      .columns = {v_zakaznik::firma.name(), v_zakaznik::meno.name(),
                                                  v_zakaznik::mesto.name()},
                                      .order = v_zakaznik::firma.name(),
                                      .search = typed,
                                      .prompt = "Firma / priezvisko"});
    // Leaving the picker without a choice changes nothing in the record.
    if (!chosen)
        return;
    // The flag goes along because the chosen row comes from one of two tables whose columns
    // differ.
    take_end_customer(data_, *chosen, partner);
    // The record was changed behind the controls, which show the new customer only after a
    // refresh.
    fields().refresh();
}

// A town that is found replaces whatever the town box held; when none is found, the typed town
// stays.
void SupplementaryDialog::look_up_town() {
    if (const auto town =
            town_of_postcode(order_.database(), data_.get_or(v_zakaz_dudaje::psc, {})))
        data_.set(mesto, *town);
}

}  // namespace ravik
