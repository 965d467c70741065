#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/prepceny.h"

#include <memory>
#include <optional>

class QComboBox;
class QTableWidget;

namespace ravik {

class OrderSession;
class PortalModule;

/// The order's lines as receipt lines with the current VAT rates of their stock cards, each with
/// its part registration ("reg", "rma") and its code ("...", by the chosen kind).
class PrepcenyDialog : public Frm_dialog {
public:
    PrepcenyDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                   QWidget* parent = nullptr);

    QTableWidget& grid() const { return *grid_; }
    QComboBox& code_kinds() const { return *cco_; }
    const Skv& skv() const { return prepceny_.skv; }

    void reg();
    void rma();
    /// `irisst`'s "...": the picker of the chosen code kind for the current line.
    void pick_code();
    void zistincopol();

private:
    ReceiptLine* current();
    void call_portal(const QStringList& arguments);
    /// The code picked for the line, none when the picker was left.
    std::optional<QString> pick_technician(const ReceiptLine& line);
    std::optional<QString> pick_listed_code(const QString& cco, const ReceiptLine& line);
    void show_lines();

    OrderSession& order_;
    std::shared_ptr<PortalModule> portal_;
    Prepceny prepceny_;
    QTableWidget* grid_;
    QComboBox* cco_;
    QLabel* totals_;
    bool lkontiris_ = false;
};

}  // namespace ravik
