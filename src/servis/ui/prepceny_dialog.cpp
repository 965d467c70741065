/*
 * Shows an order's lines with prices, and lets the user register parts with the portal and assign
 * codes to the lines. Prepceny holds the lines in `skv`, and grid row i stands for `skv[i]`;
 * current() relies on this to turn the selected row into a line. The actions work on that line and
 * then call show_lines(), which redraws the grid and the totals. Portal calls read the lines again
 * from the order first, while a picked code is set through Prepceny on the line in memory.
 */
#include "servis/ui/prepceny_dialog.h"

#include "forms/order_session.h"
#include "forms/portal_module.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"
#include "schema/service_staff.h"
#include "servis/partreg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace ravik {
namespace {

// Also sets the number of grid columns. show_lines() fills the cells by position, so its list of
// texts has to keep the same order and length.
const QStringList headers{"Skl. číslo", "Názov", "MJ",         "Skupina", "Množstvo",
                          "Cena",       "DPH %", "Reg. číslo", "Kód",     "Technik"};

/// The kinds of code that the code button picks, with what people read.
constexpr std::pair<const char*, const char*> kinds_of_code[] = {
    {"IRIS", "IRIS"},      {"TECH", "Technik"},   {"SEB", "Závady SEB"},
    {"MCL", "Závady MCL"}, {"ETA", "Závady ETA"}, {"DLI", "Závady DeLonghi"},
};

}  // namespace

// `order` is kept by reference and must outlive the dialog; `portal` is shared and has to be
// non-null by the time a registration is sent.
PrepcenyDialog::PrepcenyDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                               QWidget* parent)
    : Frm_dialog(order.context(), "Ceny položiek zákazky " + order.number().trimmed(), parent),
      order_(order), portal_(std::move(portal)), prepceny_(order.context()),
      grid_(new QTableWidget(0, headers.size())), cco_(new QComboBox), totals_(make_label({})) {
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setMinimumSize(860, 240);
    add(grid_, 1);
    add(totals_);
    // The code travels as item data and the caption is only for reading; pick_code() compares the
    // data, so captions can change freely.
    for (const auto& [code, caption] : kinds_of_code)
        cco_->addItem(caption, QString(code));
    auto* registering = make_button("reg");
    registering->setToolTip("Registrovať spotrebu dielu u výrobcu, alebo registráciu zrušiť");
    auto* returning = make_button("rma");
    returning->setToolTip("Registrovať vrátenie dielu");
    auto* picking = make_button("...");
    picking->setToolTip("Vybrať kód položky");
    add(strip(
        {Placed("Diel", registering), Placed(returning), Placed("Kód", cco_), Placed(picking)}));
    connect_guarded(registering, &QPushButton::clicked, this, dialogs(), [this] { reg(); });
    connect_guarded(returning, &QPushButton::clicked, this, dialogs(), [this] { rma(); });
    connect_guarded(picking, &QPushButton::clicked, this, dialogs(), [this] { pick_code(); });
    add_button(
        "Nákupné ceny", [this] { zistincopol(); }, "sum")
        ->setToolTip("Zistiť nákupné ceny materiálu z výdajov na zákazku");
    add_cancel("Zavrieť");
    remember_position(order.context(), "prepceny");
    // The lines have to be loaded before show_lines() draws them. Selecting the first row
    // afterwards gives the buttons a current line at once; an order without lines leaves none.
    prepceny_.natiahniobj(order.number());
    show_lines();
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
}

// Null when no row is selected or the row has no line. The pointer leads into `skv`, so it must
// not be used after natiahniobj() has read the lines again.
ReceiptLine* PrepcenyDialog::current() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(prepceny_.skv.size()))
        return nullptr;
    return &prepceny_.skv[static_cast<std::size_t>(row)];
}

// Sends the order's row and, if a line is selected, that line's identifying cells. The line is
// looked up here and not passed in, so the selection must still be the one the arguments were made
// for.
void PrepcenyDialog::call_portal(const QStringList& arguments) {
    ReceiptLine* line = current();
    PortalRequest request{.arguments = arguments, .zakeacem = order_.row().to_record()};
    if (line) {
        request.polozka = Record{Cell("skl_cislo", line->sklcis), Cell("rez1", line->rez1),
                                 Cell("lreg", line->lreg), Cell("povzaznam", line->povzaznam)};
    }
    portal_->servexp(order_, request);
    // The portal module writes into the line what it did; the lines are read again.
    const int row = grid_->currentRow();
    prepceny_.natiahniobj(order_.number());
    show_lines();
    // The row number was saved before the redraw. If fewer lines came back and that row is gone,
    // nothing is current and current() returns null.
    grid_->setCurrentCell(row, 0);
}

// partreg_reg() decides from the line whether there is a call to make and with which arguments;
// without one nothing is sent. rma() works the same way with partreg_rma().
void PrepcenyDialog::reg() {
    if (const ReceiptLine* line = current())
        if (const auto call = partreg_reg(*line))
            call_portal(*call);
}

void PrepcenyDialog::rma() {
    if (const ReceiptLine* line = current())
        if (const auto call = partreg_rma(*line))
            call_portal(*call);
}

// Ends without a change if no line is selected or the picker is left. Otherwise the chosen kind is
// passed to set_code() with the code, since the kind decides which picker supplied it.
void PrepcenyDialog::pick_code() {
    ReceiptLine* line = current();
    if (!line)
        return;
    const QString cco = cco_->currentData().toString();
    const std::optional<QString> code =
        cco == "TECH" ? pick_technician(*line) : pick_listed_code(cco, *line);
    if (!code)
        return;
    prepceny_.set_code(*line, cco, *code);
    show_lines();
}

// The line's present technician is the search text the list is opened with.
std::optional<QString> PrepcenyDialog::pick_technician(const ReceiptLine& line) {
    // The technicians' own list serves as their picker.
    const auto technician = order_.host().pick({.title = "Technici",
                                                .table = v_technik::table,
                                                .columns = {"id_technik", "technik"},
                                                .order = "id_technik",
                                                .search = line.id_technik.trimmed(),
                                                .prompt = "Technik"});
    if (!technician)
        return std::nullopt;
    return technician->get(v_technik::id_technik);
}

// There are two ways to get no code: irisst_picker() offers no form for this kind and line, or the
// form answers null. An empty text that is not null still counts as a pick and reaches set_code().
std::optional<QString> PrepcenyDialog::pick_listed_code(const QString& cco,
                                                        const ReceiptLine& line) {
    const auto picker = irisst_picker(cco, line, lkontiris_);
    if (!picker)
        return std::nullopt;
    const Value answer = order_.host().run(picker->form, picker->arguments);
    if (answer.is_null())
        return std::nullopt;
    return answer.text();
}

// The message appears only after the call has returned, so an exception from it suppresses the
// confirmation.
void PrepcenyDialog::zistincopol() {
    prepceny_.zistincopol(order_.number());
    dialogs().inform("Nákupné ceny materiálu sú zapísané v položkách zákazky.", "Nákupné ceny");
}

// Draws everything from `skv` without reading the order again, so changes made there in memory
// show up here.
void PrepcenyDialog::show_lines() {
    const Skv& skv = prepceny_.skv;
    grid_->setRowCount(static_cast<int>(skv.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const ReceiptLine& line = skv[static_cast<std::size_t>(row)];
        // The readable text has precedence over the symbol: with a blank `iris_text` and `ir_sym`
        // "A1" the cell shows A1.
        const QString code = line.iris_text.trimmed().isEmpty() ? line.ir_sym : line.iris_text;
        const QStringList texts{
            line.sklcis.trimmed(),    line.druh.trimmed(),           line.mer_jed.trimmed(),
            line.skupina.trimmed(),   amount_text(line.mnozstvo, 3), amount_text(line.cena, 2),
            amount_text(line.dan, 2), line.rez1.trimmed(),           code.trimmed(),
            line.id_technik.trimmed()};
        // Columns 4 to 6 are the quantity, the price and the VAT rate, the numeric ones.
        for (int column = 0; column < texts.size(); ++column)
            grid_->setItem(row, column, grid_cell(texts[column], column >= 4 && column <= 6));
    }
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Summed over the lines themselves and not over the cells' formatted texts.
    const PriceTotals totals = price_totals(skv);
    totals_->setText(QString("Spolu bez DPH: %1    s DPH: %2")
                         .arg(amount_text(totals.without_vat), amount_text(totals.with_vat)));
}

}  // namespace ravik
