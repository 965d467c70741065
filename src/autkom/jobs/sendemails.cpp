#include "autkom/channels/rvkmail.h"
#include "autkom/jobs/row_jobs.h"
#include "schema/unattended.h"

namespace ravik {

bool RowJobs::sendemails() {
    using namespace e_email_temp;
    Database& database = context.database();
    if (!database.has_table(table))
        return idle = true;
    const bool has_host = database.structure(table).find_field(e_mail_host.name()) != nullptr;
    Rvkmail rvkmail(context.settings, context.dialogs, folder());
    rvkmail.ldirect = rvkmail.lchilkat = true;

    const Records queue = database.select(table, {}, "id_riadok");
    ProgressScope progress(context.progress, "Odosielanie e-mailov", std::ssize(queue));
    bool all_went = true;
    for (const Record& mail : queue) {
        const qint64 record = mail.get(id_riadok);
        if (mail.get(lsended))
            continue;  // It went in an interrupted run; the end of this one deletes it.
        rvkmail.chtmlstr = mail.get(e_mail_text).trimmed();
        const QByteArray attachment = mail.get(e_mail_att1);
        rvkmail.cattachment.clear();
        if (!attachment.trimmed().isEmpty()) {
            rvkmail.cdataattachment = attachment;
            rvkmail.cdataattfilename = mail.get(e_mail_fatt1).trimmed();
        } else {
            rvkmail.cdataattachment.clear();
            rvkmail.cdataattfilename.clear();
        }
        rvkmail.crecipient = mail.get(e_mail_to).trimmed();
        rvkmail.ccclist = mail.get(e_mail_cc).trimmed();
        rvkmail.cbcclist = mail.get(e_mail_bcc).trimmed();
        rvkmail.csubject = mail.get(e_mail_head).trimmed();
        rvkmail.csender = mail.get(e_mail_from).trimmed();
        // A mail without a server of its own takes the sender's setting, never an earlier mail's.
        rvkmail.csmtphost = has_host ? mail.get(e_mail_host).trimmed() : QString();
        if (rvkmail.csmtphost.isEmpty())
            rvkmail.smtpport.clear();
        context.progress.describe(rvkmail.crecipient);

        if (rvkmail.send() == 1) {
            // Marked at once, so that a run that breaks off later does not send it again.
            database.update(table, {{lsended, true}}, id_riadok == record);
            if (runner.lhistory && context.oapp.lsql) {
                try {
                    database.insert(e_email_hist::table,
                                    {{e_email_hist::e_mail_to, rvkmail.crecipient},
                                     {e_email_hist::e_mail_cc, rvkmail.ccclist},
                                     {e_email_hist::partner, mail.get(partner).trimmed()},
                                     {e_email_hist::faktura, mail.get(faktura).trimmed()},
                                     {e_email_hist::send, database.server_time()},
                                     {e_email_hist::e_mail_type, mail.get(e_mail_type).trimmed()},
                                     {e_email_hist::statussend, "1"}});
                } catch (const Error&) {
                    // The history is a record of what went; the mail went all the same.
                }
            }
        } else {
            all_went = false;
        }
        context.progress.advance();
    }
    database.erase(table, lsended == true);
    return all_went;
}

}  // namespace ravik
