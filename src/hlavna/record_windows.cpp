/*
 * Shows the notes and the change history kept for a record in separate tables, and lets notes be
 * edited. The rows of a record are found by its key through of_record, which the count, the notes
 * and the history share. Notes are edited as copies in memory and written by store_notes only on
 * confirmation. The history is a grid over a cursor, with a box below for the full text of the
 * current row.
 */
#include "hlavna/record_windows.h"

#include "frame/opendbf.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"
#include "hlavna/look.h"
#include "platform/core/text.h"
#include "schema/records.h"

namespace ravik {
namespace {

/// "Stav,P,R" as "Stav: P → R". Values that hold commas themselves cannot be told apart.
QString readable_changes(const QString& changes, const Cursor& record) {
    QStringList lines = with_plain_breaks(changes).split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines) {
        QStringList parts = line.split(',');
        // A line with fewer than three parts is no field change and stays as it is.
        if (parts.size() < 3)
            continue;
        const QString caption = translated(caption_of(record, parts.takeFirst()));
        // The caption is already taken out, so two parts are the old and the new value. With more,
        // a value held a comma, and "Adresa,a,b,c" becomes "Adresa: a,b,c".
        line = caption + ": " + parts.join(parts.size() == 2 ? " → " : ",");
    }
    return lines.join('\n');
}

// Expects texts in the order of `before`, plus one at the end for a new note: two stored notes
// need three texts. A note that was blanked is deleted, an unchanged one is not written, and a
// blank last text adds nothing.
void store_notes(Database& database, const QString& table, const QString& key,
                 const Records& before, const std::vector<QString>& texts) {
    Transaction storing{database};
    for (std::size_t place = 0; place < before.size(); ++place) {
        const Sql same_row = id_riadok == before[place].get(id_riadok);
        if (is_blank(texts[place]))
            database.erase(table, same_row);
        else if (texts[place] != before[place].get(notes::poznamka))
            database.update(table, {{notes::poznamka, texts[place]}}, same_row);
    }
    if (!is_blank(texts.back()))
        database.insert(table, {{notes::kluc, key}, {notes::poznamka, texts.back()}});
    // Reached only if no statement threw, so the notes are stored together or not at all.
    storing.commit();
}

/// A window of long texts, which asks before it drops what was typed.
class NoteWindow : public Frm_dialog {
public:
    using Frm_dialog::Frm_dialog;

    // QDialog sends accepting, cancelling and Escape through here, so one question covers each way
    // out. Answering no returns without closing the window.
    void done(int result) override {
        if (result == Accepted || !typed_ ||
            dialogs().ask("Zahodiť rozpísanú poznámku?", windowTitle(), Answer::No))
            Frm_dialog::done(result);
    }

    // The field is bound to the caller's string, which must outlive the window and stay at its
    // address. The label also serves as the field's name, by which show_notes sets the focus.
    Control& note(QString& text, const QString& label) {
        auto* box = new Edtbox(4);
        box->on_edit = [this] { typed_ = true; };
        return fields().variable(label, text, box, {.label = label});
    }

private:
    bool typed_ = false;
};

}  // namespace

// Finds rows stored under the key as given and under its trimmed form, so a padded key "A12  "
// also matches "A12".
Sql of_record(const QString& key) {
    return notes::kluc == key || notes::kluc == key.trimmed();
}

// A table that is unnamed or does not exist counts as holding nothing, instead of failing.
qint64 count_for_record(const Context& context, const QString& table, const QString& key) {
    if (table.isEmpty() || !table_exists(context, table))
        return 0;
    return database_of(context, table).count(table, of_record(key));
}

void show_notes(const Context& context, const QString& table, const QString& key, bool editable,
                QWidget* parent) {
    Database& database = database_of(context, table);
    const Records before = database.select(table, of_record(key), id_riadok.name());
    // Sized once, with the extra place for a new note; growing it later would move the strings
    // that the fields refer to.
    std::vector<QString> texts(before.size() + 1);
    NoteWindow window(context, "Interné poznámky", parent);
    auto* group = new Group;
    for (std::size_t place = 0; place < before.size(); ++place) {
        texts[place] = before[place].get(notes::poznamka);
        group->wide(
            window.note(texts[place], translated("Poznámka") + QString(" %1").arg(place + 1)));
    }
    // A window opened only for reading gets this empty field when there are no notes, so that it
    // is not bare.
    if (editable || before.empty())
        group->wide(window.note(texts.back(), editable ? "Nová poznámka" : "Poznámka"));
    window.add(scrolling(group), 1);
    window.fields().set_editing(editable);
    if (editable) {
        window.add_ok("Zapísať", [&] {
            store_notes(database, table, key, before, texts);
            return true;
        });
        window.fields().focus("Nová poznámka");
    }
    window.add_cancel(editable ? "Storno" : "Zavrieť");
    window.resize(560, 380);
    window.run();
}

void edit_first_note(const Context& context, QString& note, QWidget* parent) {
    // The caller's note changes only when the window is confirmed.
    QString text = note;
    NoteWindow window(context, "Interné poznámky", parent);
    window.add((new Group)->wide(window.note(text, "Nová poznámka")), 1);
    window.add_ok();
    window.add_cancel();
    window.resize(560, 300);
    if (window.run())
        note = text;
}

void show_history(const Context& context, const QString& table, const QString& key,
                  const Cursor& record, QWidget* parent) {
    // Declared before the window and its grid, which point to it, so it is destroyed after them.
    Cursor rows(database_of(context, table), table);
    rows.restrict_to(of_record(key));
    rows.set_order("datum DESC");
    GridColumns columns = grid_columns("datum,username,popis,zmeny", {}, "130,110,200,300");
    // Columns that this history table lacks are left out of the grid.
    std::erase_if(columns, [&](const GridColumn& column) { return !rows.has(column.field); });
    // Reads the row on which `rows` stands at the time of the call, so the cell and the detail box
    // share it; `record` only supplies the captions.
    const auto changes = [&] { return readable_changes(rows.get(history::zmeny), record); };

    Frm_dialog window(context, "História zmien", parent);
    auto* grid = new Grdgrid(context);
    auto* detail = new Edtbox(7);
    detail->set_editable(false);
    grid->rows().cell_look = [&](const Cursor&, const QString& field, CellLook& look) {
        if (field == history::zmeny.name())
            look.text = changes().replace('\n', "; ");
    };
    grid->on_row_change = [&] {
        // Trimming removes the line break left over when either the changes or the reasons are
        // empty.
        detail->set_value((changes() + '\n' + rows.get_or(history::dovody, {})).trimmed());
    };
    // The callbacks are set before the grid gets its rows, so they already apply when it first
    // shows them.
    grid->vytvorpolia(&rows, columns);
    window.add(grid, 2);
    window.add(detail, 1);
    window.add_cancel("Zavrieť");
    window.resize(820, 480);
    window.remember_position(context, "historia");
    window.run();
}

}  // namespace ravik
