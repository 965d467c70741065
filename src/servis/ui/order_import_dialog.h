#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/order_import.h"

namespace ravik {

class Browcontrol;
class OrderSession;
class PortalModule;
class SerialPort;
class Snimac;

/// `V_ZAKIMP`, "Import zákazky": fills the order being added from one that waits at an outside
/// source, a maker's portal, the web portal, the central server or a partner's server. The order
/// is only filled; the order form saves it as usual.
class OrderImportDialog : public Frm_dialog {
public:
    OrderImportDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                      QWidget* parent = nullptr);
    ~OrderImportDialog() override;

    bool lretval = false;  ///< An order was transferred.

    /// A code that the scanner read.
    void ean_assign(const QString& code);

protected:
    void changeEvent(QEvent* event) override;

private:
    void zmena_zdroja();  ///< The source chosen changed.
    void importsql();     ///< "Import": lists the orders that wait.
    void prenos();        ///< "Prenos do SL": fills the order from the current row.
    bool oznac();         ///< "Označiť ako importované"; false keeps the row.
    void poradie();       ///< "Poradie": the guarantors' order.
    void show_list();

    OrderSession& order_;
    std::shared_ptr<PortalModule> portal_;
    OrderImport import_;
    QString zdroj_;  ///< The value of the source chosen.
    Browcontrol* list_;
    std::unique_ptr<SerialPort> scanner_port_;
    std::unique_ptr<Snimac> scanner_;
};

}  // namespace ravik
