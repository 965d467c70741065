#include "autkom/jobs/e_autkom.h"

#include "autkom/jobs/row_jobs.h"
#include "frame/opendbf.h"
#include "install/registers.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/locks.h"
#include "schema/unattended.h"

namespace ravik {
namespace {

constexpr char runner_title[] = "RAVIK - automatická komunikácia";

/// Which rows a start name runs. The first line whose name the start name begins with decides,
/// and the last line takes any other name. This table is the only list of the start names: the
/// build reads it to make a link to the program under each name.
struct StartName {
    const char* name;
    QStringList codes;     ///< The job codes it runs, by their beginning.
    bool except = false;   ///< It runs every row but those.
    bool history = false;  ///< It keeps a history row of each mail.
};
const StartName start_names[] = {
    {"VIRUVAV", {"_sm"}},
    {"RIZIVER", {"_www"}},
    {"DUZOVUDI", {"_eml"}, false, true},
    {"EAUTESHOP", {"_es"}},
    {"RIZUDED", {"_sm", "_www", "_eml"}, true},
};

std::vector<JobRow> read_job_table(Database& program) {
    std::vector<JobRow> rows;
    for (const Record& row : program.select(e_autkom::table, {}, "id_riadok"))
        rows.push_back({row.get(e_autkom::typprenosu), row.get(e_autkom::firma),
                        row.get(e_autkom::adresar), row.get(e_autkom::id_term)});
    return rows;
}

/// The last component of a folder's path, with either slash.
QString last_component(const QString& path) {
    QString plain = path.trimmed();
    plain.replace('\\', '/');
    while (plain.endsWith('/'))
        plain.chop(1);
    return plain.section('/', -1);
}

}  // namespace

E_autkom::E_autkom(Startapp& oapp, const QString& start_name, RunnerView& view)
    : oapp(oapp), view(view), start_name_(upper(start_name.trimmed())) {
    for (const StartName& line : start_names) {
        if (start_name_.startsWith(line.name) || &line == &std::end(start_names)[-1]) {
            codes_ = line.codes;
            except_ = line.except;
            lhistory = line.history;
            break;
        }
    }
}

bool E_autkom::selects(const QString& code) const {
    const bool listed = std::ranges::any_of(
        codes_, [&](const QString& prefix) { return code.trimmed().startsWith(prefix); });
    return listed != except_;
}

CompanyFacts E_autkom::company_of(const JobRow& row) const {
    // A row whose folder is not registered runs as a local company of that name, so that nothing
    // of an earlier row's company, nor its server, is used.
    CompanyFacts company{.caktfirma = last_component(row.adresar)};
    for (const Record& registered : Registers(oapp).nacitajzoznam()) {
        if (registered.get(firmy::adresar).trimmed() != row.adresar.trimmed())
            continue;
        company.cmenofirmy = registered.get(firmy::firma).trimmed();
        if (firmy::is_on_server(registered)) {
            company.lsql = true;
            company.sqlserver = registered.get(firmy::sqlserver).trimmed();
            company.sqluser = registered.get(firmy::sqluser).trimmed();
            company.sqlpassword = registered.get(firmy::sqlpass);
            company.sqlwinaut = registered.get(firmy::sqlprip);
        }
        break;
    }
    return company;
}

bool E_autkom::run() {
    if (!oapp.program_database().has_table(e_autkom::table)) {
        oapp.dialogs.stop("Nemáte nadefinovanú konfiguráciu automatickej komunikácie,\r\n"
                          "nastavte si v príslušných aplikáciách !",
                          runner_title);
        return false;
    }
    view.describe_job("Komunikácia");
    for (const JobRow& row : read_job_table(oapp.program_database())) {
        if (ended_)
            break;
        if (!selects(row.typprenosu))
            continue;
        if (!run_row(row))
            return false;
    }
    if (oapp.has_company())
        oapp.zavrifirmu();
    return !failed_;
}

bool E_autkom::run_row(const JobRow& row) {
    pfirma = row.firma.trimmed();
    const CompanyFacts company = company_of(row);
    JobOutcome outcome{company.caktfirma, row.typprenosu.trimmed(), JobOutcome::Result::Failed};
    const QString folder = QDir(oapp.program_folder()).filePath(company.caktfirma);
    const bool usable =
        !company.caktfirma.isEmpty() && is_safe_name(company.caktfirma) && folder_exists(folder);
    if (usable) {
        try {
            oapp.open_company(company);
        } catch (const Error& failure) {
            if (company.lsql) {
                oapp.dialogs.stop(failure.text(), "Pripojenie na SQL server...");
                failed_ = true;
                view.outcome(outcome);
                return false;
            }
            oapp.dialogs.stop("Zdrojový adresár nie je správne nadefinovaný,\r\n"
                              "spustite Administráciu systému a nastavte !\r\n" +
                                  failure.text(),
                              runner_title);
            failed_ = true;
            view.outcome(outcome);
            return true;
        }
    } else {
        oapp.dialogs.stop("Zdrojový adresár nie je správne nadefinovaný,\r\n"
                          "spustite Administráciu systému a nastavte !",
                          runner_title);
        failed_ = true;
        view.outcome(outcome);
        return true;
    }
    try {
        // The jobs would make the tables anew, and send or back up an empty company.
        require_company_tables(oapp.sqlhndl());
    } catch (const Damaged& damaged) {
        oapp.dialogs.stop(damaged.text(), runner_title);
        failed_ = true;
        view.outcome(outcome);
        return true;
    }
    // Each run reads what waits and then sends it: two runs of one job at once would send it all
    // twice, so the second leaves the row to the first. The lock ends with its process, so a
    // killed run keeps nobody out.
    std::optional<NamedLock> alone;
    try {
        alone.emplace(oapp.folder_database(), "e_autkom" + outcome.job, std::chrono::seconds(0));
    } catch (const InUse&) {
        oapp.dialogs.warn(QString("Úloha %1 firmy %2 práve beží v inom spustení, toto spustenie "
                                  "ju vynechá.")
                              .arg(outcome.job, company.caktfirma),
                          runner_title);
        outcome.result = JobOutcome::Result::Nothing;
        view.outcome(outcome);
        return true;
    }
    const DataWorkspace workspace(oapp);
    RowJobs jobs(*this, row, workspace.context());
    try {
        const bool done = dispatch(jobs, row.typprenosu.trimmed(), outcome.result);
        if (!done)
            outcome.result = JobOutcome::Result::Failed;
    } catch (const Error& failure) {
        // A job's own failures are its to tell; this is what none of them caught.
        oapp.dialogs.stop(failure.text(), runner_title);
        outcome.result = JobOutcome::Result::Failed;
    }
    if (outcome.result == JobOutcome::Result::Failed)
        failed_ = true;
    view.outcome(outcome);
    return true;
}

bool dispatch(RowJobs& jobs, const QString& code, JobOutcome::Result& result) {
    using Run = std::function<bool()>;
    const std::pair<const char*, Run> table[] = {
        {"_esh", [&] { return jobs.sendeshop("STAVY"); }},
        {"_esc", [&] { return jobs.sendeshop("CLEAN"); }},
        {"_esp", [&] { return jobs.sendeshop("PRICE"); }},
        {"_esa", [&] { return jobs.sendeshop("ACPRICES"); }},
        {"_sms", [&] { return jobs.sendgsm("ZAK"); }},
        {"_smb", [&] { return jobs.sendgsm("BATCH"); }},
        {"_www", [&] { return jobs.sendwww(); }},
        {"_wqr", [&] { return jobs.sendeshop("ZAK"); }},
        {"_mas", [&] { return jobs.sendopravy(); }},
        {"_mph", [&] { return jobs.impopravy(); }},
        {"_smi", [&] { return jobs.not_available("Úloha _smi"); }},
        {"_sax",
         [&] {
             jobs.runner.view.describe_job("Odosielanie stavu opráv na SAMSUNG GSPN...");
             return jobs.not_available("Export záručných zákaziek na portál výrobcu");
         }},
        {"_lgx", [&] { return jobs.not_available("Úloha _lgx"); }},
        {"_eml", [&] { return jobs.sendemails(); }},
        {"_q", [&] { return jobs.sendvydaje(code.mid(2)); }},
    };
    for (const auto& [prefix, run] : table) {
        if (code.startsWith(prefix)) {
            const bool done = run();
            result = done && jobs.idle ? JobOutcome::Result::Nothing : JobOutcome::Result::Done;
            return done;
        }
    }
    result = JobOutcome::Result::Nothing;
    return true;
}

}  // namespace ravik
