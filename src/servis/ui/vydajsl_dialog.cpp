/*
 * Presents a Vydajsl document for editing and posting: two warehouse pickers, the order's number,
 * a storno switch and a grid of lines. The document holds the data, while the widgets are refilled
 * from it by fill_pickers() and show_lines() after a change. Validating an order loads its lines,
 * edits in the grid go back through take_quantities(), and prevodka() posts the document. Under a
 * storno the pickers change roles, so their handlers write to the opposite fields.
 */
#include "servis/ui/vydajsl_dialog.h"

#include "frame/opendbf.h"
#include "hlavna/editors.h"
#include "hlavna/frm_grvyb.h"
#include "hlavna/layout.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"
#include "schema/stock.h"
#include "schema/zakazka.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace ravik {
namespace {

// The order of the headings is fixed by show_lines(), which fills the cells by index, and by
// quantity_column and the stretched column 1.
const QStringList headers{"Skl. číslo", "Názov", "MJ", "Množstvo", "Nákupná cena"};
constexpr int quantity_column = 3;

/// The warehouses with their names, for a picker's list.
void fill(QComboBox& picker, const QStringList& codes, const QString& current,
          const std::map<QString, QString>& names) {
    picker.clear();
    for (const QString& code : codes) {
        const auto name = names.find(code);
        picker.addItem(name == names.end() || name->second.isEmpty() ? code
                                                                     : code + " - " + name->second,
                       code);
    }
    // findData() gives -1 for a code that is not listed, which leaves the picker without a
    // selection. fill_pickers() relies on that for the target.
    picker.setCurrentIndex(picker.findData(current));
}

}  // namespace

// document_ is built on own_.context(), so own_ must stay declared ahead of it in the class.
VydajslDialog::VydajslDialog(const Context& caller, const Values& arguments, QWidget* parent)
    : Frm_dialog(caller, "Výdaj materiálu na opravu", parent), own_(caller),
      document_(own_.context()), number_(make_label({})), source_(new QComboBox),
      target_(new QComboBox), order_(new QLineEdit), serial_(new QLineEdit),
      storno_(new QCheckBox("Storno výdaja")), lines_(new QTableWidget(0, headers.size())) {
    // Must precede the lines below, since init() settles the caption, the order's number and
    // label, and which boxes are enabled.
    document_.init(arguments);
    setWindowTitle(document_.caption);
    order_->setMaxLength(zakazka::zakazka.type().width);
    order_->setText(document_.txtprij);
    serial_->setReadOnly(true);
    serial_->setEnabled(document_.serial_enabled);
    source_->setEnabled(document_.source.enabled);

    auto* picking = make_button("...", "search");
    picking->setToolTip("Vybrať zákazku");
    auto* head = new Group;
    head->row({Placed("Prevodka č.", number_)});
    head->row({Placed("Zo skladu", source_), Placed("do skladu", target_)});
    head->row(
        {Placed(document_.order_label, order_), Placed(picking), Placed("Výr. číslo", serial_)});
    head->row({Placed(storno_)});
    add(head);

    lines_->setHorizontalHeaderLabels(headers);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lines_->setMinimumSize(620, 200);
    add(lines_, 1);

    QPushButton* posting = add_button(
        "Prevodka", [this] { prevodka(); }, "save");
    posting->setToolTip("Zapísať prevodku");
    add_cancel("Zavrieť");

    // Under a storno each picker stands for the other field of the document.
    connect_guarded(source_, &QComboBox::activated, this, dialogs(), [this] {
        const QString code = source_->currentData().toString();
        // The storno branch sets its field directly, because choose_source() would change the
        // source and clear the target.
        if (document_.lstorno)
            document_.fa.csklad = code;
        else
            document_.choose_source(code);
        // The target list leaves out the source, so it has to be rebuilt whenever the source
        // changes.
        fill_pickers();
    });
    connect_guarded(target_, &QComboBox::activated, this, dialogs(), [this] {
        (document_.lstorno ? document_.fa.sklad : document_.fa.csklad) =
            target_->currentData().toString();
    });
    // Qt emits editingFinished on Enter and again when the box loses focus. The modified flag lets
    // the order be validated once per edit, and the guard resets it even if take_order() throws.
    connect_guarded(order_, &QLineEdit::editingFinished, this, dialogs(), [this] {
        const auto seen = qScopeGuard([this] { order_->setModified(false); });
        if (order_->isModified())
            take_order();
    });
    connect_guarded(picking, &QPushButton::clicked, this, dialogs(), [this] { pick_order(); });
    connect_guarded(storno_, &QCheckBox::toggled, this, dialogs(), [this](bool on) {
        document_.set_storno(on);
        fill_pickers();
    });
    // show_lines() sets items too, which raises this same signal; filling_ keeps those changes
    // from being read back as typed quantities.
    connect_guarded(lines_, &QTableWidget::itemChanged, this, dialogs(), [this] {
        if (!filling_)
            take_quantities();
    });
    remember_position(caller, "v_vydajsl");
    fill_pickers();
    show_lines();
}

void VydajslDialog::fill_pickers() {
    std::map<QString, QString> names;
    for (const Record& warehouse : database_of(own_.context(), sklady::table).select(sklady::table))
        names[warehouse.get(sklady::sklad).trimmed()] = warehouse.get(sklady::nazov).trimmed();
    // Under a storno each picker shows the other field, as the document moves the other way.
    const Vydajsl& d = document_;
    const QString from = d.lstorno ? d.fa.csklad : d.fa.sklad;
    const QString to = d.lstorno ? d.fa.sklad : d.fa.csklad;
    QStringList sources = d.choices(d.source);
    // A source that the choices do not offer is put at the head of the list, so that the picker
    // still shows what the document holds.
    if (!from.isEmpty() && !sources.contains(from))
        sources.prepend(from);
    // Works on a copy, so the exclusion used for this list does not alter the document's own
    // picker.
    WarehousePicker target_picker = d.target;
    target_picker.excludesklad = from;
    fill(*source_, sources, from, names);
    fill(*target_, d.choices(target_picker), to, names);
    // The target is not in the list, so the picker shows nothing. Clearing the field makes post()
    // ask for a warehouse instead of using one that the user cannot see.
    if (!to.isEmpty() && target_->currentIndex() < 0 && !d.lstorno)
        document_.fa.csklad.clear();
}

void VydajslDialog::take_order() {
    document_.validate_order(order_->text(), true);
    show_lines();
}

void VydajslDialog::pick_order() {
    // The picker leaves this cursor on the chosen row, from which the number is read below.
    Cursor& orders = opendbf(own_.context(), zakazka::table);
    Frm_grvyb picker(
        own_.context(), orders, "Zákazky",
        grid_columns("zakazka,firma,typ,vyr_cislo,stav", "Číslo SL,Zákazník,Typ,Výr. číslo,Stav"),
        zakazka::zakazka.name(), this);
    if (!picker.vyber(order_->text().trimmed()))
        return;
    // setText() also resets the modified flag, so leaving the box afterwards does not validate the
    // order a second time.
    order_->setText(orders.get(zakazka::zakazka).trimmed());
    take_order();
}

// Row n is filled from skv[n], and take_quantities() writes back by the same index, so the grid
// must not be sorted.
void VydajslDialog::show_lines() {
    filling_ = true;
    const std::vector<TransferLine>& skv = document_.skv;
    lines_->setRowCount(static_cast<int>(skv.size()));
    for (int row = 0; row < lines_->rowCount(); ++row) {
        const TransferLine& line = skv[static_cast<std::size_t>(row)];
        lines_->setItem(row, 0, grid_cell(line.skl_cislo, false));
        lines_->setItem(row, 1, grid_cell(line.druh.trimmed(), false));
        lines_->setItem(row, 2, grid_cell(line.mer_jed.trimmed(), false));
        lines_->setItem(row, quantity_column, grid_cell(amount_text(line.mnozstvo, 3), true, true));
        lines_->setItem(row, 4, grid_cell(amount_text(line.nak_cena, 2), true));
    }
    lines_->resizeColumnToContents(0);
    serial_->setText(document_.inykluc.trimmed());
    number_->setText(document_.fa.id_dl);
    filling_ = false;
}

// Reads the quantity of all rows, as the signal's item is not passed on. Spaces are dropped and a
// comma becomes a point, so "1 234,5" is read as 1234.5. An unreadable or negative entry leaves
// the line's quantity alone, and show_lines() then puts the old number back. Zero is accepted;
// post() drops such lines.
void VydajslDialog::take_quantities() {
    for (int row = 0; row < lines_->rowCount(); ++row) {
        QTableWidgetItem* item = lines_->item(row, quantity_column);
        if (!item)
            continue;
        const auto typed = Decimal::parse(QString(item->text()).remove(' ').replace(',', '.'));
        TransferLine& line = document_.skv[static_cast<std::size_t>(row)];
        if (typed && *typed >= Decimal())
            line.mnozstvo = *typed;
        else
            dialogs().warn("Množstvo musí byť číslo, nie záporné.", "Výdaj materiálu");
    }
    show_lines();
}

void VydajslDialog::prevodka() {
    if (!document_.post())
        return;
    dialogs().inform("Prevodka " + document_.fa.id_dl + " je zapísaná.", "Výdaj materiálu");
    number_->setText(document_.fa.id_dl);
    // The posted lines are dropped so that pressing the button again cannot move the same material
    // twice. The warehouses and the order stay for the next document.
    document_.skv.clear();
    show_lines();
    number_->setText(document_.fa.id_dl);
}

}  // namespace ravik
