#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/store/cursor.h"

namespace ravik {

class OrderSession;

/// "Pohyb zákazky v rámci servisu": what was done with the order and by whom, from its history,
/// and where its device went, from the location log; both oldest first. It only shows.
class OrderMovementDialog : public Frm_dialog {
public:
    explicit OrderMovementDialog(OrderSession& order, QWidget* parent = nullptr);
    ~OrderMovementDialog() override;

private:
    std::unique_ptr<Cursor> changes_, moves_;
};

/// "Čierna listina": the entries of the black list for one serial number, as they are stored.
class BlackListEntryDialog : public Frm_dialog {
public:
    BlackListEntryDialog(const Context& context, const QString& serial, QWidget* parent = nullptr);
    ~BlackListEntryDialog() override;

private:
    std::unique_ptr<Cursor> entries_;
};

}  // namespace ravik
