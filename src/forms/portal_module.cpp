/*
 * Both calls behave alike: they warn that the module is not installed and answer failure,
 * `servexp` with a default `PortalAnswer`, whose `done` is false and `lcretqc` is "COMMER", and
 * `expdir3c_sonar` with false.
 */
#include "forms/portal_module.h"

#include "forms/order_session.h"

namespace ravik {
namespace {

class NotInstalled : public PortalModule {
public:
    PortalAnswer servexp(OrderSession& order, const PortalRequest&) override {
        tell(order);
        return {};
    }
    bool expdir3c_sonar(OrderSession& order, bool) override {
        tell(order);
        return false;
    }

private:
    static void tell(OrderSession& order) {
        order.dialogs().warn("Modul komunikácie s portálmi výrobcov nie je nainštalovaný.",
                             "Portál výrobcu");
    }
};

}  // namespace

std::shared_ptr<PortalModule> portal_module_not_installed() {
    return std::make_shared<NotInstalled>();
}

}  // namespace ravik
