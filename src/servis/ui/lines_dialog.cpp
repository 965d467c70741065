/*
 * Shows an order's work and material lines in a table, with a group of fields above the buttons
 * for typing a new one. The fields are bound to members such as card_ and price_: code that reads
 * the members calls finish() first, and code that sets them calls refresh() afterwards. Each
 * change to the lines, made through lines_ or by a host program, is followed by show_lines(),
 * which reads the lines again and rebuilds the table, the totals and shown_. Rows are matched to
 * records by position through shown_, so the table must keep the order in which it was filled.
 */
#include "servis/ui/lines_dialog.h"

#include "forms/order_session.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "platform/core/text.h"
#include "schema/order_lines.h"
#include "schema/stock.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ravik {
namespace {

// The positions matter: show_lines() builds its texts and its widths in this same order, and the
// constructor stretches column 1, the name.
const QStringList headers{"Skl. číslo", "Názov", "Druh", "Množstvo", "Vydané", "Cena", "Spolu"};

}  // namespace

LinesDialog::LinesDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "Súpis pož. materiálu a prác", parent), order_(order),
      lines_(order.context(), order.number()), table_(new QTableWidget(0, headers.size())),
      totals_(make_label({})) {
    table_->setHorizontalHeaderLabels(headers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setMinimumSize(680, 220);
    add(make_label("Zákazka " + order.number() + " - " + order.get(zakazka::typ).trimmed() + " " +
                   order.get(zakazka::vyr_cislo).trimmed()));
    add(table_, 1);
    add(totals_);
    Binder& f = fields();
    {
        auto* entry = new Group("Nová položka");
        entry->row(
            {f.variable("skl_cislo", card_, new Txttextbox(15), {.label = "Skl. číslo"}),
             f.button(
                 "cmdkarta", "&Karta...", [this] { pick_card(); }, {}, "Vybrať skladovú kartu"),
             f.variable("praca", is_work_, new Chkcheckbox, {.label = "Práca"})});
        entry->row({f.variable("druh", name_, new Txttextbox(40), {.label = "Názov"})});
        entry->row({f.variable("mnozstvo", quantity_, new Txtcislo(types::quantity),
                               {.label = "Množstvo"}),
                    f.variable("cena", price_, new Txtcislo(types::money), {.label = "Cena"})});
        add(entry);
        QPushButton* adding = add_button(
            "&Pridať", [this] { add_line(); }, "add");
        // Enter in the line's last field adds it, and the next line can be typed at once.
        connect(qobject_cast<QLineEdit*>(f["cena"].widget.data()), &QLineEdit::returnPressed,
                adding, &QPushButton::click);
        add_button(
            "&Odobrať", [this] { remove_line(); }, "delete");
    }
    add_button(
        "&Výdaj materiálu",
        [this] {
            // The program gets just the order number and works outside this window, so the lines
            // are read again when it returns.
            order_.host().run("v_vydajsl", {order_.number()});
            show_lines();
        },
        "export");
    add_button(
        "Prepočet &cien",
        [this] {
            order_.host().run("prepceny", {order_.number()});
            show_lines();
        },
        "sum");
    add_cancel("Zavrieť");
    remember_position(order.context(), "o_zak");
    show_lines();
    // Puts the members' starting values into the fields, such as the quantity of 1.
    f.refresh();
}

// Fills the entry fields from a stock card; nothing is added to the order until add_line().
// Cancelling the picker leaves the entries as they were.
void LinesDialog::pick_card() {
    const auto card = order_.host().pick(
        {.title = "Skladové karty",
         .table = druh_skl::table,
         .columns = {druh_skl::skl_cislo.name(), druh_skl::druh.name(), druh_skl::p_ci.name()},
         .order = druh_skl::skl_cislo.name(),
         .search = card_.trimmed(),
         .prompt = "Skl. číslo"});
    if (!card)
        return;
    card_ = card->get(druh_skl::skl_cislo);
    // The picker was asked for three columns, and `praca` is not one of them, so the whole card is
    // read by its number. If that finds nothing, the picked row is used and get_or() supplies the
    // defaults, which makes the line material.
    const auto full =
        order_.database().select_first(druh_skl::table, druh_skl::skl_cislo == card_.trimmed());
    const Record& row = full ? *full : *card;
    name_ = row.get_or(druh_skl::druh, {});
    price_ = row.get_or(druh_skl::p_ci, {});
    is_work_ = row.get_or(druh_skl::praca, false);
    fields().refresh();
}

// The entries are cleared only after lines_.add() has returned, so an exception from it leaves
// them in place for another try.
void LinesDialog::add_line() {
    if (!fields().finish())
        return;
    lines_.add({.card = card_,
                .name = name_,
                .quantity = quantity_,
                .price = price_,
                .is_work = is_work_,
                .technician = order_.technician_id()});
    card_.clear();
    name_.clear();
    // Back to the same starting values as in the class. refresh() below carries them to the
    // fields, and the focus returns to the card number for the next line.
    quantity_ = 1;
    price_ = {};
    is_work_ = false;
    show_lines();
    fields().refresh();
    fields().focus("skl_cislo");
}

void LinesDialog::remove_line() {
    // currentRow() is -1 when no row is current, which the range test turns into a message.
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        throw BadValue("Vyberte položku, ktorú chcete odobrať.");
    const qint64 line = shown_[static_cast<size_t>(row)];
    // Its result is not used, so only an exception can stop the removal here, and it does so
    // before the user is asked.
    lines_.check_removable(line);
    if (!dialogs().ask("Odobrať položku „" + table_->item(row, 1)->text() + "“?", "Položky",
                       Answer::No))
        return;
    lines_.remove(line);
    show_lines();
}

void LinesDialog::show_lines() {
    const Records lines = lines_.read();
    // The rows must exist before setItem() can place cells in them. shown_ is filled in the same
    // loop, so shown_[row] is the record number of that table row.
    table_->setRowCount(static_cast<int>(lines.size()));
    shown_.clear();
    int row = 0;
    for (const Record& line : lines) {
        const bool is_work = line.get(o_polozky::praca);
        shown_.push_back(line.get(id_riadok));
        // One text for each header. A work line leaves "Vydané" blank instead of showing its
        // `real_mnoz`.
        const QStringList texts{
            line.get(o_polozky::skl_cislo),
            line.get(o_polozky::druh),
            is_work ? "práca" : "materiál",
            shown_text(line.value(o_polozky::mnozstvo), o_polozky::mnozstvo.type()),
            is_work ? QString()
                    : shown_text(line.value(o_polozky::real_mnoz), o_polozky::real_mnoz.type()),
            shown_text(line.value(o_polozky::cena), o_polozky::cena.type()),
            amount_text(OrderLines::amount(line))};
        // Columns 3 to 6, from quantity to total, are flagged for grid_cell() as numbers; 0 to 2
        // are plain text.
        for (int column = 0; column < texts.size(); ++column)
            table_->setItem(row, column, grid_cell(texts[column], column >= 3));
        ++row;
    }
    // Needs an entry for each header, because the loop below runs to headers.size(). The 0 skips
    // the name, whose width comes from stretching.
    const int widths[] = {100, 0, 80, 90, 90, 80, 90};
    for (int column = 0; column < headers.size(); ++column) {
        if (widths[column] > 0)
            table_->setColumnWidth(column, widths[column]);
    }
    // Taken from the records just shown, so the sums and the rows come from one reading.
    const LineTotals totals = OrderLines::totals(lines);
    totals_->setText(QString("Práca: %1    Materiál: %2    Spolu: %3")
                         .arg(amount_text(totals.work), amount_text(totals.material),
                              amount_text(totals.work + totals.material)));
}

}  // namespace ravik
