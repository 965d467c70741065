/*
 * Copies the form's fields into a fresh Rvkmail for each mail, fixes it to the component SMTP
 * channel with plain text, and brings back its verdict and error text.
 */
#include "autkom/channels/mymail.h"

#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QDir>

namespace ravik {

bool Mymail::sendmail() {
    Rvkmail mail(settings_, dialogs_, folder_);
    mail.ldirect = mail.lchilkat = true;
    mail.crecipient = crecipient;
    mail.ccclist = ccclist;
    mail.cbcclist = cbcclist;
    mail.csubject = csubject;
    mail.cmessage = cmessage;
    mail.smtp_html = false;
    // The SMTP channel takes one file; the others go as content.
    bool first = true;
    // With "a.pdf, ,b.pdf" and both files there, a.pdf becomes `cattachment` and b.pdf an extra
    // attachment. An empty list splits into one blank entry, which the check below drops.
    for (const QString& entry : cattachment.split(',')) {
        const QString path = resolve_path(QDir(folder_).filePath(alltrim(entry)));
        if (is_blank(entry) || !file_exists(path))
            continue;
        if (first)
            mail.cattachment = path;
        else
            mail.extra_attachments.push_back(path);
        first = false;
    }
    if (lshowoutlook && log_)
        log_("Mail pre " + alltrim(crecipient) +
             " sa nedá najprv ukázať v poštovom programe, odoslal sa tak, ako je.");
    const bool sent = mail.send() == 1;
    cerrormsg = sent ? QString() : mail.cerrormsg;
    return sent;
}

}  // namespace ravik
