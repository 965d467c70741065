/*
 * Backs up a company to a folder, diskettes, an FTP or database server or mail, and restores one
 * from a backup or from DOS data. Both verbs refuse options that do not go together, turn the
 * address operand into a BackupEnd and hand it with the company's context to the backup functions.
 * The DOS branches return earlier and need only a folder.
 */
#include "apps/ravik/verb.h"
#include "backup/company_backup.h"
#include "backup/dos_restore.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace ravik {
namespace {

std::optional<QString> password_of(const Call& call) {
    return call.arguments.has("--password-stdin") ? std::optional(call.password()) : std::nullopt;
}

// An operand can be given as an empty word, which has() accepts, so the text itself is tested. A
// relative path is resolved against the current directory.
QString folder_of(const Call& call, const char* operand) {
    if (call.arguments[operand].isEmpty())
        throw UsageError(QString(operand) + " is empty");
    return QFileInfo(call.arguments[operand]).absoluteFilePath();
}

// Mail counts as remote too, so backup() and restore() treat it like a server when they decide on
// packing and password.
bool is_remote(const QString& address) {
    return address.startsWith("ftp://") || address.startsWith("server://") ||
           address.startsWith("mailto:");
}

/// A folder, a diskette drive ("A:", "A:/ZALOHA"), "ftp://USER@HOST:PORT/FOLDER",
/// "server://USER@HOST:PORT/DATABASE" or "mailto:ADDRESS". The password of a server comes from
/// the standard input.
BackupEnd end_of(const Call& call, const char* operand) {
    const QString address = call.arguments[operand];
    if (address.isEmpty())
        throw UsageError(QString(operand) + " is empty");
    BackupEnd end;
    // Mail is taken out before the URL checks below, because a mailto address has no host and
    // would fail them.
    if (address.startsWith("mailto:")) {
        end.mail = address.mid(7);
        if (end.mail.isEmpty())
            throw UsageError("mailto: names no recipient");
        return end;
    }
    if (!is_remote(address)) {
        // A diskette path stays as typed: where drive letters mean nothing, absoluteFilePath()
        // would turn "A:" into a file below the current directory.
        const bool is_drive = QRegularExpression("^[ABab]:").match(address).hasMatch();
        end.folder = is_drive ? address : QFileInfo(address).absoluteFilePath();
        return end;
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw UsageError(address + " is no address of a server");
    const QString password = call.arguments.has("--password-stdin") ? call.password() : QString();
    // The path of the URL begins with a slash: "/ZALOHA/2" becomes "ZALOHA/2", and a missing path
    // stays empty.
    const QString folder = url.path().mid(1);
    if (url.scheme() == "ftp") {
        FtpProperties ftp;
        ftp.lcserver = url.host();
        ftp.nftpport = url.port(21);
        ftp.lcusername = url.userName().isEmpty() ? "anonymous" : url.userName();
        ftp.lcpassword = password;
        ftp.lcadresar = folder;
        ftp.ldelsource = true;
        end.ftp = ftp;
    } else {
        // For a database server the path is the name of the database alone, so "a/b" is refused,
        // as is an empty one.
        if (folder.isEmpty() || folder.contains('/'))
            throw UsageError(address + " names no database");
        // The port joins the server name only when the address gives one; url.port() is -1
        // otherwise.
        end.server =
            ServerLogin{.driver = call.arguments["--driver"],
                        .server = url.port() > 0 ? QString("%1:%2").arg(url.host()).arg(url.port())
                                                 : url.host(),
                        .user = url.userName(),
                        .password = password,
                        .database = folder};
    }
    return end;
}

bool backup(const Call& call) {
    const bool cab = call.arguments.has("--cab");
    const bool zip = call.arguments.has("--zip");
    const bool remote = is_remote(call.arguments["TARGET"]);
    if (cab && zip)
        throw UsageError("--cab and --zip exclude each other");
    if (!zip && !remote && call.arguments.has("--password-stdin"))
        throw UsageError("only --zip or a server takes a password");
    if (zip && remote)
        throw UsageError("a backup to a server or by mail is packed as CAB");
    if (call.arguments.has("--dos-terminal")) {
        if (cab || zip || remote)
            throw UsageError("a DOS terminal takes plain tables in a folder");
        return export_for_dos_terminal(call.oapp.context(), folder_of(call, "TARGET"));
    }
    const Packing packing = zip ? Packing::Zip : cab ? Packing::Cab : Packing::None;
    // For a server, end_of() puts the password into the login. Passing none here keeps it from
    // being read from the standard input a second time and from being taken as the password of the
    // packed files.
    return back_up_company(call.oapp.context(), end_of(call, "TARGET"), packing,
                           remote ? std::nullopt : password_of(call));
}

bool restore(const Call& call) {
    // The two has() results are equal when both are given or neither is, so this one test lets
    // exactly one through. Below the --dos branch SOURCE is therefore known to be given.
    if (call.arguments.has("--dos") == call.arguments.has("SOURCE"))
        throw UsageError("give SOURCE or --dos DOS_FOLDER");
    if (call.arguments.has("--convert") && !call.arguments.has("--dos"))
        throw UsageError("--convert needs --dos");
    if (call.arguments.has("--dos")) {
        const QString folder = folder_of(call, "--dos");
        return call.arguments.has("--convert")
                   ? convert_dos_firm(call.oapp.context(), folder, print_line)
                   : restore_dos_data(call.oapp.context(), folder, print_line);
    }
    if (call.arguments.has("--dos-terminal"))
        return import_from_dos_terminal(call.oapp.context(), folder_of(call, "SOURCE"));
    BackupEnd source = end_of(call, "SOURCE");
    if (call.arguments.has("--mail")) {
        if (is_remote(call.arguments["SOURCE"]))
            throw UsageError("--mail takes the folder of the received volumes");
        source.received_mail = true;
    }
    const bool remote = is_remote(call.arguments["SOURCE"]);
    return restore_company(call.oapp.context(), source, remote ? std::nullopt : password_of(call));
}

}  // namespace

// The synopsis is parsed as well as shown: an option that a verb asks for with has() must stand
// here under the same name, or Arguments refuses it as unknown.
Verbs backup_verbs() {
    return {
        {"backup",
         "--company FOLDER TARGET [--cab] [--zip] [--driver ODBC_DRIVER] [--password-stdin] "
         "[--dos-terminal]",
         "Back up all tables as DBF files, plain or packed, into a folder, onto diskettes (A:, "
         "B:), to ftp://USER@HOST:PORT/FOLDER, to mailto:ADDRESS or into the transfer tables of "
         "server://USER@HOST:PORT/DATABASE (through --driver, by default the installation's "
         "driver); with --dos-terminal the stock tables for a terminal of the DOS edition. With "
         "--yes it replaces an older backup.",
         backup},
        {"restore",
         "--company FOLDER [SOURCE] [--mail] [--driver ODBC_DRIVER] [--password-stdin] "
         "[--dos-terminal] [--dos DOS_FOLDER] [--convert]",
         "Replace all tables by those of a backup, or none of them: from a folder, diskettes, an "
         "FTP or database server, or with --mail the folder of volumes received by mail; with "
         "--dos-terminal merge what a terminal of the DOS edition sent; with --dos replace them "
         "by the data of the DOS edition, and with --convert also build their documents. It "
         "needs --yes.",
         restore},
    };
}

}  // namespace ravik
