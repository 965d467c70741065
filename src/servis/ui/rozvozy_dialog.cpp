#include "servis/ui/rozvozy_dialog.h"

#include "hlavna/editors.h"
#include "hlavna/layout.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

namespace ravik {
namespace {

/// A list as a read-only grid; a list that could not be read shows nothing.
void show_list(QTableWidget& grid, const std::optional<Records>& rows) {
    grid.clear();
    grid.setRowCount(0);
    grid.setColumnCount(0);
    if (!rows || rows->empty())
        return;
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
      day_(new QDateEdit(context.clock.today())), tabs_(new QTabWidget) {
    day_->setCalendarPopup(true);
    day_->setDisplayFormat("dd.MM.yyyy");
    auto* reading = make_button("Načítať", "refresh");
    connect(reading, &QPushButton::clicked, this, [this] { natiahni(); });
    add(strip({Placed("Deň rozvozu", day_), Placed(reading)}));
    for (const char* caption : {"Rozvozy dňa", "Na vyzdvihnutie", "Na doručenie", "Presuny",
                                "Objednávky z webu", "Partneri"}) {
        auto* grid = new QTableWidget;
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        grid->setObjectName(caption);
        tabs_->addTab(grid, caption);
    }
    tabs_->setMinimumSize(900, 380);
    add(tabs_, 1);
    add_cancel("Zavrieť");
    remember_position(context, "rozvozy");
}

QTableWidget* RozvozyDialog::list(const QString& caption) const {
    return tabs_->findChild<QTableWidget*>(caption);
}

bool RozvozyDialog::natiahni() {
    try {
        rozvozy_.natiahnirozvozy(day_->date());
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
