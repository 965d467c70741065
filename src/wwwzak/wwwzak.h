#pragma once

#include "autkom/channels/ftp_internet.h"
#include "frame/context.h"

#include <optional>

namespace ravik {

/// What the export reaches on its host. A member that the host lacks is left empty.
struct WwwzakHost {
    Ftp_internet* ftp = nullptr;  ///< For delivery 3.
    /// The exchange with the hosted order-status database, `aktualizuj_eshop("ZAK")`.
    std::function<bool()> refresh_hosted;
    /// Delivery 2: mails the files, by their full paths, with this subject and text. Empty when
    /// the host has no mail member or no recipient.
    std::function<bool(const QString& subject, const QString& text, const QStringList& files)> mail;
    std::optional<bool>* retval = nullptr;  ///< The host's result flag, where it has one.
};

/// The states of service orders as TAB-separated text files for a web site, delivered as files,
/// by mail or over FTP. An export never leaves a half-written file: each file is wholly new or
/// wholly old, and both are written before either replaces its old copy.
class Wwwzak {
public:
    Wwwzak(const Context& context, WwwzakHost host) : context_(context), host_(std::move(host)) {}

    QString cadresar;      ///< The folder of both files; empty or relative: the company folder.
    QString csuborzak;     ///< The name of the order-state file; mandatory.
    QString csuborpol;     ///< The name of the item file.
    bool lpoloz = false;   ///< Also write the item file.
    int nexpsub = 1;       ///< 1 files only, 2 e-mail, 3 FTP.
    QString cktore = "A";  ///< "V" adds the orders handed over within `npocdni` days.
    int npocdni = 0;       ///< For "V": how many days back.
    QString cadrftp;       ///< The remote folder; empty: where the login lands.
    QString cserver;       ///< The FTP server.
    QString cuser;         ///< Its login.
    QString cheslo;        ///< Its password, never shown or logged.
    QString cport;         ///< Its port, in digits; empty: the protocol's own.
    QString cproxy;        ///< An FTP proxy.
    bool lperm = false;    ///< The line is always up.
    QString cprgafter;     ///< A program run afterwards, when the file exists.
    bool lrvks = false;    ///< Also refresh the hosted order-status database.

    /// Writes the files and delivers them. True when everything that was asked for happened.
    bool sendwww();

private:
    bool write_files();
    bool deliver_by_mail();
    /// False when it failed; `uploaded` tells whether the files reached the server.
    bool deliver_by_ftp(bool& uploaded);
    /// Uploads the file under its name with a suffix.
    bool upload(const QString& local);
    /// Gives the uploaded file its published name.
    bool publish(const QString& local);
    QString remote_of(const QString& local) const;
    void set_retval(bool outcome);
    void run_after_program();

    QString folder() const;
    QString path_of(const QString& name) const;

    Context context_;
    WwwzakHost host_;
    QString written_orders_;
    QString written_items_;
};

}  // namespace ravik
