#include "servis/ui/material_overview_dialog.h"

#include "forms/order_session.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "schema/order_lines.h"
#include "schema/stock.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace ravik {
namespace {

/// The lines of the supplier orders, kept by the stock module where a company has it.
namespace o_polvyst {
const QString table = "o_polvyst";
const Column<QString> obj_cislo{QString("obj_cislo")};
const Column<QString> skl_cislo{QString("skl_cislo")};
const Column<QString> real_dokl{QString("real_dokl")};
const Column<QDate> real_datum{QString("real_datum")};
const Column<Decimal> real_mnoz{QString("real_mnoz")};
}  // namespace o_polvyst

/// The application type whose lines say themselves whether they are work.
constexpr auto lines_know_their_kind = "T";

QString quantity_text(const Decimal& quantity) {
    return shown_text(Value(quantity), o_polozky::mnozstvo.type());
}

QString day_text(const QDate& date) {
    return shown_text(Value(date), o_polozky::obj_datum.type());
}

/// Fills in what the supplier order of the line has received.
void add_receipt(Database& database, MaterialProgress& line) {
    if (line.objvyst.isEmpty() || !database.has_table(o_polvyst::table))
        return;
    const auto received =
        database.select_first(o_polvyst::table, o_polvyst::obj_cislo == line.objvyst &&
                                                    o_polvyst::skl_cislo == line.sklcis);
    if (!received)
        return;
    line.prijate = received->get(o_polvyst::real_mnoz);
    line.prijemka = received->get(o_polvyst::real_dokl).trimmed();
    line.prijdatum = received->get(o_polvyst::real_datum);
}

}  // namespace

std::vector<MaterialProgress> material_progress(OrderSession& order) {
    using namespace o_polozky;
    Database& database = order.database();
    const bool own_kind = order.context().oapp.ctypapl == lines_know_their_kind;
    std::vector<MaterialProgress> lines;
    int counted = 0;
    for (const Record& line :
         database.select(table, id_obj == order.number().trimmed(), id_riadok.name())) {
        const QString number = line.get(skl_cislo).trimmed();
        const auto card = number.isEmpty() ? std::nullopt
                                           : database.select_first(druh_skl::table,
                                                                   druh_skl::skl_cislo == number);
        // A line whose card is not found counts as material.
        if (own_kind ? line.get(praca) : card && card->get(druh_skl::praca))
            continue;
        MaterialProgress shown{.por_c = ++counted,
                               .sklcis = number,
                               .druh = line.get(druh).trimmed(),
                               .pozadovane = line.get(mnozstvo),
                               .pozusername = line.get(username).trimmed(),
                               .pozdatcas = shown_text(line.value(datumcas), datumcas.type()),
                               .objednane = line.get(obj_mnoz),
                               .objvyst = line.get(obj_dokl).trimmed(),
                               .objvdatum = line.get(obj_datum),
                               .vydane = line.get(real_mnoz) + line.get(vyuctovane),
                               .vydajka = line.get(real_dokl).trimmed(),
                               .vyddatum = line.get(real_datum)};
        add_receipt(database, shown);
        if (card) {
            if (shown.druh.isEmpty())
                shown.druh = card->get(druh_skl::druh).trimmed();
            shown.mer_jed = card->get(druh_skl::mer_jed).trimmed();
            shown.druh = (shown.druh + "  " + card->get(druh_skl::dopl_nazov)).trimmed();
        }
        if (!shown.pozadovane.is_zero())
            lines.push_back(shown);
    }
    return lines;
}

MaterialOverviewDialog::MaterialOverviewDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "Detailný prehľad položiek", parent),
      lines_(material_progress(order)), table_(new QTableWidget(0, 3)) {
    table_->setHorizontalHeaderLabels({"Skl. číslo", "Názov", "Množstvo"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setRowCount(static_cast<int>(lines_.size()));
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
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setMinimumSize(380, 200);

    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList columns{"množstvo", "dňa", "doklad"};
    for (int column = 0; column < columns.size(); ++column)
        grid->addWidget(make_label(columns[column]), 0, column + 1);
    const QStringList steps{"Požiadavka", "Objednané", "Prijaté", "Vydané"};
    for (int step = 0; step < steps.size(); ++step) {
        grid->addWidget(make_label(steps[step]), step + 1, 0);
        for (int column = 0; column < columns.size(); ++column) {
            auto* box = new QLineEdit;
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setObjectName(steps[step] + ' ' + columns[column]);
            if (column == 1)  // The request's day has its time too.
                box->setMinimumWidth(box->fontMetrics().horizontalAdvance("31.12.2026 00:00") + 12);
            grid->addWidget(box, step + 1, column + 1);
            boxes_.push_back(box);
        }
    }
    grid->setRowStretch(steps.size() + 1, 1);
    add(side_by_side({table_, boxes}, {3, 2}), 1);
    add_cancel("Zavrieť");
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { show_line(row); });
    remember_position(order.context(), "o_polobj");
    if (!lines_.empty())
        table_->setCurrentCell(0, 0);
    table_->setFocus();
}

void MaterialOverviewDialog::show_line(int row) {
    const bool shown = row >= 0 && row < static_cast<int>(lines_.size());
    const MaterialProgress line =
        shown ? lines_[static_cast<std::size_t>(row)] : MaterialProgress{};
    const QStringList texts{shown ? quantity_text(line.pozadovane) : QString(),
                            line.pozdatcas,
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
    for (std::size_t box = 0; box < boxes_.size(); ++box)
        boxes_[box]->setText(texts[static_cast<qsizetype>(box)]);
}

}  // namespace ravik
