#pragma once

// The makers' portals, as far as the order form reaches them. No protocol of theirs is known, so
// everything on our side talks to this interface; the product has no module behind it.

#include "platform/store/record.h"

#include <memory>

namespace ravik {

class OrderSession;

/// What `servexp` is handed besides its arguments.
struct PortalRequest {
    /// The program code, then as the call needs: the guarantor, the action and the centre.
    QStringList arguments;
    /// `_zakeacem`: the order's row, with `objedn`, `sendstat` and `sendreas`.
    Record zakeacem;
    Records aktzakobr;  ///< The attachments to send.
    Record polozka;     ///< The order line whose spare part is registered or returned.
    Record ocsr;        ///< The customer's rating: `nhodn`, `feedback`, `dobetter`.
};

/// What `servexp` answers.
struct PortalAnswer {
    bool done = false;           ///< False when the module did not get through.
    QString lcretqc = "COMMER";  ///< A quality check's answer; "COMMER" when there is none.
    Records zakgspn;             ///< A repair history's orders.
    Records aktzak;              ///< The orders that wait at the portal, for the import.
    QString respxml;             ///< The portal's answer as it came; empty without one.
};

/// `servexp` and its portal programs. A module writes the order's `status_gar` and `intcgar` in
/// the database itself, and tells the user of its own failures.
class PortalModule {
public:
    virtual ~PortalModule() = default;
    virtual PortalAnswer servexp(OrderSession& order, const PortalRequest& request) = 0;
    /// `expdir3c_sonar`: the order's record in Sony's Sonar, edited when `edit`.
    virtual bool expdir3c_sonar(OrderSession& order, bool edit) = 0;
};

/// What the product has: it says that the portal module is not installed, and answers failure.
std::shared_ptr<PortalModule> portal_module_not_installed();

}  // namespace ravik
