#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/store/cursor.h"

namespace ravik {

class OrderSession;

/// "História pohybu zákazky": where the order's device has been, from the location log, oldest
/// first. It only shows.
class LocationHistoryDialog : public Frm_dialog {
public:
    explicit LocationHistoryDialog(OrderSession& order, QWidget* parent = nullptr);
    ~LocationHistoryDialog() override;

private:
    std::unique_ptr<Cursor> moves_;
};

}  // namespace ravik
