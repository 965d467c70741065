#include "autkom/jobs/row_jobs.h"

namespace ravik {

std::unique_ptr<Ftp_internet> RowJobs::make_ftp() const {
    auto ftp = std::make_unique<Ftp_internet>(context.settings, context.dialogs, context.progress,
                                              runner.start_name());
    ftp->ldelsourceftp = true;
    return ftp;
}

bool RowJobs::not_available(const QString& job) {
    context.dialogs.stop(job + " nie je v tejto verzii dostupná, úloha sa neuskutočnila.",
                         "RAVIK - automatická komunikácia");
    return false;
}

}  // namespace ravik
