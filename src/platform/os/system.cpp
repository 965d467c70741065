/*
 * Answers questions about the machine and the session: the account, printer, disk space, network,
 * display and summer time. The functions stand alone and keep no state between calls; where the
 * system gives no answer, several return an empty text, 0 or -1 instead of throwing.
 * `PrivateRuntimeFolder` differs, as it changes the environment and owns a folder on disk. It has
 * to exist before Qt looks for its runtime folder, and to live as long as that is used.
 */
#include "platform/os/system.h"

#include "platform/core/decimal.h"
#include "platform/os/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <cstdlib>
#include <iostream>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ravik {

QString account_name() {
    // The effective user counts, the one whose rights apply. The record belongs to the C library
    // and a later call may overwrite it, so the name is copied at once.
    const passwd* account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

QString computer_name() {
    // Only the part before the first dot is kept: "pc7.office" gives "pc7".
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

int system_major_version() {
    return Decimal::leading(QSysInfo::kernelVersion()).to_int();
}

QString system_configuration_folder() {
    return "/etc";
}

QString default_printer() {
    // LPDEST goes before PRINTER, and a variable that is set but empty counts as unset.
    for (const char* variable : {"LPDEST", "PRINTER"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return qEnvironmentVariable(variable);
    if (QStandardPaths::findExecutable("lpstat").isEmpty())
        return {};
    try {
        // In every language the answer is a phrase, with ": name" only when there is a default.
        const ProgramResult answer = run_program({"lpstat", {"-d"}}, std::chrono::seconds(2));
        // "system default destination: laser" gives "laser"; an answer without a colon gives an
        // empty text.
        return QString::fromLocal8Bit(answer.output).section(u':', 1).trimmed();
    } catch (const ProgramError&) {
        return {};  // A print service that does not answer offers no printer.
    }
}

quint32 volume_serial(const QString& path) {
    struct statvfs volume {};
    // Only the low 32 bits of the identifier are kept, and 0 is the answer when the path cannot be
    // examined.
    return statvfs(QFile::encodeName(path), &volume) == 0 ? static_cast<quint32>(volume.f_fsid) : 0;
}

qint64 free_bytes(const QString& folder) {
    QString existing = QDir(folder).absolutePath();
    // A folder yet to be created is judged by its nearest existing parent: for "/data/new/sub"
    // that may be "/data". The root is its own parent, which ends the loop.
    while (!QFileInfo(existing).isDir() && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    struct statvfs volume {};
    if (statvfs(QFile::encodeName(existing), &volume) != 0)
        return -1;
    // `f_bavail` leaves out the blocks reserved for the superuser, and it is counted in units of
    // `f_frsize`.
    return static_cast<qint64>(volume.f_bavail) * static_cast<qint64>(volume.f_frsize);
}

bool is_online() {
    QFile routes("/proc/net/route");
    // A destination of all zeros in the second column is the default route. The table lists IPv4
    // only, and a route does not prove that anything answers.
    return routes.open(QIODevice::ReadOnly) &&
           QString::fromLatin1(routes.readAll()).contains(QRegularExpression("\n\\S+\t00000000\t"));
}

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    // A folder that the session provides is used as it is. `made_` then stays empty, so the
    // destructor removes only what was made here.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray name = QFile::encodeName(QDir::tempPath() + "/ravik-runtime-XXXXXX");
    // `mkdtemp` writes the final name over the X's in `name` and makes the folder accessible to
    // its owner alone.
    if (mkdtemp(name.data()) == nullptr)
        return;  // Qt then takes its own, and says so.
    made_ = QFile::decodeName(name);
    qputenv("XDG_RUNTIME_DIR", name);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (!made_.isEmpty())
        QDir(made_).removeRecursively();
}

bool has_display() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool input_is_terminal() {
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> read_input_line() {
    std::string line;
    // The end of the input gives nothing, while an empty line gives an empty text, so a caller can
    // tell them apart.
    if (!std::getline(std::cin, line))
        return std::nullopt;
    return QString::fromStdString(line);
}

QString executable_path() {
    return QFileInfo("/proc/self/exe").canonicalFilePath();
}

ZoneState zone_state(DateTime moment) {
    const auto is_summer_time = [&](int months_later) {
        return QDateTime(moment.date().addMonths(months_later), moment.time()).isDaylightTime();
    };
    if (is_summer_time(0))
        return ZoneState::DaylightSaving;
    // Neither date alone would do. From 15 January, four months lead to May, in the northern
    // summer time; from 15 November they lead only to March, and it takes eight to reach July.
    return is_summer_time(4) || is_summer_time(8) ? ZoneState::Standard
                                                  : ZoneState::NoDaylightSaving;
}

}  // namespace ravik
