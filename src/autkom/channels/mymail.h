#pragma once

#include "autkom/channels/rvkmail.h"

#include <functional>

namespace ravik {

/// The sender that a form keeps as its member for mails of its own. There is no mail profile
/// here, so it sends by SMTP with the server, sender and login of the settings.
class Mymail {
public:
    /// Relative names of attachments start at `folder`. `log` gets what the sender had to do
    /// otherwise than asked.
    Mymail(const Settings& settings, Dialogs& dialogs, QString folder = {},
           std::function<void(const QString&)> log = {})
        : settings_(settings), dialogs_(dialogs), folder_(std::move(folder)), log_(std::move(log)) {
    }

    QString cusername;         ///< The mail profile; there is none to sign on to.
    QString cpassword;         ///< Its password.
    QString crecipient;        ///< Recipients, divided by ",".
    QString ccclist;           ///< Copies.
    QString cbcclist;          ///< Blind copies.
    QString cattachment;       ///< Files to attach, divided by ","; those that are missing are not.
    QString csubject;          ///< The subject.
    QString cmessage;          ///< The text, plain.
    bool lshowoutlook = true;  ///< Show the mail first; it cannot be, so it is sent and logged.
    QString cerrormsg;         ///< Why the last mail did not go.

    /// True when the mail went.
    bool sendmail();
    bool send() { return sendmail(); }

private:
    const Settings& settings_;
    Dialogs& dialogs_;
    QString folder_;
    std::function<void(const QString&)> log_;
};

}  // namespace ravik
