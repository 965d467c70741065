#pragma once

#include "install/demo.h"
#include "support/frame/company_test.h"

namespace ravik {

/// A local company filled with the demo company's orders, and a station that works in it.
/// `context` reports its progress to nobody, so that a figure measures the work and not the
/// keeping of its steps.
class DemoCompany {
public:
    explicit DemoCompany(int orders) {
        fill_demo_company(station.database, station.clock.today(), orders, unseen);
    }

    const TestInstallation installation{Engine::Local};
    Workstation station{installation};
    Progress unseen;
    const Context context{station.oapp,  station.workspace, station.settings,
                          station.clock, station.dialogs,   unseen};
};

}  // namespace ravik
