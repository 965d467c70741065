// The host of the numbering control: the number series of any of the company's tables.

#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/frm_grvyb.h"
#include "hlavna/iniautcis.h"
#include "hlavna/look.h"
#include "schema/catalogue.h"
#include "schema/table_lists.h"
#include "suite/suite_windows.h"

namespace ravik {
namespace {

// Used where no declared text column gives a width.
constexpr int usual_width = 10;

/// The width of the numbered column, for the count of digits that fits.
int width_of(const QString& table, const QString& column) {
    // Both names are trimmed and put into lower case for the lookup. A text column declared 12
    // wide gives 12; a column of another kind, or a table or column that is not declared, gives
    // 10.
    const TableDeclaration* declared = catalogue().find_table(table.trimmed().toLower());
    const Field* field =
        declared ? declared->structure.find_field(column.trimmed().toLower()) : nullptr;
    return field && field->type.kind == Kind::Text ? field->type.width : usual_width;
}

/// True when the series were saved.
bool edit_series(const Context& context, const Cursor& row) {
    const QString alias = row.get(dabacis::alias).trimmed();
    const TableDeclaration* declared = catalogue().find_table(alias.toLower());
    Frm_dialog form(context,
                    translated("Číslovanie: %1")
                        .arg(declared && !declared->caption.isEmpty() ? declared->caption : alias));
    form.setObjectName("cislovanie_rady");
    // Both controls hold a pointer to this flag, so it must last as long as the dialog runs.
    bool lcizapis = false;
    std::vector<Iniautcis*> controls;
    const std::pair<const char*, QString> series[] = {
        {"Doklady", row.get(dabacis::dokprem)},
        {"Druhá rada", row.get(dabacis::ineprem)},
    };
    // The first control gets nportab 1 and the column named in dokprem, the second gets 2 and the
    // one named in ineprem.
    for (int number = 1; const auto& [title, column] : series) {
        auto* control = new Iniautcis(context);
        control->cmenodab = alias;
        control->nportab = number++;
        control->cmenopola = column;
        control->npocznakov = width_of(alias, column);
        control->lcizapis = &lcizapis;
        control->chkvpravo->show();
        // Init() comes after the table, the column and the width have been set, so that the
        // control starts from them.
        control->Init();
        control->lbllabel1->hide();
        controls.push_back(control);
        form.add((new Group(title))->wide(control));
    }
    form.add(make_label(translated("Predpona a prípona môžu obsahovať rr, rrrr a mm.")));
    form.add_ok("Uložiť", [&] {
        // Raised before release(), so that both controls find it true at that point; when the
        // dialog is cancelled it stays false.
        lcizapis = true;
        for (Iniautcis* control : controls)
            control->release();
        return true;
    });
    form.add_cancel("Zrušiť");
    form.resize(640, 260);
    return form.run();
}

/// The numbered tables under the captions that people know them by, with the alias beside.
Cursor& listed_tables(const Context& context, Cursor& numbered) {
    static constexpr Column<QString> nazov{"nazov", types::text(60), "Tabuľka"};
    Fields fields{nazov};
    // The fields are taken from the table's own structure, so their types and widths agree with
    // the rows copied in below.
    for (const char* column :
         {"alias", "dokautcis", "dokpred", "dokpdoklad", "ineautcis", "inepred"})
        fields.push_back(numbered.structure().field(column));
    Cursor& listed = context.workspace.create({"cislovanie_tabulky", fields});
    for (const Cursor& row : numbered) {
        const QString alias = row.get(dabacis::alias).trimmed();
        const TableDeclaration* declared = catalogue().find_table(alias.toLower());
        // The new row first gets its caption, or the alias where none is declared; copy_from()
        // then adds the values of the table's row.
        listed.append(
            {{nazov, declared && !declared->caption.isEmpty() ? declared->caption : alias}});
        listed.copy_from(row);
    }
    listed.commit();
    listed.set_order("nazov");
    return listed;
}

}  // namespace

void edit_numbering(const Context& caller) {
    require_administrator(caller);
    const DataWorkspace own(caller);
    const Context& context = own;
    Cursor& tables = opendbf(context, dabacis::table);
    Cursor& listed = listed_tables(context, tables);
    Frm_grvyb picker(context, listed, "Číslovanie dokladov",
                     grid_columns("nazov,alias,dokautcis,dokpred,dokpdoklad,ineautcis,inepred",
                                  "Tabuľka,Alias,Číslovať,Predpona,Posledné číslo,Druhá rada,"
                                  "Jej predpona"),
                     "nazov");
    picker.setObjectName("cislovanie");
    picker.resize(900, 520);
    // The picker returns after each edit until the user leaves it. The list is a copy, so the
    // chosen row is looked up by alias in the table itself; if it is not found, or the edit was
    // cancelled, the list stays as it was.
    while (picker.vyber()) {
        if (!tables.find(dabacis::alias == listed.get(dabacis::alias)) ||
            !edit_series(context, tables))
            continue;
        // The controls were given the alias and not this cursor, so the row is read again before
        // it is copied; otherwise the picker could show the old numbers.
        tables.refresh();
        listed.copy_from(tables);
        listed.commit();
    }
}

}  // namespace ravik
