#pragma once

#include "frame/startapp.h"

namespace ravik {

/// One row of the job table.
struct JobRow {
    QString typprenosu;  ///< The job's code.
    QString firma;       ///< The company's name.
    QString adresar;     ///< The company's folder.
    int id_term = 0;     ///< The partner of an order transfer.
};

/// What a job row came to, for the line that each row writes.
struct JobOutcome {
    QString company;  ///< The row's folder.
    QString job;      ///< Its code.
    enum class Result { Done, Failed, Nothing } result = Result::Done;
};

/// The runner's window, or the console in its place.
class RunnerView {
public:
    virtual ~RunnerView() = default;
    /// `Lblpopis`: what the current job does.
    virtual void describe_job(const QString& text) = 0;
    /// Each row's outcome, as soon as it is known.
    virtual void outcome(const JobOutcome& outcome) = 0;
};

/// The unattended run, `e_autkom`: the rows of the job table that belong to the start name, once,
/// company by company. Each row opens its company afresh and gets a workspace and members of its
/// own, so nothing of one row reaches the next. It waits for nobody when its dialogs do not.
class E_autkom {
public:
    /// `start_name` is the name of the program as started, in any case.
    E_autkom(Startapp& oapp, const QString& start_name, RunnerView& view);

    /// Runs the pass; false when the job table is missing, a company's server database could not
    /// be opened, or any job failed.
    bool run();

    QString start_name() const { return start_name_; }
    bool lhistory = false;       ///< Sent mails also go to the mail history.
    std::optional<bool> retval;  ///< What the web export made of its delivery.
    QString pfirma;              ///< The current row's company name.
    QString id_garant;           ///< The portal job's guarantor.

    /// Whether a row of this code runs under the start name.
    bool selects(const QString& code) const;
    /// A job ends the program: no further row runs.
    void end_program() { ended_ = true; }

    Startapp& oapp;
    RunnerView& view;

private:
    /// False when the pass must end.
    bool run_row(const JobRow& row);
    CompanyFacts company_of(const JobRow& row) const;

    QString start_name_;
    QStringList codes_;    ///< What the start name selects.
    bool except_ = false;  ///< `codes_` are those that it leaves out.
    bool ended_ = false;
    bool failed_ = false;
};

class RowJobs;

/// The jobs of one row; each answers whether it did what it was asked.
bool dispatch(RowJobs& jobs, const QString& code, JobOutcome::Result& result);

}  // namespace ravik
