#pragma once

// The one way an order's own actions write their line into the order's change history.

#include <QString>

namespace ravik {

class OrderSession;

/// Writes one row into `zakazka_hist` for the order shown: now (the server's time on a server
/// company), the login name, the order's number, the description and the changed columns. Call it
/// inside the transaction that stores the change: a failure is thrown, so that the change and its
/// history row are stored together or not at all.
void write_order_history(const OrderSession& order, const QString& popis,
                         const QString& zmeny = {});

}  // namespace ravik
