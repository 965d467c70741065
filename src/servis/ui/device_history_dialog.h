#pragma once

#include "forms/device_history.h"
#include "frame/data_workspace.h"
#include "hlavna/frm_dialog.h"

class QPlainTextEdit;

namespace ravik {

class Listcontrol;

/// `V_ZARDET`, "Údaje o servisovanom zariadení": the device's orders, in a workspace of its own.
/// The chosen order opens in the order form by `open_order`, with the arguments of the form
/// "zakazka"; the dialog waits until that form is closed, then lists the orders again and stands
/// on the same row, so that the next order can be opened.
class DeviceHistoryDialog : public Frm_dialog {
public:
    using OpenOrder = std::function<void(const Values& arguments)>;

    DeviceHistoryDialog(const Context& context, const QString& key, bool by_type,
                        OpenOrder open_order, QWidget* parent = nullptr);
    ~DeviceHistoryDialog() override;

    const std::vector<DeviceHistoryRow>& rows() const { return rows_; }

private:
    void vytvorzoznam();  ///< "Make the list": `v_zozsl` from the orders found.
    void zmenahodnoty();  ///< "Change of value": the descriptions of the row chosen.
    void uprava();        ///< "Edit": opens the chosen order.

    DataWorkspace own_;
    QString key_;
    bool by_type_;
    OpenOrder open_order_;
    std::vector<DeviceHistoryRow> rows_;
    Listcontrol* list_;
    QPlainTextEdit* popis_;
    QPlainTextEdit* popisoprav_;
};

}  // namespace ravik
