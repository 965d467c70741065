/*
 * Starts the application in a temporary program folder and compares what it reads, keeps and
 * writes there, then checks the system queries and the command line behind it. The start tests
 * prepare files, call start() and look at the settings or the folder's list of files. Queries that
 * depend on the time zone or the network run in child processes, which report a mismatch by
 * throwing. Expected values come from system tools such as `id`, `uname` and `stat` where the
 * answer differs between machines.
 */
#include "frame/command_line.h"
#include "frame/error_handling.h"
#include "frame/getsystem.h"
#include "platform/archive/cab.h"
#include "platform/os/saved_variables.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

#include <sched.h>
#include <sstream>
#include <unistd.h>

namespace ravik {
namespace {

// Gives each test a program folder of its own, so that one test's settings, updates and logs
// cannot reach another.
class Start : public testing::Test {
protected:
    // Builds a fresh application over the same folder, so a test that calls this repeatedly
    // imitates successive starts of the program.
    Startapp start() { return {program.path(), "rz", clock, dialogs, progress}; }

    TempFolder program;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    Progress progress;
};

TEST_F(Start, KnowsTheMachineAndTheDayAndCreatesNothing) {
    const Startapp oapp = start();
    EXPECT_THAT(program.files(), IsEmpty());
    EXPECT_EQ(oapp.settings[cdabaini], "RZINI");
    EXPECT_EQ(oapp.settings[zac_ob], QDate(2026, 1, 1));
    EXPECT_EQ(oapp.settings[kon_ob2], clock.today());
    EXPECT_EQ(oapp.cwinusername, run("id", {"-un"}).out.trimmed());
    // The expected name stops at the first dot and after 24 characters, so "host.example" counts
    // as "host".
    EXPECT_EQ(oapp.cwinmachinename,
              run("uname", {"-n"}).out.trimmed().section(u'.', 0, 0).left(24));
    EXPECT_EQ(oapp.setup().decimal_point, u'.');
}

TEST_F(Start, SavedMachineSettingsWinAndADamagedFileIsPassedOver) {
    // The same setting is given here and in the saved printers file below; "Laser" must win over
    // 'ini'. The 'C' is what turns the decimal point into a comma.
    program.write("ravikini.ini", "e_prdefa='ini'\ne_desbod='C'\ne_updhlp=2");
    const QString profile = "hwprofily/" + Getsystem::getcomputername();
    // This file cannot be read as saved variables, and the start must still get through to the
    // good file beside it.
    program.write(profile + "/e_expdrive.mem", "rubbish");
    SavedVariables printers;
    printers.values.set(e_prdefa, "Laser");
    write_variables(program / profile + "/E_EPRINTERS.MEM", printers);
    // Written in mixed case and looked up below as "LIST.FRX", which shows that the search ignores
    // case.
    const QString sheet = program.write("Zostavy/list.frx", "");

    const Startapp oapp = start();
    EXPECT_EQ(oapp.settings[e_prdefa], "Laser");
    EXPECT_EQ(oapp.setup().decimal_point, u',');
    EXPECT_EQ(oapp.chelpdir, "file://" + program / "HTMHELP/");
    EXPECT_EQ(oapp.find_on_path("LIST.FRX"), sheet);
}

TEST_F(Start, AppliesOneUpdateAtATime) {
    const TempFolder release;
    program.write("UPDATE/ravik.exe", "new");
    pack_cab(program / "UPDATE/ravik_1.cab", {{release.write("a", "sheet"), "ZOSTAVY/a.frx"}});

    // A folder with the program's name stands where the new file should go, so the first start can
    // apply neither update and leaves both waiting. The folder itself is not in the list of files.
    QDir().mkdir(program / "ravik.exe");
    start();
    EXPECT_THAT(program.files(),
                ElementsAre("UPDATE/ravik.exe", "UPDATE/ravik_1.cab", "ravik.log"));
    // With the way free, the second start puts the program in place but leaves the package, which
    // is unpacked by the third.
    QDir().rmdir(program / "ravik.exe");
    start();
    EXPECT_THAT(program.files(), ElementsAre("UPDATE/ravik_1.cab", "ravik.exe", "ravik.log"));
    start();
    EXPECT_THAT(program.files(), ElementsAre("ZOSTAVY/a.frx", "ravik.exe", "ravik.log"));
}

TEST_F(Start, ABrokenPackageReplacesNothingAndIsDeleted) {
    const TempFolder release;
    program.write("a", "old");
    // The entry "a" is sound and comes first, so its old content survives only if nothing is
    // replaced before the whole package has been checked.
    pack_cab(release / "x.cab",
             {{release.write("a", "new"), "a"}, {release.write("b", "b"), "XX/b"}});
    const QByteArray whole = release.read("x.cab");
    // One package lacks its last three bytes; the other names a file outside the program folder.
    // "XX\b" and "..\b" are equally long, so the rest of the package keeps its offsets.
    for (const QByteArray& package :
         {whole.chopped(3), QByteArray(whole).replace("XX\\b", "..\\b")}) {
        program.write("UPDATE/ravik_1.cab", package);
        start();
        EXPECT_THAT(program.files(), ElementsAre("a", error_log_name));
        EXPECT_EQ(program.read("a"), "old");
    }
}

TEST(Getsystem, PrefersTheNewestNativeClient) {
    // The version is kept and the trailing " x" dropped; with no native client in the list the
    // answer falls back to "SQL Server".
    EXPECT_EQ(Getsystem::getnativeclient({"SQL Native Client", "SQL Server Native Client 10.0 x"}),
              "SQL Server Native Client 10.0");
    EXPECT_EQ(Getsystem::getnativeclient({"PostgreSQL Unicode"}), "SQL Server");
}

TEST(Getsystem, TellsSummerFromWinterAndFromZonesWithoutEither) {
    const auto holds = [](const char* zone, int month, int expected) {
        // The time zone is a variable of the whole process, so it is changed in a child and the
        // other tests keep theirs.
        return ChildProcess([=](const auto&) {
                   qputenv("TZ", zone);
                   if (Getsystem::gettimezone(QDate(2026, month, 15)) != expected)
                       throw Error(zone);
               })
            .succeeded();
    };
    // The rule puts summer time between the last Sundays of March and October, so 15 July and 15
    // November fall on either side. UTC0 has no such rule and gives 0.
    EXPECT_TRUE(holds("CET-1CEST,M3.5.0,M10.5.0/3", 7, 2));
    EXPECT_TRUE(holds("CET-1CEST,M3.5.0,M10.5.0/3", 11, 1));
    EXPECT_TRUE(holds("UTC0", 7, 0));
}

TEST(Getsystem, GivesTheVolumeSerialAsASignedNumber) {
    // `stat` prints the file system's id in hexadecimal, the serial's 32 bits first.
    const auto serial_by_stat = [](const QString& path) {
        const QString id = run("stat", {"-f", "-c", "%i", path}).out.trimmed();
        // `stat` omits leading zeros, so the id is filled up to 16 digits before the first 8 are
        // taken: "1a2b3c4d5" gives "00000001", hence 1. Serials from 80000000 upwards come out
        // negative, "ffffffff" as -1.
        return QString::number(
            static_cast<qint32>(id.rightJustified(16, u'0').left(8).toUInt(nullptr, 16)));
    };
    const TempFolder folder;
    EXPECT_EQ(Getsystem::getvolumename(), serial_by_stat("/"));
    EXPECT_EQ(Getsystem::getvolumename(folder.path()), serial_by_stat(folder.path()));
    EXPECT_EQ(Getsystem::getvolumename(folder / "missing/x"), "0");
}

TEST(Getsystem, IsOnlineWhileThereIsARouteToTheOutside) {
    // A network of its own, which has no route until the child gives it one. The child is root
    // there, so that `ip` may change it.
    const auto online_in_own_network = [](bool with_route) {
        return ChildProcess([=](const auto&) {
                   const auto write = [](const QString& path, const QString& line) {
                       QFile file(path);
                       if (!file.open(QIODevice::WriteOnly) || file.write(line.toLatin1()) < 0)
                           throw Error(path);
                   };
                   // Both ids are read before unshare(), because in the new user namespace they
                   // have no mapping until the files below are written.
                   const uid_t user = getuid();
                   const gid_t group = getgid();
                   if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
                       throw Error("unshare");
                   // The kernel refuses an unprivileged process's gid_map until setgroups is
                   // denied, so this write comes first.
                   write("/proc/self/setgroups", "deny");
                   // The line reads inside, outside, count: "0 1000 1" makes user 1000 root in the
                   // namespace and maps nobody else.
                   write("/proc/self/uid_map", QString("0 %1 1").arg(user));
                   write("/proc/self/gid_map", QString("0 %1 1").arg(group));
                   if (with_route &&
                       (run("ip", {"link", "set", "lo", "up"}).status != 0 ||
                        run("ip", {"route", "add", "default", "dev", "lo"}).status != 0))
                       throw Error("ip route");
                   if (Getsystem::isinetonline() != with_route)
                       throw Error("isinetonline");
               })
            .succeeded();
    };
    EXPECT_TRUE(online_in_own_network(false));
    EXPECT_TRUE(online_in_own_network(true));
}

TEST(Getsystem, CannotListTheNetworksComputersAndSaysSo) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(Getsystem::getnetcomp(dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text,
              "V tejto verzii operačného systému funkcia nie je dostupná...");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Warning);
}

TEST(CommandLine, TakesTheCommonOptionsOutAndTurnsErrorsIntoExitCodes) {
    std::ostringstream out, err;
    CommandLine seen;
    const auto status = [&](const QString& words) {
        // Keeps a copy of the parsed line for the checks, and fails on request to show how an
        // error becomes an exit code.
        const auto body = [&](const CommandLine& line) {
            seen = line;
            return line.arguments.contains("fail") ? throw Error("Zlyhalo.") : exit_success;
        };
        return run_command_line({"x", "Usage: x"}, words.split(u' '), body, out, err);
    };
    // What follows the bare "--" is an argument even if it looks like an option, so `yes` stays
    // false. "--company" is not a common option and is passed on with its value.
    EXPECT_EQ(status("/bin/duzovudi set -C /tmp --batch --company a -- --yes"), 0);
    EXPECT_EQ(seen.started_as, "DUZOVUDI");
    EXPECT_EQ(seen.program_folder, "/tmp");
    EXPECT_TRUE(seen.batch && !seen.yes);
    EXPECT_THAT(seen.arguments, ElementsAre("set", "--company", "a", "--yes"));

    EXPECT_EQ(status("x fail"), 1);
    EXPECT_EQ(seen.program_folder, QDir::currentPath());
    // As the desktop's menu gives it, with no shell to read the home folder's sign.
    EXPECT_EQ(status("x -C ~/ravik"), 0);
    EXPECT_EQ(seen.program_folder, QDir::homePath() + "/ravik");
    EXPECT_EQ(status("x -C"), 2);
    EXPECT_EQ(err.str(), "x: Zlyhalo.\nx: -C needs a folder (see x --help)\n");
    // Help wins over the body, which would have thrown on "fail" and given 1.
    EXPECT_EQ(status("x fail --help"), 0);
    EXPECT_THAT(out.str(), testing::StartsWith("Usage: x\n"));
}

}  // namespace
}  // namespace ravik
