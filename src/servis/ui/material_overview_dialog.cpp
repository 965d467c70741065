/*
 * Shows how far each material line of an order has come, with the lines in a table and four steps
 * of quantity, day and document in read-only boxes beside it. The progress is worked out once, in
 * the constructor, and kept in lines_, so later changes to the order do not appear in an open
 * window. Moving to another row calls show_line(), which fills the boxes from lines_ without
 * reading the database.
 */
#include "servis/ui/material_overview_dialog.h"

#include "forms/order_session.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/window_dialogs.h"
#include "schema/order_lines.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace ravik {
namespace {

// One column's type formats the quantities of all four steps, so they can be compared at a glance.
QString quantity_text(const Decimal& quantity) {
    return shown_text(Value(quantity), o_polozky::mnozstvo.type());
}

// For the days of ordering, receipt and issue. The request's day is formatted separately, by a
// type that has the time too.
QString day_text(const QDate& date) {
    return shown_text(Value(date), o_polozky::obj_datum.type());
}

}  // namespace

MaterialOverviewDialog::MaterialOverviewDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "Detailný prehľad položiek", parent),
      lines_(material_progress(order.context(), order.number())), table_(new QTableWidget(0, 3)) {
    table_->setHorizontalHeaderLabels({"Skl. číslo", "Názov", "Množstvo"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setRowCount(static_cast<int>(lines_.size()));
    // Row n is lines_[n], and show_line() relies on that, so the table must not be sorted on its
    // own.
    for (int row = 0; row < table_->rowCount(); ++row) {
        const MaterialProgress& line = lines_[static_cast<std::size_t>(row)];
        auto* quantity = new QTableWidgetItem(quantity_text(line.pozadovane));
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, 0, new QTableWidgetItem(line.sklcis));
        table_->setItem(row, 1, new QTableWidgetItem(line.druh));
        table_->setItem(row, 2, quantity);
    }
    const int widths[] = {90, 190, 90};
    for (int column = 0; column < 3; ++column)
        table_->setColumnWidth(column, widths[column]);
    // From here the name takes the width left over, in place of the 190 set above.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setMinimumSize(380, 200);

    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList columns{"množstvo", "dňa", "doklad"};
    for (int column = 0; column < columns.size(); ++column)
        grid->addWidget(make_label(columns[column]), 0, column + 1);
    const QStringList steps{"Požiadavka", "Objednané", "Prijaté", "Vydané"};
    // The widest text of each column: the request's day has its time too, and a document number
    // has up to ten characters.
    constexpr const char* widest[] = {"0 000,000", "31.12.2026 00:00", "OBJ-000000"};
    // Row 0 and column 0 of the grid hold captions, hence the + 1 in both positions. boxes_ is
    // filled step by step, so a box has the index step * 3 + column: the document of "Prijaté" is
    // 2 * 3 + 2 = 8, which is `prijemka` in show_line().
    for (int step = 0; step < steps.size(); ++step) {
        grid->addWidget(make_label(steps[step]), step + 1, 0);
        for (int column = 0; column < columns.size(); ++column) {
            auto* box = new QLineEdit;
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setObjectName(steps[step] + ' ' + columns[column]);
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest[column]) + 12);
            grid->addWidget(box, step + 1, column + 1);
            boxes_.push_back(box);
        }
    }
    // The captions and steps take rows 0 to 4; the empty row 5 takes any spare height and keeps
    // the boxes together at the top.
    grid->setRowStretch(steps.size() + 1, 1);
    add(side_by_side({table_, boxes}, {3, 2}), 1);
    add_cancel("Zavrieť");
    // Connected before the first row is made current below, because that change is what fills the
    // boxes on opening. An order without material lines makes no row current, and the boxes stay
    // empty.
    connect_guarded(table_, &QTableWidget::currentCellChanged, this, dialogs(),
                    [this](int row, int, int, int) { show_line(row); });
    remember_position(order.context(), "o_polobj");
    if (!lines_.empty())
        table_->setCurrentCell(0, 0);
    table_->setFocus();
}

// A row outside the list, such as the -1 of no current cell, shows an empty line. Its quantities
// are then blank texts, so that no zero is shown for a line that does not exist.
void MaterialOverviewDialog::show_line(int row) {
    const bool shown = row >= 0 && row < static_cast<int>(lines_.size());
    const MaterialProgress line =
        shown ? lines_[static_cast<std::size_t>(row)] : MaterialProgress{};
    const QStringList texts{shown ? quantity_text(line.pozadovane) : QString(),
                            shown_text(Value(line.pozdatcas), o_polozky::datumcas.type()),
                            line.pozusername,
                            shown ? quantity_text(line.objednane) : QString(),
                            day_text(line.objvdatum),
                            line.objvyst,
                            shown ? quantity_text(line.prijate) : QString(),
                            day_text(line.prijdatum),
                            line.prijemka,
                            shown ? quantity_text(line.vydane) : QString(),
                            day_text(line.vyddatum),
                            line.vydajka};
    // The texts above must number as many as the boxes, twelve, and stand in the same order.
    for (std::size_t box = 0; box < boxes_.size(); ++box)
        boxes_[box]->setText(texts[static_cast<qsizetype>(box)]);
}

}  // namespace ravik
