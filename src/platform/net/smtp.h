#pragma once

#include "platform/net/mail.h"
#include "platform/net/net_error.h"

#include <chrono>
#include <functional>

namespace ravik {

struct SmtpAccount {
    QString host;
    int port = 0;  ///< 0: the usual 25.
    QString user;  ///< Empty: no login.
    QString password;
    /// Nothing is sent unless the line is encrypted and the server verified. Without it the line
    /// is encrypted whenever the server offers it, and a verified server is required then too.
    bool starttls = false;
    /// The login may go over a line that is not encrypted to a server on another machine. To one
    /// on this machine it always may, as the password does not leave it.
    bool plain_login = false;
    std::chrono::seconds timeout{60};  ///< For connecting, and for each silence of the server.
};

/// Told each command ("> ...") and reply ("< ...") of the dialogue, with the login masked.
using SmtpTrace = std::function<void(const QByteArray& line)>;

/// Returns when the server has taken the mail for every recipient; when it refuses one, nobody gets
/// the mail. Throws `NetError`, or `BadValue` for an address that is none; `Untrusted` where the
/// login would go in clear and may not.
void send_mail(const SmtpAccount& account, const Mail& mail, const SmtpTrace& trace = {});

}  // namespace ravik
