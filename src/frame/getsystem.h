#pragma once

#include "frame/context.h"
#include "frame/shell.h"

namespace ravik {

/// Questions to the operating system and the desktop. Nothing is cached.
class Getsystem {
public:
    explicit Getsystem(Shell& desktop) : desktop_(desktop) {}

    static QString getusername();        ///< The system account.
    static QString getcomputername();    ///< Without its domain.
    static QString getwindir();          ///< The system's configuration folder.
    static QString getwinsysdir();       ///< Where this computer's own settings files may lie.
    static QString getwintempdir();      ///< The temporary folder, with a closing slash.
    static QString getdefaultprinter();  ///< Empty when there is none.
    /// The serial number of the volume that holds a path, as a signed number; "0" when unknown.
    static QString getvolumename(const QString& path = "/");
    /// The preferred one of these ODBC drivers for SQL Server.
    static QString getnativeclient(const QStringList& installed);
    static bool isinetonline();  ///< There is a route to the outside.
    /// 1 standard time, 2 daylight-saving time, 0 for a zone without daylight saving.
    static int gettimezone(DateTime now);
    /// Would list the network's computers. This system cannot: it says so and answers false.
    static bool getnetcomp(Dialogs& dialogs);

    int getsyscolor(int index) const { return desktop_.system_colour(index); }
    /// Fills the two fonts.
    void getsysfont();
    QString cfontmessage;  ///< Face of the font of message boxes.
    QString cfontmenu;     ///< Face of the font of menus.

private:
    Shell& desktop_;
};

/// Switches the computer off with the command `e_poweroff`, and ends the program. When that is
/// refused, nothing is shown and the answer is false.
bool exitwin(const Context& context);

}  // namespace ravik
