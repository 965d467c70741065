// Database Mail of `Rvkmail`: the company's server sends the mail. Only SQL Server has it.

#include "autkom/channels/rvkmail.h"
#include "platform/core/text.h"
#include "platform/store/database.h"
#include "platform/store/dialect.h"

namespace ravik {
namespace {

constexpr char profile[] = "ravik";
constexpr char account[] = "ravik_dbmail";

/// One batch. Each value is a parameter; the batch raises an error where it stops short.
const char setting_up[] = R"(DECLARE @profile sysname = ?;
DECLARE @account sysname = ?;
DECLARE @server sysname = ?;
DECLARE @address nvarchar(128) = ?;
DECLARE @answer int;
IF EXISTS (SELECT 1 FROM msdb.dbo.sysmail_profile WHERE name = @profile)
BEGIN
    EXEC msdb.dbo.sysmail_delete_profile_sp @profile_name = @profile;
    RETURN;
END;
IF EXISTS (SELECT 1 FROM msdb.dbo.sysmail_account WHERE name = @account)
BEGIN
    RAISERROR('The specified Database Mail account (ravik_dbmail) already exists.', 16, 1);
    RETURN;
END;
BEGIN TRANSACTION;
EXEC @answer = msdb.dbo.sysmail_add_account_sp @account_name = @account,
    @email_address = @address, @display_name = @address, @mailserver_name = @server;
IF @answer <> 0
BEGIN
    RAISERROR('Failed to create the specified Database Mail account (ravik_dbmail).', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
END;
EXEC @answer = msdb.dbo.sysmail_add_profile_sp @profile_name = @profile;
IF @answer <> 0
BEGIN
    RAISERROR('Failed to create the specified Database Mail profile (ravik).', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
END;
EXEC @answer = msdb.dbo.sysmail_add_profileaccount_sp @profile_name = @profile,
    @account_name = @account, @sequence_number = 1;
IF @answer <> 0
BEGIN
    RAISERROR('Failed to associate the speficied profile with the specified account (ravik_dbmail).', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
END;
COMMIT TRANSACTION)";

const char* const switching_on[] = {
    "EXEC sp_configure 'show advanced', 1",
    "RECONFIGURE",
    "EXEC sp_configure 'Database Mail XPs', 1",
    "RECONFIGURE",
};

const char sending[] =
    "EXEC msdb.dbo.sp_send_dbmail @profile_name = ?, @recipients = ?, @copy_recipients = ?, "
    "@subject = ?, @body = ?, @body_format = 'HTML', @file_attachments = ?";

}  // namespace

bool Rvkmail::has_database_mail(Database& server) {
    cerrormsg.clear();
    if (server.dialect().family() == Dialect::Family::SqlServer)
        return true;
    cerrormsg = "Databázový server firmy nemá službu Database Mail, mail sa cez ňu nedá poslať.";
    return false;
}

bool Rvkmail::createdbmailprofile(Database& server) {
    if (!has_database_mail(server))
        return false;
    try {
        server.execute({setting_up, {profile, account, alltrim(csmtphost), alltrim(csender)}});
        return true;
    } catch (const Error& error) {
        cerrormsg = error.text();
        return false;
    }
}

bool Rvkmail::senddbmail(Database& server) {
    if (!has_database_mail(server))
        return false;
    try {
        for (const char* statement : switching_on)
            server.execute(Sql(statement));
        // No attachment is a null, which the server takes for none.
        server.execute({sending,
                        {profile, alltrim(crecipient), alltrim(ccclist), csubject, chtmlstr,
                         is_blank(cattachment) ? Value() : Value(alltrim(cattachment))}});
        return true;
    } catch (const Error& error) {
        cerrormsg = error.text();
        return false;
    }
}

}  // namespace ravik
