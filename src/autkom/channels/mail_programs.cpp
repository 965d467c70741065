// The mail programs of `Rvkmail`: what is there to start here, and what is not.

#include "autkom/channels/rvkmail.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "schema/channels.h"

#include <QStandardPaths>
#include <QUrl>

namespace ravik {
namespace {

constexpr char mail_title[] = "Vytvorenie e-mailu";
constexpr char no_mapi_text[] = "Pripojenie k MAPI sa nepodarilo...";

/// A value of the compose line stands between apostrophes, so its own apostrophes become the
/// typographic ones: nothing in it can end its item and begin another, such as an attachment.
QString compose_value(const QString& value) {
    return QString(value).replace('\'', QChar(0x2019));
}

/// The desktop's handler of mailto addresses, as its desktop file names it; empty when none.
QString mailto_handler() {
    try {
        const ProgramResult answer =
            run_program({"xdg-mime", {"query", "default", "x-scheme-handler/mailto"}},
                        std::chrono::seconds{10});
        return answer.exit_code == 0 ? QString::fromUtf8(answer.output).trimmed() : QString();
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

void Rvkmail::zistiklienta() {
    if (!is_blank(settings_[e_emcl])) {
        cclient = alltrim(settings_[e_emcl]);
        return;
    }
    const QString handler = mailto_handler();
    if (handler.contains("thunderbird", Qt::CaseInsensitive))
        cclient = "thunderbird";
    else if (handler.contains("outlook", Qt::CaseInsensitive))
        cclient = "outlook";
    else if (handler.contains("gwmailto", Qt::CaseInsensitive))
        cclient = "groupwise";
}

bool Rvkmail::start(const QString& program, const QStringList& arguments) {
    cerrormsg.clear();
    try {
        start_program({program, arguments, folder_});
        return true;
    } catch (const Error& error) {
        cerrormsg = error.text();
        return false;
    }
}

int Rvkmail::send_thunderbird() {
    const QString program =
        is_blank(cfilename) ? QStandardPaths::findExecutable("thunderbird") : alltrim(cfilename);
    if (program.isEmpty() || !file_exists(program)) {
        cerrormsg = "Poštový program Thunderbird sa nenašiel.";
        return 0;
    }
    // One file at most, and only one that is there.
    const QString attachment = is_blank(cattachment) ? QString() : path_of(cattachment);
    QString items = QString("to='%1',cc='%2',subject='%3',format=%4,body='%5'")
                        .arg(compose_value(alltrim(crecipient)), compose_value(alltrim(ccclist)),
                             compose_value(alltrim(csubject)), lhtml ? "1" : "2",
                             compose_value(alltrim(cmessage)));
    if (!attachment.isEmpty() && file_exists(attachment))
        items += ",attachment='" +
                 QString::fromLatin1(QUrl::fromLocalFile(attachment)
                                         .toEncoded()
                                         .replace('\'', "%27")
                                         .replace(',', "%2C")) +
                 "'";
    return start(program, {"-compose", items}) ? 1 : 0;
}

int Rvkmail::shellexec() {
    // Every character that could begin a header of the address, such as "?attach=", is encoded.
    const QByteArray address = "mailto:" + QUrl::toPercentEncoding(alltrim(crecipient), "@,+");
    cerrormsg.clear();
    try {
        open_on_desktop(QUrl::fromEncoded(address, QUrl::StrictMode), folder_);
        return 1;
    } catch (const Error& error) {
        cerrormsg = "Adresu mailto sa nepodarilo otvoriť v poštovom programe. " + error.text();
    }
    return 0;
}

bool Rvkmail::no_program(const QString& name) {
    cerrormsg = "Poštový program " + name + " sa v tomto systéme nedá spustiť.";
    return false;
}

bool Rvkmail::send_outlook() {
    return no_program("Outlook");
}

int Rvkmail::send_groupwise() {
    no_program("GroupWise");
    dialogs_.show({"Problém s prihlásením klienta GROUPWISE", "Vytvorenie emailu", Icon::Stop});
    return 0;
}

bool Rvkmail::no_mapi() {
    cerrormsg = no_mapi_text;
    dialogs_.show({"Chyba pri registrácii klienta elektronickej pošty. Správa nebude automaticky "
                   "vytvorená.",
                   mail_title, Icon::Warning});
    return false;
}

bool Rvkmail::sendmapimail() {
    return no_mapi();
}

bool Rvkmail::sendmail() {
    return no_mapi();
}

}  // namespace ravik
