#include "autkom/channels/ftp_internet.h"

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/channels.h"

#include <QDir>
#include <algorithm>

namespace ravik {
namespace {

QString without_closing_slash(const QString& path) {
    return path.endsWith('/') ? path.chopped(1) : path;
}

}  // namespace

Ftp_internet::Ftp_internet(const Settings& settings, Dialogs& dialogs, Progress& progress,
                           const QString& start_name)
    : dialogs_(dialogs), progress_(progress), quiet_downloads_(same_name(start_name, u"RIZUDED")) {
    lcnopassive = alltrim(settings[e_ftpaktiv]);
    httpserver = alltrim(settings[e_httpsrv]);
}

bool Ftp_internet::ftpconect() {
    if (!lcnopassive.isEmpty() && lcserver.contains(lcnopassive))
        lpassive = false;
    const FtpAccount account{.host = alltrim(lcserver),
                             .port = nftpport,
                             .user = rtrim(lcusername),
                             .password = rtrim(lcpassword),
                             .passive = lpassive,
                             .timeout = std::chrono::seconds(ntimeout),
                             .proxy = alltrim(lcproxy),
                             .proxy_port = nproxyport,
                             .chunk_size = nftpworkbuffersize};
    connection_.reset();
    nError = 0;
    cErrorMsg.clear();
    return attempt([&] {
        try {
            connection_ = std::make_unique<FtpConnection>(account);
        } catch (const Unreachable&) {
            // One more try. A refused login gets none, since repeating it may lock the account.
            connection_ = std::make_unique<FtpConnection>(account);
        }
    });
}

bool Ftp_internet::ftpclose() {
    const auto closing = std::move(connection_);
    return closing && closing->is_connected();
}

QString Ftp_internet::ftp_fulladr() const {
    QStringList parts{without_closing_slash(alltrim(lcadresar)), alltrim(lcpodadresar)};
    parts.removeAll("");
    return without_closing_slash(parts.join('/'));
}

std::vector<FtpEntry> Ftp_internet::aftpdir(const QString& folder) {
    nError = 0;
    std::vector<FtpEntry> entries;
    attempt([&] { entries = connection().list(folder); });
    return entries;
}

bool Ftp_internet::ftpgetfilesize() {
    ftp_ok = false;
    const auto entries = aftpdir(ftp_fulladr());
    if (entries.empty())
        tell_nothing_listed();
    if (const auto source = source_among(entries))
        ftpvelkost = source->size;
    return !entries.empty();
}

bool Ftp_internet::ftpgetfile() {
    ftp_ok = false;
    const auto entries = aftpdir(ftp_fulladr());
    if (const auto source = source_among(entries)) {
        ftpgetfileex(*source, lctarget);
        // A remote file that could not be deleted does not undo the download.
        return ftp_ok;
    }
    return !entries.empty();
}

bool Ftp_internet::ftpgetdir() {
    ftp_ok = false;
    if (!ftpconect()) {
        if (!quiet_downloads_)
            tell_not_connected();
        return false;
    }
    const auto entries = aftpdir(ftp_fulladr());
    if (entries.empty() && !quiet_downloads_)
        tell_nothing_listed();

    bool all_whole = true;
    for (const FtpEntry& entry : entries) {
        if (!entry.is_safe_file())
            continue;
        const QString local = path_inside(lctargetdir, lower(entry.name));
        const Download outcome = ftpgetfileex(entry, local);
        if (outcome == Download::Failed)
            return false;
        all_whole &= outcome == Download::Whole;
        // A file that grew meanwhile is still being written; the next run fetches it.
        const bool grew = outcome == Download::Whole && ftpprenesene != entry.size;
        if (grew && ldelsourceftp && !attempt([&] { remove_file(local); }))
            return false;
    }
    return all_whole && ftp_ok;
}

Ftp_internet::Download Ftp_internet::ftpgetfileex(const FtpEntry& entry, const QString& local) {
    const QString remote = remote_path(entry.name);
    ftp_ok = false;
    ftpvelkost = entry.size;
    ftpprenesene = 0;
    try {
        const ProgressScope scope(progress_, remote, ftpvelkost);
        connection().download(remote, local, entry.size,
                              [&](qint64 bytes) { onftpbufferupdate(bytes); });
    } catch (const Interrupted& error) {
        fail(error.text());
        return Download::Short;
    } catch (const FileError& error) {
        fail("Output file couldn't be created. " + error.text());
        return Download::Failed;
    } catch (const NetError& error) {
        fail(error.text());
        return Download::Failed;
    }
    ftp_ok = true;
    const bool done_with = ldelsourceftp && ftpprenesene == entry.size;
    return !done_with || ftpdeletefile(remote) ? Download::Whole : Download::Failed;
}

bool Ftp_internet::ftpsendfile() {
    ftp_ok = ftpputfile(lcsource, lctarget);
    // A file that cannot be deleted has still been delivered.
    if (ftp_ok && ldelsource)
        attempt([&] { remove_file(lcsource); });
    return ftp_ok;
}

bool Ftp_internet::ftpputfile(const QString& local, const QString& remote) {
    ftpprenesene = 0;
    try {
        ftpvelkost = InputFile(local).size();
        const ProgressScope scope(progress_, remote, ftpvelkost);
        connection().upload(local, remote, [&](qint64 bytes) { onftpbufferupdate(bytes); });
        return true;
    } catch (const FileError&) {
        fail("Source file doesn't exist or is in use...");
    } catch (const NetError& error) {
        fail(error.text());
    }
    return false;
}

bool Ftp_internet::ftpdeletefile(const QString& remote) {
    return !remote.isEmpty() && attempt([&] { connection().remove(remote); });
}

bool Ftp_internet::ftprenamefile(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return false;
    if (attempt([&] { connection().rename(from, to); }))
        return true;
    // Some servers rename only onto a free name. The file of that name goes only for one that is
    // there to take its place.
    const QString refused = cErrorMsg;
    const qsizetype slash = from.lastIndexOf('/');
    const QString name = from.mid(slash + 1);
    const auto entries = aftpdir(slash < 0 ? QString() : from.left(slash));
    if (std::ranges::none_of(entries, [&](const FtpEntry& entry) {
            return !entry.is_folder && entry.name == name;
        })) {
        fail(refused);
        return false;
    }
    return attempt([&] {
        try {
            connection().remove(to);
        } catch (const RequestRefused&) {
            // There was none of that name; the rename says whether the name is free.
        }
        connection().rename(from, to);
    });
}

bool Ftp_internet::ftpcreatedirectory(const QString& remote) {
    return attempt([&] { connection().make_folder(remote); });
}

bool Ftp_internet::senddir(const QString& folder) {
    if (!ftpconect()) {
        tell_not_connected();
        return false;
    }
    const bool sent = send_files(folder);
    if (!ftpclose()) {
        dialogs_.warn("Prenos zo serveru bol prerušený...", "Download súborov");
        return false;
    }
    if (!lpermanent) {
        dialogs_.inform("Prenos súborov bol ukončený.\r\nNezabudnite sa odpojiť z Internetu.",
                        "Download súborov");
    }
    return sent;
}

bool Ftp_internet::send_files(const QString& folder) {
    // As a rule the folder is there already. When it really cannot be made, the upload says so.
    if (!ftp_fulladr().isEmpty() && !ftpcreatedirectory(ftp_fulladr())) {
        nError = 0;
        cErrorMsg.clear();
    }
    bool any = false;
    for (const QString& path : list_files(folder)) {
        const QFileInfo file(path);
        if (file.isHidden())
            continue;
        lcsource = path;
        lctarget = remote_path(file.fileName());
        if (!ftpsendfile()) {
            dialogs_.show(
                {"Chyba pri zápise súboru na " + lctarget + "\n\rPrenos údajov bol prerušený...",
                 "Zápis na ftp SERVER", Icon::Question});
            return false;
        }
        any = true;
    }
    return any;
}

QString Ftp_internet::remote_path(const QString& name) const {
    return ftp_fulladr() + '/' + lower(name);
}

std::optional<FtpEntry> Ftp_internet::source_among(const std::vector<FtpEntry>& entries) const {
    std::optional<FtpEntry> source;
    for (const FtpEntry& entry : entries) {
        // Of two spellings, the one in lower case is the file that will be opened.
        if (!entry.is_folder && same_name(entry.name, lcsource) &&
            (!source || entry.name == lower(entry.name)))
            source = entry;
    }
    return source;
}

void Ftp_internet::onftpbufferupdate(qint64 bytes) {
    ftpprenesene = bytes;
    progress_.move_to(bytes);
}

FtpConnection& Ftp_internet::connection() {
    if (!connection_)
        throw Unreachable("Spojenie s FTP serverom " + alltrim(lcserver) + " nie je otvorené.");
    return *connection_;
}

bool Ftp_internet::attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const Error& error) {
        fail(error.text());
        return false;
    }
}

void Ftp_internet::fail(const QString& reason) {
    nError = 1;
    cErrorMsg = reason;
}

void Ftp_internet::tell_not_connected() {
    dialogs_.warn("Na FTP server " + alltrim(lcserver) + " sa nepodarilo pripojiť...",
                  "Pripojenie na FTP");
}

void Ftp_internet::tell_nothing_listed() {
    if (nError != 0)
        dialogs_.warn("Chyba pri čítaní adresára, údaje nebudú prenesené...",
                      "FTP Directory Error");
    else
        dialogs_.inform("Zdrojový adresár je prázdny, žiadne údaje nebudú prenesené...",
                        "FTP prenos");
}

}  // namespace ravik
