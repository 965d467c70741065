// Backup and restore of a company of 200,000 orders.

#include "backup/company_backup.h"
#include "demo_company.h"
#include "measure.h"
#include "platform/os/files.h"
#include "support/processes.h"

using namespace ravik;

int main() {
    DemoCompany company(200'000);
    Workstation& station = company.station;
    const Context& context = company.context;
    const auto require = [&](bool has_worked) { ravik::require(station.dialogs, has_worked); };
    const TempFolder disk;
    require(back_up_company(context, disk / "plain", Packing::None));
    const double gzip = seconds(
        [&] { require(run("gzip", QStringList{"-6"} + list_files(disk / "plain")).status == 0); });

    double backup = 0;
    const double backup_memory = peak_megabytes([&] {
        backup = seconds([&] { require(back_up_company(context, disk / "cab", Packing::Cab)); });
    });
    double restore = 0;
    station.oapp.cpristup = 9;  // Only an administrator restores.
    station.dialogs.answers = {Answer::Yes};
    const double restore_memory = peak_megabytes(
        [&] { restore = seconds([&] { require(restore_company(context, disk / "cab")); }); });

    report("backup: CAB backup / gzip -6 of its tables", backup / gzip, 3);
    report("backup: restore / backup", restore / backup, 3);
    report("backup: memory of the backup", backup_memory, 200, "MB");
    report("backup: memory of the restore", restore_memory, 200, "MB");
}
