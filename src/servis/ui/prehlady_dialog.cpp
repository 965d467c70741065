/*
 * Computes a work summary for a chosen period and shows it in a grid whose rows can be printed or
 * exported. zostav() reads the dates, lets a fresh Prace do the sums, flattens its orders, groups
 * or technicians into records of one shape and stores them in the workspace cursor "prehlad".
 * show_rows(), tlac() and export_data() read that cursor, not Prace, so they agree on the last
 * summary made. The constructor creates the cursor and the destructor closes it. Choosing another
 * kind changes the dates at most; the grid follows on the next zostav().
 */
#include "servis/ui/prehlady_dialog.h"

#include "data/record_printing.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "print/dataexcel.h"
#include "schema/environment.h"
#include "schema/service_staff.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace ravik {
namespace {

/// The work cursor of the summary shown, which the printing and the export read.
namespace prehlad {
using namespace types;
// The one name under which the cursor is created, filled, shown, printed, exported and closed.
inline constexpr auto table = "prehlad";
inline constexpr Column<QString> kluc{"kluc", text(20), "Kľúč"};
inline constexpr Column<QString> nazov{"nazov", text(40), "Názov"};
// Holds 1 in a row that stands for one order, and the group's or technician's own count otherwise.
inline constexpr Column<Decimal> zahrnute{"zahrnute", number(10, 2), "Počet"};
inline constexpr Column<Decimal> praca{"praca", money, "Práca"};
inline constexpr Column<Decimal> material{"material", money, "Materiál"};
inline constexpr Column<Decimal> prepravne{"prepravne", money, "Prepravné"};
inline constexpr Column<Decimal> rychlost{"rychlost", money, "Rýchlosť"};
inline constexpr Column<Decimal> vykon{"vykon", money, "Výkon"};
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};
inline constexpr Column<Decimal> matnakl{"matnakl", money, "Nákup materiálu"};
}  // namespace prehlad

// The order here is the order of the figures both in the cursor and in the grid: entry i is shown
// in grid column 2 + i, so zahrnute is column 2 and matnakl column 9. A new figure also needs its
// value in row_of().
const Column<Decimal>* const figures[] = {
    &prehlad::zahrnute, &prehlad::praca, &prehlad::material, &prehlad::prepravne,
    &prehlad::rychlost, &prehlad::vykon, &prehlad::mzda,     &prehlad::matnakl,
};

/// The kinds of summary, in the order of the box.
enum class SummaryKind {
    orders,
    technicians,
    warranty,
    guarantors,
    older_billing,
    categories,
    repair_types,
    centres
};

// An empty `name` hides the grid's second column for that kind.
struct KindOfSummary {
    SummaryKind kind;
    const char* caption;
    const char* key;   ///< The caption of the key column.
    const char* name;  ///< The caption of the name column.
    /// The summary's period begins with the company's working period, not with "Od".
    bool from_working_period = false;
};

// The box is filled from this array and its index is used to look the entry up again, so the
// position here decides what a choice means; `kind` then selects the calculation in zostav().
constexpr KindOfSummary summaries[] = {
    {SummaryKind::orders, "Podľa zákaziek", "Zákazka", "Typ opravy"},
    {SummaryKind::technicians, "Technici a mzdy", "Technik", "Meno"},
    {SummaryKind::warranty, "Záručné opravy na fakturáciu", "Zákazka", "Garant"},
    {SummaryKind::guarantors, "Fakturácia podľa garantov", "Garant", "Partner"},
    {SummaryKind::older_billing, "Fakturácia záruk za obdobie", "Garant", "", true},
    {SummaryKind::categories, "Podľa kategórií", "Kategória", ""},
    {SummaryKind::repair_types, "Podľa typu opravy", "Typ opravy", ""},
    {SummaryKind::centres, "Podľa stredísk", "Stredisko", ""},
};

// Takes the count apart from the sums because it depends on the kind: a single order passes 1, a
// group passes its `zahrnute`.
Record row_of(const QString& key, const QString& name, const PraceSums& sums, Decimal count) {
    return {{prehlad::kluc, key},
            {prehlad::nazov, name},
            {prehlad::zahrnute, count},
            {prehlad::praca, sums.praca},
            {prehlad::material, sums.material},
            {prehlad::prepravne, sums.prepravne},
            {prehlad::rychlost, sums.rychlost},
            {prehlad::vykon, sums.vykon},
            {prehlad::mzda, sums.mzda},
            {prehlad::matnakl, sums.matnakl}};
}

// Two text fields, then the figures as listed in `figures`, so the cursor and the grid share one
// list.
Table structure() {
    Fields fields{{prehlad::kluc.name(), prehlad::kluc.type()},
                  {prehlad::nazov.name(), prehlad::nazov.type()}};
    for (const Column<Decimal>* figure : figures)
        fields.push_back({figure->name(), figure->type()});
    return {prehlad::table, fields};
}

}  // namespace

// Keeps a reference to `context`, which must outlive the dialog because the destructor still uses
// it. `printing` may be null.
PrehladyDialog::PrehladyDialog(const Context& context, ListPrinting* printing, QWidget* parent)
    : Frm_dialog(context, "Prehľady", parent), context_(context), printing_(printing),
      kind_(new QComboBox), from_(new Txtdatum(context.clock)), to_(new Txtdatum(context.clock)),
      grid_(new QTableWidget(0, 2 + static_cast<int>(std::size(figures)))) {
    // Filled before the signal is connected below: the first addItem() moves the index from -1 to
    // 0, and follow_kind() would otherwise run on a half-built dialog.
    for (const KindOfSummary& summary : summaries)
        kind_->addItem(summary.caption);
    // The period starts as the current month so far: opened on 17 March, it runs from 1 March to
    // 17 March.
    const QDate today = context.clock.today();
    from_day_ = QDate(today.year(), today.month(), 1);
    to_day_ = today;
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->setMinimumSize(900, 360);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Binder& f = fields();
    f.variable("od", from_day_, from_, {.label = ""});
    f.variable("do", to_day_, to_, {.label = ""});
    add(side_by_side({stacked({make_label("Prehľad"), kind_}), stacked({make_label("Od"), from_}),
                      stacked({make_label("Do"), to_})},
                     {3, 1, 1}));
    add(grid_, 1);
    add_button("Zostaviť", [this] { zostav(); });
    if (printing_)  // Printing comes from the program; without it the summary is shown and exported.
        add_button("Tlačiť", [this] { tlac(); });
    add_button("Export", [this] { export_data(); });
    add_cancel("Zavrieť");
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { follow_kind(); });
    // Must come before show_rows(), which reads this cursor even while it is empty.
    context.workspace.create(structure());
    remember_position(context, "prehlady");
    show_rows();
}

// Adapts the "Od" field to the chosen kind without calculating anything. For a kind with a fixed
// start it overwrites `from_day_` with the working period's beginning, and that date stays when
// another kind is chosen afterwards; the field merely becomes editable again.
void PrehladyDialog::follow_kind() {
    // "Od" shows where the summary really begins, rather than a date that it would not heed.
    const bool fixed = summaries[kind_->currentIndex()].from_working_period;
    if (fixed)
        from_day_ = context_[zac_ob];
    fields().set_enabled("od", !fixed);
    from_->setToolTip(fixed ? translated("Fakturácia záruk začína začiatkom pracovného obdobia.")
                            : QString());
    fields().refresh();
}

// The cursor belongs to the workspace and not to the dialog, so it has to be closed by name.
PrehladyDialog::~PrehladyDialog() {
    context_.workspace.close(prehlad::table);
}

// The new rows are gathered in `rows` first, and the cursor is emptied only when the sums are
// complete. A missing date or an exception from the calculation therefore leaves the previous
// summary in the cursor and the grid.
void PrehladyDialog::zostav() {
    // The period is what the date fields say, and a date that cannot be read makes no summary.
    if (!fields().finish())
        return;
    if (!from_day_.isValid() || !to_day_.isValid())
        throw BadValue("Zadajte obdobie prehľadu, od a do.");
    const SummaryKind kind = summaries[std::max(0, kind_->currentIndex())].kind;
    // At once: the first reading may wait for a database that another program holds, and then
    // no step comes that would show the progress.
    const Notice waiting{context_.dialogs, "Zostavenie prehľadu..."};
    const ProgressScope working(context_.progress, "Zostavenie prehľadu...");
    // The period and `lmzdy` are inputs of the sums and have to be set before the first sum method
    // is called. Each run uses a new Prace, so no totals carry over from an earlier one.
    Prace prace(context_);
    prace.zac_ob = from_day_;
    prace.kon_ob = to_day_;
    // Looking at figures changes no order; the technicians' totals are what their summary is for.
    prace.lmzdy = true;
    std::vector<Record> rows;
    switch (kind) {
    case SummaryKind::orders:
        // This is the one kind whose orders are checked against the period here; the other kinds
        // take over the rows as Prace delivers them.
        prace.sumprace();
        for (const PraceOrder& order : *prace.sumzak) {
            if (within_period(order))
                rows.push_back(row_of(order.zakazka, order.typopravy, order, 1));
        }
        break;
    case SummaryKind::technicians:
        prace.sumid_technik();
        // The technicians' totals are read back from the table that sumid_technik() is run for,
        // sorted by technician. Only four sums are copied; the remaining ones keep the defaults of
        // PraceSums.
        for (const Record& technician :
             context_.database().select(prace.ctabletechnik, {}, v_technik::id_technik.name())) {
            PraceSums sums;
            sums.praca = technician.get(v_technik::praca);
            sums.material = technician.get(v_technik::material);
            sums.vykon = technician.get(v_technik::vykon);
            sums.mzda = technician.get(v_technik::mzda);
            rows.push_back(row_of(technician.get(v_technik::id_technik),
                                  technician.get(v_technik::technik), sums,
                                  technician.get(v_technik::zahrnute)));
        }
        break;
    case SummaryKind::warranty:
        // sumzaropr() serves two kinds: this one lists its single orders from `sumzozak`, the next
        // one its groups from `sumzouzn`.
        prace.sumzaropr();
        for (const PraceOrder& order : *prace.sumzozak)
            rows.push_back(row_of(order.zakazka, order.id_garant, order, 1));
        break;
    case SummaryKind::guarantors:
        prace.sumzaropr();
        for (const PraceGroup& group : *prace.sumzouzn)
            rows.push_back(row_of(group.key, group.partner, group, group.zahrnute));
        break;
    case SummaryKind::older_billing:
        // The groups are read from `sumzouzn` here too, but povzaropr() is the method run before,
        // and no partner is passed on because this kind hides the name column.
        prace.povzaropr();
        for (const PraceGroup& group : *prace.sumzouzn)
            rows.push_back(row_of(group.key, {}, group, group.zahrnute));
        break;
    case SummaryKind::categories:
    case SummaryKind::repair_types:
    case SummaryKind::centres: {
        prace.sumprace();
        // The comma operator runs the grouping first and then yields the member it is read from:
        // for repair types, sumtypopr() runs and `groups` refers to `sumtypy`. Only the chosen
        // branch is evaluated, and sumprace() has to precede it.
        auto& groups = kind == SummaryKind::categories     ? (prace.sumkatzar(), prace.sumgarkat)
                       : kind == SummaryKind::repair_types ? (prace.sumtypopr(), prace.sumtypy)
                                                           : (prace.sumservs_run(), prace.sumservs);
        for (const PraceGroup& group : *groups)
            rows.push_back(row_of(group.key, {}, group, group.zahrnute));
        break;
    }
    }
    Cursor& shown = context_.workspace[prehlad::table];
    shown.clear();
    for (const Record& row : rows)
        shown.append(row);
    show_rows();
}

// `ukoncenie` decides whenever it is valid, and `dat_ukon` only stands in for it. Both ends of the
// period count. For 1 to 31 March, an order with `ukoncenie` 2 April is left out even if its
// `dat_ukon` is 30 March; an order with neither date is left out as well.
bool PrehladyDialog::within_period(const PraceOrder& order) const {
    const QDate day = order.ukoncenie.isValid() ? order.ukoncenie : order.dat_ukon.date();
    return day.isValid() && day >= from_day_ && day <= to_day_;
}

// Rebuilds captions and rows from the cursor and the kind now chosen. The bound at 0 covers the
// index -1 that a combo box reports when nothing is selected.
void PrehladyDialog::show_rows() {
    const KindOfSummary& summary = summaries[std::max(0, kind_->currentIndex())];
    QStringList captions{summary.key, summary.name};
    for (const Column<Decimal>* figure : figures)
        captions << figure->caption();
    grid_->setHorizontalHeaderLabels(captions);
    grid_->setColumnHidden(1, QString(summary.name).isEmpty());
    Cursor& shown = context_.workspace[prehlad::table];
    grid_->setRowCount(0);
    // Each row is inserted at the old row count, that is at the end, so the grid keeps the
    // cursor's order.
    for (bool on_row = shown.first(); on_row; on_row = shown.next()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        grid_->setItem(row, 0, new QTableWidgetItem(shown.get(prehlad::kluc).trimmed()));
        grid_->setItem(row, 1, new QTableWidgetItem(shown.get(prehlad::nazov).trimmed()));
        for (int column = 0; column < static_cast<int>(std::size(figures)); ++column) {
            const Column<Decimal>& figure = *figures[column];
            // Formatted by the column's own type, so the count and the money figures each follow
            // their declaration.
            auto* item = new QTableWidgetItem(shown_text(Value(shown.get(figure)), figure.type()));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, 2 + column, item);
        }
    }
    // The name column keeps stretching over the room that the others leave; a summary without
    // names lets its key column take it.
    const int stretching = grid_->isColumnHidden(1) ? 0 : 1;
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->horizontalHeader()->setSectionResizeMode(
            column, column == stretching ? QHeaderView::Stretch : QHeaderView::Interactive);
        // A stretched section gets its width from the header, so only the others are fitted to
        // their content.
        if (column != stretching)
            grid_->resizeColumnToContents(column);
    }
}

// Needs a non-null `printing_`; the constructor adds the button that leads here only in that case.
void PrehladyDialog::tlac() {
    printing_->e_reposa(context_, context_.workspace[prehlad::table], {});
}

// Hands over the cursor by its name, so what is exported is the last summary made, even if the
// kind or the dates have been changed since.
void PrehladyDialog::export_data() {
    Dataexcel exporting(context_);
    exporting.ctablealias = prehlad::table;
    exporting.cmenosub = context_.oapp.current_folder() + "/prehlad";
    exporting.lopenexcel = true;
    exporting.export_data();
}

}  // namespace ravik
