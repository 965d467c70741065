#pragma once

#include "frame/app_facts.h"
#include "frame/data_workspace.h"
#include "frame/shell.h"
#include "platform/expr/settings_scope.h"
#include "platform/os/secrets.h"
#include "schema/catalogue.h"
#include "schema/environment.h"

namespace ravik {

class LoginRegister;
class Tmrapl;
class Translations;

/// Where an INI file lies.
enum class IniPlace {
    Current = 1,      ///< The company's folder; the program folder while no company is open.
    Program = 2,      ///< The program folder.
    User = 3,         ///< The user's profile folder.
    Machine = 4,      ///< This computer's profile folder, else the system's folder.
    UserCompany = 5,  ///< The company's folder inside the user's profile.
};

/// What an administrator's message makes its receiver do.
enum class MessageStatus { Show = 0, CloseSoon = 1, CloseNow = 3 };

/// The application object, `oapp`: who runs which program on which computer, which company is
/// open, and the settings in force. A program has one, and it outlives every `DataWorkspace`.
class Startapp : public ProgramFacts,
                 public MachineFacts,
                 public UserFacts,
                 public CompanyFacts,
                 public KeyWidths {
public:
    /// Reads the environment's settings and applies a waiting update. It creates no file.
    Startapp(const QString& program_folder, const QString& program_name, Clock& clock,
             Dialogs& dialogs, Progress& progress);
    /// Logs out, and leaves the shell alone: `destroy` is what lets go of it.
    ~Startapp();
    Q_DISABLE_COPY_MOVE(Startapp)

    Settings settings;
    Clock& clock;
    Dialogs& dialogs;
    Progress& progress;

    QString caktadr;       ///< The open company's folder; empty when none is open.
    QString caktdbc;       ///< Name of the application's database, where the login form gives one.
    QString sqldatabaza;   ///< The open company's database on the server.
    QString idlogin;       ///< Identifier of this login, the same for the whole run.
    bool larchiv = false;  ///< An archived period is open.
    QDate ducto_zac;       ///< First day of the accounting period.
    QDate ducto_kon;       ///< Its last day.

    // The program: startapp.cpp

    const QString& program_folder() const { return program_folder_; }  ///< Absolute.
    /// The company's folder; the program folder while no company is open.
    QString current_folder() const;
    /// "PROFILY" and the login name; it may not exist yet.
    QString profile_folder() const;
    /// A file in the current or the program folder, or in their FORMS, ZOSTAVY, OBRAZKY ...
    std::optional<QString> find_on_path(const QString& file) const;

    /// How numbers and dates are shown, by the settings in force.
    struct Formats {
        bool century;  ///< Years have four digits.
        QChar decimal_point;
    };
    Formats setup() const;

    /// The settings and the date, for expressions.
    const Scope& scope() const { return scope_; }
    /// Over the application's own workspace, which starts afresh with each company.
    const Context& context();
    Translations& translations() { return *translations_; }

    // Databases: company.cpp. Each is opened once, and shared for as long as somebody holds it.

    Database& program_database();
    /// The company's database, local or on the server; also what is known as `sqlhndl2`, so that
    /// one transaction covers a save. The program folder's while no company is open.
    Database& sqlhndl();
    /// The database in the current folder; for a local company the same as `sqlhndl`.
    Database& folder_database();
    /// Where tables of that home belong.
    Database& database_of(Home home);
    /// The database of any existing folder, such as an archive's; made when it is missing.
    std::shared_ptr<Database> database_in(const QString& folder);
    /// How a database of that company's server is reached; empty: the server's own.
    ServerLogin server_login(const CompanyFacts& company, const QString& database) const;
    /// A database of that company's server. Throws `LostConnection`.
    std::shared_ptr<Database> server_database(const CompanyFacts& company, const QString& database);
    /// Another database of the open company's server, such as an archive; null, after a message,
    /// when it cannot be reached.
    std::shared_ptr<Database> create_tmpsqlhandle(const QString& database);

    // The company: company.cpp

    /// Leaves the open company, connects to this one and fills the company's facts; no settings
    /// are read. Throws when its folder or database is not there, and then none is open.
    void select_company(const CompanyFacts& company);
    /// The same for a program without a login, with what work needs: every definition table but
    /// the environment's, the key widths and today's VAT rates.
    void open_company(const CompanyFacts& company);
    bool has_company() const { return company_database_ != nullptr; }

    enum class CompanyStart { WithLogin, WithoutLogin, SettingsOnly };
    /// Declares the company's settings, registers the login and reads the key widths.
    void setfirma(CompanyStart start = CompanyStart::WithLogin);
    /// Closes the company and logs out.
    void zavrifirmu();
    /// Sets the processing year and the accounting and working periods; by default today's.
    void uobd_zackon(std::optional<int> year = {});
    /// Copies the row of this computer's cash register into the register settings.
    void deklarkasy();

    // Settings and secrets: settings_files.cpp

    /// Declares the definition tables of the application type.
    void deklar();
    /// Gives a definition table's settings their defaults, then the INI files of the current
    /// folder, the program folder and this computer. False for a table that is not declared.
    bool deklarpublic(const QString& table);
    void deklarpublic(const SettingsDeclaration& table);
    /// Applies the lines that name an existing setting and have its type.
    void nacitini(const QString& file, bool enciphered = false, IniPlace place = IniPlace::Current);
    /// Writes the settings of the table `cdabaini` that differ from their defaults.
    void zapisini(const QString& file, IniPlace place = IniPlace::Current);
    /// The same for a table that the caller names.
    void zapisini(const SettingsDeclaration& table, const QString& file, IniPlace place);
    /// The plain text of an INI file that `q_encrypt` enciphered; the file stays as it is.
    QString desifruj(const QString& path) const;

    /// The declared file's path in `folder`; by default in its home.
    QString settings_path(const SettingsDeclaration& file, const QString& folder = {}) const;
    /// What that one INI or `*.mem` file holds, with usable secrets; nothing when it is missing.
    /// A secret that this installation's key cannot open reads as empty, after a message that
    /// names it.
    Settings read_settings(const SettingsDeclaration& file, const QString& folder = {});
    /// Replaces the file by `values`, with secrets sealed; a `*.mem` file also gets the declared
    /// defaults. The settings in force do not change.
    void write_settings(const SettingsDeclaration& file, const Settings& values,
                        const QString& folder = {});

    QString key_path() const;
    /// The key file of the installation in `program_folder`.
    static QString key_path_in(const QString& program_folder);
    /// The installation's key, generated when it is first needed.
    const SecretKey& key();
    QString seal(const QString& secret);
    /// A text that is not sealed comes back as it is. Throws `WrongKey` or `FileError`.
    QString unseal(const QString& stored);

    // Logins: login.cpp

    /// Runs the login form and starts the application. False: the program is to end.
    bool login();
    /// Registers this login and holds its row.
    void prihlasuser();
    /// Writes the login name and the time into this login's row again.
    void restamp_login();
    /// Takes this login out of the register.
    void odhlasuser();
    /// The `userlog` rows of all live logins, this one among them.
    Records live_logins();
    void fa_lock();    ///< Marks this login as invoicing.
    void fa_unlock();  ///< Clears the mark.
    /// True, after a message, when another live login is invoicing.
    bool fa_checklock();
    /// Leaves a message for the login `receiver`.
    void sendmessage(MessageStatus status, const QString& receiver, const QString& text);

    // Windows: desktop.cpp

    /// `shell` must live until `destroy`, or until nothing more is asked of this object.
    void plug_in(Shell& shell);
    Shell& shell() { return *shell_; }
    /// Starts the timer that looks for messages and refreshes the caption.
    Tmrapl& start_polling();
    /// Starts the timer that closes the forms, one a tick, and then the program.
    Tmrapl& start_shutdown();
    /// The orderly end: closes the forms and the company, and lets go of the shell.
    void destroy();

    void dopredstart();    ///< Runs the module's start program.
    void domenu();         ///< Builds the menu bar anew.
    void scrrightclick();  ///< Builds the main window's shortcut menu.
    /// Ends the program. With `ask` it closes the active form instead, or else asks first.
    void koniec(bool ask, bool forced = false);
    /// Opens a form by its name.
    void do_message(const QString& form, const Values& parameters = {});
    /// Switches help on when the file, by default `chelpfile`, exists.
    void aktivujhelp(const QString& file = {});
    /// Shows the web help; by default on the active form.
    void gowebhelp(const std::optional<QString>& topic = {});
    void about();  ///< Shows the about box.
    /// Switches the keyboard to English, or `back` to the layout before that.
    void actikeylayout(bool back = false);

private:
    void learn_machine();
    void load_machine_settings();
    void leave_company();
    void read_key_widths();
    QString ini_folder(IniPlace place) const;
    void start_application();
    void update_login(const Record& values);

    QString program_folder_;
    SettingsScope scope_{settings, clock};
    Shell no_shell_;
    Shell* shell_ = &no_shell_;
    std::optional<SecretKey> key_;
    std::optional<QString> key_refusal_;  ///< Why this account cannot read the key, once it tried.
    std::unique_ptr<Translations> translations_;

    std::map<QString, std::weak_ptr<Database>> databases_;
    std::shared_ptr<Database> program_database_;
    std::shared_ptr<Database> company_database_;
    std::shared_ptr<Database> folder_database_;
    std::optional<DataWorkspace> workspace_;

    std::unique_ptr<LoginRegister> logins_;
    std::unique_ptr<Tmrapl> tmrapl_;
    std::unique_ptr<Tmrapl> tmrshut_;
};

}  // namespace ravik
