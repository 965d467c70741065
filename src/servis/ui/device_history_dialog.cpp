#include "servis/ui/device_history_dialog.h"

#include "hlavna/layout.h"
#include "platform/core/date_time.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace ravik {
namespace {

const QStringList headers{"Číslo SL", "Dátum", "Typ", "Ukonč.", "Tech.", "Archív"};

QPlainTextEdit* memo_box() {
    auto* box = new QPlainTextEdit;
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(60);
    box->setMaximumHeight(110);
    return box;
}

}  // namespace

DeviceHistoryDialog::DeviceHistoryDialog(const Context& context, const QString& key, bool by_type,
                                         OpenOrder open_order, QWidget* parent)
    : Frm_dialog(context, "Údaje o servisovanom zariadení", parent), context_(context),
      open_order_(std::move(open_order)), list_(new QTableWidget(0, headers.size())),
      popis_(memo_box()), popisoprav_(memo_box()), open_(make_button("Servisný list", "open")) {
    QString serial = by_type ? QString() : key.trimmed();
    QString type = by_type ? key.trimmed() : QString();
    Binder& f = fields();
    auto* device = new Group("Zariadenie");
    device->row({f.variable("vyr_cislo", serial, new Txttextbox(20),
                            {.label = "Výr. číslo", .editable = Editable::Never}),
                 f.variable("typ", type, new Txttextbox(20),
                            {.label = "Typ", .editable = Editable::Never})});
    add(device);
    f.set_visible("vyr_cislo", !by_type);
    list_->setHorizontalHeaderLabels(headers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->setMinimumSize(520, 200);
    const int widths[] = {90, 90, 45, 90, 55, 80};
    for (int column = 0; column < headers.size(); ++column)
        list_->setColumnWidth(column, widths[column]);
    list_->horizontalHeader()->setStretchLastSection(true);
    connect(list_, &QTableWidget::currentCellChanged, this, [this] { zmenahodnoty(); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { uprava(); });
    connect(open_, &QPushButton::clicked, this, [this] { uprava(); });
    auto* buttons = stacked({open_, new QWidget});
    add(side_by_side({list_, buttons}, {5, 1}), 1);
    add(side_by_side({stacked({make_label("Popis závady"), popis_}),
                      stacked({make_label("Popis opravy"), popisoprav_})}));
    add_cancel("Zavrieť");
    remember_position(context, "v_zardet");
    rows_ = vytvorzoznam(context, key.trimmed(), by_type);
    naplnobsah();
    f.refresh();
}

void DeviceHistoryDialog::naplnobsah() {
    const int selected = std::max(list_->currentRow(), 0);
    list_->setRowCount(static_cast<int>(rows_.size()));
    int row = 0;
    for (const DeviceHistoryRow& order : rows_) {
        const QStringList texts{order.zakazka,    date_text(order.datum),
                                order.typopravy,  date_text(order.dat_ukon),
                                order.id_technik, order.archiv};
        for (int column = 0; column < texts.size(); ++column)
            list_->setItem(row, column, new QTableWidgetItem(texts[column]));
        ++row;
    }
    open_->setEnabled(!rows_.empty());
    if (!rows_.empty())
        list_->setCurrentCell(std::min(selected, static_cast<int>(rows_.size()) - 1), 0);
    zmenahodnoty();
}

void DeviceHistoryDialog::zmenahodnoty() {
    const int row = list_->currentRow();
    const bool has_row = row >= 0 && row < static_cast<int>(rows_.size());
    popis_->setPlainText(has_row ? rows_[static_cast<size_t>(row)].popis : QString());
    popisoprav_->setPlainText(has_row ? rows_[static_cast<size_t>(row)].popisoprav : QString());
}

void DeviceHistoryDialog::uprava() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    const DeviceHistoryRow chosen = rows_[static_cast<size_t>(row)];
    const auto arguments = opening_of(context_, chosen);
    if (!arguments)
        return;  // It has told why.
    // The order form opens in a window of its own and answers at once; this dialog would keep
    // it from being used, so it makes way.
    open_order_(*arguments);
    accept();
}

}  // namespace ravik
