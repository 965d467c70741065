#pragma once

// What the application object knows, in groups. `Startapp` is all of them: `oapp.cusername`.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace ravik {

struct ProgramFacts {
    QString caktappl;       ///< Name of the running program, in capitals: "SERVIS".
    QString ctypapl;        ///< Application type letter ("V" service); empty in an unattended run.
    QString cappmenu;       ///< The application's menu program.
    QString ccaption;       ///< Caption of the main window while it is not minimised.
    QString cdabaini;       ///< The definition table that `zapisini` writes; set by its first call.
    QString caktver_cis;    ///< Version of the executable, in four parts.
    QDate caktver_dat;      ///< Its file date.
    QString chelpfile;      ///< The help file.
    QString chelpdir;       ///< Base address of the help pages.
    bool lwebhelp = false;  ///< Help is shown as web pages.
    bool lshutdown = false;  ///< The program is being ended without questions.

    /// The application type is one of these letters.
    bool is_application(const QString& letters) const {
        return !ctypapl.isEmpty() && letters.contains(ctypapl);
    }
};

struct MachineFacts {
    QString cwinusername;         ///< The system account.
    QString cwinmachinename;      ///< The computer's name.
    QString cwindefaultprinter;   ///< The system's default printer at start.
    QString cwintempadr;          ///< The temporary folder, with a closing slash.
    QString csysfont;             ///< The desktop's message font.
    int nsyspruh = 0;             ///< The desktop's selection colour, red in the lowest byte.
    QString cwinfont = "Tahoma";  ///< Font of the forms.
    int nwinpruh = 16640448;      ///< Highlight of grid rows, red in the lowest byte.
    QString cpovkodkl;            ///< The keyboard layout to go back to.
    bool lhwprofily = true;       ///< Machine profile folders are in use.
    QString cdirhwprofil;         ///< This computer's profile folder; it may not exist yet.
    QString sql_client;           ///< The ODBC driver.
};

inline constexpr int ordinary_level = 5;       ///< The access level of an ordinary user.
inline constexpr int administrator_level = 9;  ///< The lowest access level of an administrator.

/// Who is logged in.
struct UserFacts {
    QString cusername;       ///< Login name; it names the user's profile folder.
    QString cuserloginname;  ///< Login name in the register of logins.
    QString cuzivatel;       ///< Full name.
    QString cuserinicname;   ///< Initials, which are the technician's id.
    QString cuseremail;      ///< E-mail address.
    QString cusertelefon;    ///< Phone.
    QByteArray cuser_sign;   ///< Image of the signature.
    QByteArray cuser_img;    ///< Photo.
    QString caplpravo;       ///< Letters of the user's rights in the application.
    int cpristup = 0;        ///< Access level in the application; see `administrator_level`.
};

/// A company and how it is reached.
struct CompanyFacts {
    QString caktfirma;    ///< Name of its folder in the program folder, and of its server database.
    QString cmenofirmy;   ///< Its name for people.
    bool lsql = false;    ///< It lives on the database server.
    QString sqlserver;    ///< "host" or "host:port".
    QString sqluser;      ///< The login on the server.
    QString sqlpassword;  ///< Usable, not sealed.
    bool sqlwinaut = false;  ///< Sign in as the system account.
};

/// The widths of the open company's keys.
struct KeyWidths {
    int npmsklcis = 6;   ///< Stock number.
    int npmpartner = 4;  ///< Partner code.
    int npmkluc = 10;    ///< Movement key.
    int npmstrd = 3;     ///< Cost centre.
    int npmucet = 6;     ///< Account.
    int npmfa = 24;      ///< Invoice number.
};

}  // namespace ravik
