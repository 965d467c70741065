/*
 * Answers questions about the computer by passing them to the platform functions or to the shell,
 * trimming or converting the result where callers need a fixed form. `exitwin` stands apart: it
 * runs the configured switch-off command and then ends the program through `koniec`.
 */
#include "frame/getsystem.h"

#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "platform/os/process.h"
#include "platform/os/system.h"

#include <QProcess>

namespace ravik {
namespace {

constexpr int longest_name = 24;

}  // namespace

QString Getsystem::getusername() {
    return account_name().left(longest_name);
}

QString Getsystem::getcomputername() {
    return computer_name().left(longest_name);
}

QString Getsystem::getwindir() {
    return system_configuration_folder();
}

QString Getsystem::getwinsysdir() {
    return getwindir() + "/ravik";
}

QString Getsystem::getwintempdir() {
    return QDir::tempPath() + '/';
}

QString Getsystem::getdefaultprinter() {
    return default_printer();
}

QString Getsystem::getvolumename(const QString& path) {
    // The cast keeps the low 32 bits as a signed number, so a serial of 4294967295 comes out as
    // "-1".
    return QString::number(static_cast<qint32>(volume_serial(path)));
}

QString Getsystem::getnativeclient(const QStringList& installed) {
    // The order is the preference: the first name that begins any installed driver's name wins,
    // and "SQL Server" is the answer when none does.
    for (const char* driver :
         {"SQL Server Native Client 11.0", "SQL Server Native Client 10.0", "SQL Native Client"})
        if (std::ranges::any_of(installed, [&](auto& name) { return name.startsWith(driver); }))
            return driver;
    return "SQL Server";
}

bool Getsystem::isinetonline() {
    return is_online();
}

int Getsystem::gettimezone(DateTime now) {
    return static_cast<int>(zone_state(now));
}

bool Getsystem::getnetcomp(Dialogs& dialogs) {
    dialogs.warn("V tejto verzii operačného systému funkcia nie je dostupná...",
                 "Posielanie správy");
    return false;
}

void Getsystem::getsysfont() {
    cfontmessage = desktop_.message_font();
    cfontmenu = desktop_.menu_font();
}

bool exitwin(const Context& context) {
    return quietly(context.oapp, [&] {
        const QStringList words = QProcess::splitCommand(context[e_poweroff]);
        // The empty check must come first, as `words.first()` needs an element. The command has 30
        // seconds, and an exit code other than 0 counts as refusal.
        if (words.isEmpty() ||
            run_program({words.first(), words.mid(1)}, std::chrono::seconds(30)).exit_code != 0)
            throw ProgramError("Počítač sa nepodarilo vypnúť príkazom z nastavenia e_poweroff.");
        // Reached only after the command succeeded; a throw above leaves the program running and
        // makes `quietly` answer false.
        context.oapp.koniec(false, true);
    });
}

}  // namespace ravik
