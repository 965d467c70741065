#pragma once

#include "forms/device_history.h"
#include "hlavna/frm_dialog.h"

class QTableWidget;
class QPlainTextEdit;

namespace ravik {

/// `V_ZARDET`, "Údaje o servisovanom zariadení": the device's orders, each opened in the order
/// form by `open_order` with the arguments of the form "zakazka"; the dialog then closes, since that
/// form opens in a window of its own.
class DeviceHistoryDialog : public Frm_dialog {
public:
    using OpenOrder = std::function<void(const Values& arguments)>;

    DeviceHistoryDialog(const Context& context, const QString& key, bool by_type,
                        OpenOrder open_order, QWidget* parent = nullptr);

    const std::vector<DeviceHistoryRow>& rows() const { return rows_; }

private:
    void naplnobsah();    ///< "Fill the contents": the list from `rows_`.
    void zmenahodnoty();  ///< "Change of value": the descriptions of the row chosen.
    void uprava();        ///< "Edit": opens the chosen order.

    Context context_;
    OpenOrder open_order_;
    std::vector<DeviceHistoryRow> rows_;
    QTableWidget* list_;
    QPlainTextEdit* popis_;
    QPlainTextEdit* popisoprav_;
    QPushButton* open_;
};

}  // namespace ravik
