/*
 * Reads the delivery lists of one chosen day and shows them on six tabs, one grid to a tab. The
 * date field writes into day_value_, and natiahni() passes that day to the Rozvozy member, which
 * holds the lists it has read. The grids are then filled from those lists through show_list(),
 * which falls back to show_notice() when there is nothing to list. A tab's caption doubles as its
 * grid's object name, and that name is how natiahni() finds the grid again.
 */
#include "servis/ui/rozvozy_dialog.h"

#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

namespace ravik {
namespace {

/// In place of the rows, a line that says why there are none.
void show_notice(QTableWidget& grid, const QString& notice) {
    // clear() removes the items and headers but keeps the table's dimensions, so both counts are
    // set anew. The hidden header and stretched column are undone by show_list() when rows arrive.
    grid.clear();
    grid.setColumnCount(1);
    grid.setRowCount(1);
    grid.horizontalHeader()->hide();
    grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* item = new QTableWidgetItem(translated(notice));
    // Enabled without being selectable or editable, so the notice cannot be taken for a row of
    // data.
    item->setFlags(Qt::ItemIsEnabled);
    grid.setItem(0, 0, item);
}

/// A list as a read-only grid, its columns headed by their names.
void show_list(QTableWidget& grid, const std::optional<Records>& rows) {
    // A list that is absent and a list without rows are different answers, and each has its own
    // notice. The check for rows must also come before front() below.
    if (!rows)
        return show_notice(grid, "Tento zoznam firma nemá.");
    if (rows->empty())
        return show_notice(grid, "V zozname na tento deň nie sú žiadne riadky.");
    grid.clear();
    grid.horizontalHeader()->show();
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The first row alone gives the headings, and the cells below are placed by position, so the
    // rows must share the same columns in the same order.
    QStringList names;
    for (const Cell& cell : rows->front().cells())
        names << cell.name();
    grid.setColumnCount(names.size());
    grid.setHorizontalHeaderLabels(names);
    grid.setRowCount(static_cast<int>(rows->size()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        int column = 0;
        for (const Cell& cell : (*rows)[static_cast<std::size_t>(row)].cells()) {
            const Value& value = cell.value;
            const QString text =
                value.is(Value::Type::Date) || value.is(Value::Type::DateTime)
                    ? shown_text(value,
                                 value.is(Value::Type::Date) ? types::date : types::date_time)
                    : value.text().trimmed();
            grid.setItem(row, column++, new QTableWidgetItem(text));
        }
    }
    grid.resizeColumnsToContents();
}

}  // namespace

RozvozyDialog::RozvozyDialog(const Context& context, QWidget* parent)
    : Frm_dialog(context, "Plánovanie rozvozov", parent), context_(context), rozvozy_(context),
      day_(new Txtdatum(context.clock)), day_value_(context.clock.today()), tabs_(new QTabWidget) {
    fields().variable("den", day_value_, day_, {.label = ""});
    auto* reading = make_button("Načítať", "refresh");
    connect_guarded(reading, &QPushButton::clicked, this, dialogs(), [this] { natiahni(); });
    add(strip({Placed("Deň rozvozu", day_), Placed(reading)}));
    for (const char* caption : {"Rozvozy dňa", "Na vyzdvihnutie", "Na doručenie", "Presuny",
                                "Objednávky z webu", "Partneri"}) {
        auto* grid = new QTableWidget;
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        grid->setObjectName(caption);
        show_notice(*grid, "Zvoľte deň rozvozu a stlačte Načítať.");
        tabs_->addTab(grid, caption);
    }
    tabs_->setMinimumSize(900, 380);
    add(tabs_, 1);
    add_cancel("Zavrieť");
    remember_position(context, "rozvozy");
}

// Finds the grid by its object name and returns null for a caption that no tab has. The captions
// in the constructor and in natiahni() must therefore be spelled alike.
QTableWidget* RozvozyDialog::list(const QString& caption) const {
    return tabs_->findChild<QTableWidget*>(caption);
}

bool RozvozyDialog::natiahni() {
    if (!fields().finish())
        return false;
    if (!day_value_.isValid()) {
        dialogs().warn("Zadajte deň rozvozu.", "Plánovanie rozvozov");
        return false;
    }
    // A failed reading returns before the grids are touched, so they go on showing what they
    // showed before.
    try {
        rozvozy_.natiahnirozvozy(day_value_);
    } catch (const Error& error) {
        dialogs().warn(error.text(), "Plánovanie rozvozov");
        return false;
    }
    const std::pair<const char*, const std::optional<Records>*> lists[] = {
        {"Rozvozy dňa", &rozvozy_.rozvpolden},     {"Na vyzdvihnutie", &rozvozy_.rozv_call},
        {"Na doručenie", &rozvozy_.rozv_ukon},     {"Presuny", &rozvozy_.rozv_prev},
        {"Objednávky z webu", &rozvozy_.rozv_obj}, {"Partneri", &rozvozy_.rozv_part},
    };
    for (const auto& [caption, rows] : lists)
        show_list(*list(caption), *rows);
    return true;
}

}  // namespace ravik
