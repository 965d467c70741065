/*
 * Finds one register by its trimmed DKP and edits it in a modal dialog. The fields read and write
 * a copy of the record, and only the confirming button stores that copy, so a cancel changes
 * nothing in the database.
 */
#include "forms/ui/register_dialog.h"

#include "hlavna/frm_dialog.h"
#include "schema/service_registers.h"

namespace ravik {

bool kasadet(const Context& context, const QString& dkp, QWidget* parent) {
    using namespace part_kasy;
    const QString wanted = dkp.trimmed();
    Database& database = context.database();
    // A blank DKP skips the query, so it cannot match a row whose DKP is blank, and ends in the
    // same message as an unknown one.
    const auto found = wanted.isEmpty()
                           ? std::nullopt
                           : database.select_first(table, part_kasy::dkp.equals_trimmed(wanted));
    if (!found) {
        context.dialogs.inform("Pokladnica s DKP " + wanted + " nie je v zozname pokladníc.",
                               "Pokladnica zákazníka");
        return false;
    }
    Record row = *found;
    row.remove(id_riadok);
    Frm_dialog window(context, "Pokladnica zákazníka", parent);
    Binder& f = window.fields();
    // The closures outlive this call, so they copy `column` but refer to `row`, which is declared
    // before the window and therefore outlives it.
    const auto field = [&](const ColumnInfo& column, FieldOptions options = {}) -> Control& {
        Control& control = f.field(column, std::move(options));
        control.read = [&row, column] { return row.value(column); };
        control.write = [&row, column](const Value& value) { row.set({column.name(), value}); };
        return control;
    };
    window.add((new Group("Pokladnica"))
                   ->row({field(part_kasy::dkp, {.editable = Editable::Never}),
                          field(vyr_cislo, {.editable = Editable::Never})})
                   ->row({field(typ, {.editable = Editable::Never}),
                          field(partner, {.editable = Editable::Never})})
                   ->row({field(plomba), field(vcfp)})
                   ->row({field(prevadzka)})
                   ->row({field(padresa)})
                   ->row({field(psidlo)})
                   ->row({field(datprihlas), field(datodhlas)})
                   ->row({field(lastservis), field(nextservis)}));
    window.add_ok("Uložiť", [&] {
        // The row is found again by DKP, as its id was removed from the record; that field is
        // therefore never editable.
        database.update(table, row, part_kasy::dkp.equals_trimmed(wanted));
        return true;
    });
    window.add_cancel();
    window.fields().refresh();
    return window.run();
}

}  // namespace ravik
