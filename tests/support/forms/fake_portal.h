#pragma once

#include "forms/portal_module.h"

#include <QStringList>

namespace ravik {

/// A portal module that keeps each call and answers what the test has prepared.
class FakePortal : public PortalModule {
public:
    PortalAnswer servexp(OrderSession&, const PortalRequest& request) override {
        requests.push_back(request);
        calls << request.arguments.join(' ');
        return answer;
    }
    bool expdir3c_sonar(OrderSession&, bool edit) override {
        calls << QString("expdir3c_sonar %1").arg(edit ? "edit" : "view");
        return true;
    }

    PortalAnswer answer{.done = true};
    std::vector<PortalRequest> requests;
    QStringList calls;
};

}  // namespace ravik
