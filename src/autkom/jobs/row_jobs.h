#pragma once

#include "autkom/channels/ftp_internet.h"
#include "autkom/jobs/e_autkom.h"

namespace ravik {

/// The jobs of the runner for one row, over that row's workspace.
class RowJobs {
public:
    RowJobs(E_autkom& runner, const JobRow& row, const Context& context)
        : runner(runner), row(row), context(context) {}

    bool sendwww();                        ///< The orders' states to the web.
    bool sendeshop(const QString& code);   ///< One of the hosted database's updates.
    bool sendvydaje(const QString& peer);  ///< The exchange with a head office or a branch.
    bool sendemails();                     ///< The queued mails.
    bool sendgsm(const QString& code);     ///< The notices of finished repairs, or the SMS queue.
    bool sendopravy();                     ///< The changed orders to the row's partner.
    bool impopravy();                      ///< The orders that partners sent.
    /// A job that this version does not offer: it says so, and fails.
    bool not_available(const QString& job);

    bool idle = false;  ///< The job found nothing to do.

    E_autkom& runner;
    const JobRow& row;
    const Context& context;

    /// The company's folder.
    QString folder() const { return context.oapp.current_folder(); }
    /// The runner's FTP member, as it is created for each row: a file downloaded whole is then
    /// deleted on the server.
    std::unique_ptr<Ftp_internet> make_ftp() const;
};

}  // namespace ravik
