/*
 * Runs the file functions against real files in a new TempFolder per test and then inspects the
 * disk, by reading back, listing the folder or calling lstat. Lookup ignores case and takes either
 * slash, so many tests write under one spelling and read under another. The ownership tests need
 * root, because they hand files to other_account with chown and then check who owns the result.
 * The umask and the current folder belong to the whole process, so the tests that change them put
 * them back before they end.
 */
#include "platform/os/files.h"

#include "platform/os/byte_locks.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QDir>
#include <QScopeGuard>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravik {
namespace {

/// An account that the tests never run as; they run as root, which may give files to it.
constexpr uid_t other_account = 4242;

// Uses lstat, so a symbolic link is reported as itself and not as the file behind it. A failed
// call is recorded as a test failure and a zeroed struct comes back, so the caller goes on.
struct stat status_of(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path), &status), 0) << path.toStdString();
    return status;
}

// Keeps the twelve permission bits and drops the file type. The setgid bit is among them, which is
// why a folder can compare equal to 02750.
mode_t mode_of(const QString& path) {
    return status_of(path).st_mode & 07777;
}

/// Made as another account would: its owner, its group and a mode that lets everybody read it.
QString foreign_file(const TempFolder& folder, const QString& name) {
    const QString path = folder.write(name, "theirs");
    // Fails when the tests do not run as root, and the message says so. The test still goes on, so
    // later ownership checks may fail as a result of this one.
    EXPECT_EQ(::chown(QFile::encodeName(path), other_account, other_account), 0) << "not root";
    ::chmod(QFile::encodeName(path), 0644);
    return path;
}

TEST(Files, AreFoundInAnyCaseAndWithEitherSlash) {
    const TempFolder folder;
    const QString real = folder.write("Firma/ÚČTY.Ini", "a");
    // Case is folded beyond ASCII too: ÚČTY matches účty. The answer carries the spelling on the
    // disk, not the one asked for.
    EXPECT_EQ(find_path(folder.path(), "FIRMA\\účty.ini"), real);
    EXPECT_EQ(find_path(folder / "firma/iné"), std::nullopt);
    // The part that exists takes its spelling from the disk (Firma), the part that does not keeps
    // the given one (Temp/X.txt), and the doubled backslash counts as one separator.
    EXPECT_EQ(resolve_path(folder / "firma\\\\Temp\\X.txt"), folder / "Firma/Temp/X.txt");
    EXPECT_EQ(make_folder(folder / "FIRMA\\Temp\\"), folder / "Firma/Temp");

    // Writing under another spelling must land in the existing file. A second file differing only
    // in case would leave later lookups with two candidates.
    write_file(folder / "firma/účty.INI", "b");
    EXPECT_THAT(folder.files(), ElementsAre("Firma/ÚČTY.Ini"));
    // Once two names differ only in case, the exact one wins for the file, even though its folder
    // is still given in the wrong case.
    folder.write("Firma/účty.ini", "exact");
    EXPECT_EQ(read_file(folder / "firma/účty.ini"), "exact");
    EXPECT_EQ(read_file(real), "b");
}

TEST(Files, AreListedByMask) {
    const TempFolder folder;
    // The last name also makes a folder called sub.cab, which the file listings have to leave out
    // and list_folders has to find.
    for (const char* name : {"b.CAB", "A.cab", "a.cabx", "[x]", "sub.cab/c.cab"})
        folder.write(name, "");
    // The question mark stands for exactly one character and the mask must cover the whole name,
    // so a.cabx does not match. The result is sorted, A.cab before b.CAB, whatever the order of
    // creation.
    EXPECT_THAT(list_files(folder.path(), "?.cab"),
                ElementsAre(folder / "A.cab", folder / "b.CAB"));
    // Square brackets are plain characters here. Read as a set, the mask would match a file named
    // x and miss this one.
    EXPECT_THAT(list_files(folder.path(), "[x]"), ElementsAre(folder / "[x]"));
    // As on Windows, this mask takes names without a dot as well: b.CAB, A.cab, a.cabx and [x]
    // make four. The folder sub.cab and the file in it are not counted.
    EXPECT_EQ(list_files(folder.path(), "*.*").size(), 4);
    EXPECT_THAT(list_folders(folder.path()), ElementsAre(folder / "sub.cab"));
    EXPECT_THAT(list_files(folder / "missing"), IsEmpty());
    EXPECT_THAT(list_files(""), IsEmpty()) << "An empty setting must not mean the current folder.";
}

TEST(Files, NamesFromOutsideStayInside) {
    // The first flag says whether the text may serve as a single file name, the second whether it
    // may serve as a path below some folder. A separator, a line break or a wildcard rules out
    // only the first. Two dots inside a name are harmless, but as a whole part they are refused
    // even where the path would end up inside, as in a/../b. A leading colon is refused because Qt
    // reads such paths as its built-in resources.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"zákazka 1..2.pdf", true, true},
        {"a\\b/c", false, true},
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"a/../b", false, false},
        {"a\\..\\..", false, false},
        {"/etc", false, false},
        {"\\\\host", false, false},
        {"C:x", false, false},
        {":/icons/a.svg", false, false},
        {":x", false, false},
        {"a\nb", false, true},
        {"*.*", false, true},
    };
    for (const auto& [name, is_safe, is_inside] : cases) {
        EXPECT_EQ(is_safe_name(QString(name)), is_safe) << name;
        EXPECT_EQ(stays_inside(QString(name)), is_inside) << name;
    }
    const TempFolder folder;
    // The text LINK/new/x looks harmless, but the link leads to the root. The check therefore has
    // to look at the disk, where it also finds the link in another case.
    QFile::link("/", folder / "link");
    EXPECT_EQ(path_inside(folder / "new", "a\\b"), folder / "new/a/b");
    EXPECT_THROW(path_inside(folder.path(), "LINK/new/x"), FileError);
}

TEST(Files, AFailedOrKilledWriteKeepsTheOldContent) {
    const TempFolder folder;
    const QString path = folder.write("a", "old");
    const QByteArray large(1'000'000, 'x');
    {
        // The shortage lasts only for this block, so the listing after it runs under normal
        // conditions.
        const FullDisk full(1000);
        EXPECT_THAT(error_of<FileError>([&] { write_file(path, large); }), Mentions(path));
    }
    // The failed write must leave no half-written temporary file beside the old one.
    EXPECT_THAT(list_files(folder.path()), ElementsAre(path));

    // The child reports ready after the write and before any commit, so the kill falls exactly
    // between the two. The new content exists by then but has not taken the place of the old.
    ChildProcess writer([&](const auto& ready) {
        AtomicFile file(path);
        file.write(large);
        ready();
        ChildProcess::sleep_for_ever();
    });
    ASSERT_TRUE(writer.wait_until_ready());
    writer.kill();
    EXPECT_EQ(read_file(path), "old");
}

TEST(Files, ReplacingKeepsPermissionsAndLinks) {
    const TempFolder folder;
    const QString path = folder.write("program", "old");
    // The owner's execute bit is not something a new file would get, so finding it afterwards
    // shows that the mode was carried over from the replaced file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto permissions = QFile::permissions(path);
    QFile::link(path, folder / "link");
    const QByteArray large = QByteArray("0123456").repeated(100'000);

    // The destination is a link made by the writer's own account, so the copy goes through it and
    // replaces the program behind it.
    copy_file(folder.write("new", large), folder / "link");
    // Compared inside EXPECT_TRUE so that a failure does not print 700,000 bytes.
    EXPECT_TRUE(read_file(path) == large);
    EXPECT_EQ(QFile::permissions(path), permissions);

    // Nothing was written to this object, so a commit that went ahead would show as an empty file.
    AtomicFile late(path);
    EXPECT_FALSE(late.commit_if_absent());
    EXPECT_TRUE(read_file(path) == large);
}

TEST(Files, AreAppendedMovedAndRemoved) {
    const TempFolder folder;
    append_to_file(folder / "log", "one ");
    append_to_file(folder / "LOG", "two");
    // Three spellings of the log name mean one file. The move also replaces the file already at
    // the destination.
    move_file(folder / "Log", folder.write("old/log", "replaced"));
    EXPECT_EQ(folder.read("old/log"), "one two");
    EXPECT_FALSE(remove_file(folder / "log"));

    EXPECT_THROW(read_file(folder / "old"), FileError);
    EXPECT_THROW(write_file(folder / "old", ""), FileError);
    // Writing does not create the missing parent folder; that takes make_folder.
    EXPECT_THROW(write_file(folder / "missing/a", ""), FileError);
    EXPECT_THROW(make_folder(folder / "old/log"), FileError);

    // The folder to be removed holds a link to a folder outside it. Removal must take the link
    // itself and not descend through it, or old/log would be gone from the listing below.
    QFile::link(folder / "old", make_folder(folder / "temp") + "/link");
    EXPECT_TRUE(remove_folder(folder / "TEMP"));
    EXPECT_FALSE(remove_folder(""));
    EXPECT_THAT(folder.files(), ElementsAre("old/log"));
}

TEST(Files, ARelativePathIsNeverWrittenTo) {
    // It would land in whatever folder the process happens to be in.
    const TempFolder folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // Declared after the folder, so it runs first and the process has left the folder before that
    // is deleted.
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    // Every form without a leading slash is refused, whether it starts with a dot, climbs or uses
    // a backslash.
    for (const QString path : {"log", "./log", "sub/../log", "sub\\log"}) {
        EXPECT_THAT(error_of<FileError>([&] { write_file(path, "x"); }), Mentions("celou cestou"));
        EXPECT_THAT(error_of<FileError>([&] { append_to_file(path, "x"); }),
                    Mentions("celou cestou"));
    }
    EXPECT_THAT(folder.files(), IsEmpty());
}

TEST(Files, AnEmptyFolderAloneIsRemovedAndAFileIsMadeReadOnlyAndBack) {
    const TempFolder folder;
    folder.write("full/a", "x");
    make_folder(folder / "empty");
    EXPECT_TRUE(remove_empty_folder(folder / "EMPTY"));
    // A folder with something in it is refused by returning false, and its content stays.
    EXPECT_FALSE(remove_empty_folder(folder / "full"));
    EXPECT_FALSE(remove_empty_folder(folder / "none"));
    EXPECT_THAT(folder.files(), ElementsAre("full/a"));

    const QString file = folder / "full/a";
    ::chmod(QFile::encodeName(file), 0664);
    EXPECT_TRUE(set_read_only(file, true));
    // Read-only takes the write bit from all three: 0664 becomes 0444.
    EXPECT_EQ(mode_of(file), 0444);
    EXPECT_TRUE(set_read_only(file, false));
    // The way back returns the write bit to the owner alone, so 0664 does not come back; the
    // result is 0644.
    EXPECT_EQ(mode_of(file), 0644);
    EXPECT_FALSE(set_read_only(folder / "none", true));
}

TEST(Files, TemporaryOnesAreTheWritersAloneAndGoWithTheirObject) {
    QString file_path;
    QString folder_path;
    {
        // The paths are copied out of this block, because after it both objects are destroyed and
        // only the strings remain to check with.
        const TemporaryFile file(".html", "<p>a</p>");
        const TemporaryFolder folder;
        file_path = file.path();
        folder_path = folder.path();
        EXPECT_TRUE(file_path.endsWith(".html")) << file_path.toStdString();
        EXPECT_EQ(read_file(file_path), "<p>a</p>");
        // Tighter than the 0640 and 0750 of ordinary files and folders: the group gets nothing
        // here.
        EXPECT_EQ(mode_of(file_path), 0600);
        EXPECT_EQ(mode_of(folder_path), 0700);
        // Leaves something inside the folder, so its removal has to be recursive.
        write_file(make_folder(folder_path + "/in") + "/a", "x");
        EXPECT_NE(TemporaryFolder().path(), folder_path);
    }
    EXPECT_FALSE(file_exists(file_path));
    EXPECT_FALSE(folder_exists(folder_path));
}

TEST(Files, AShopTextIsUtf8OrElseWindows1250) {
    const TempFolder folder;
    // A hex escape in a literal runs on while hex digits follow, so the letter after one must lie
    // outside a to f, as the i in \x8Eilina does. In the third case 8E after a space breaks UTF-8,
    // and the valid pair C4 8C before it is then read as two Windows-1250 letters, ÄŚ.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Žilina \xC4\x8Cierna", "Žilina Čierna"},  // UTF-8
        {"\x8Eilina \xC8ierna", "Žilina Čierna"},   // Windows-1250
        {"\xC4\x8C \x8Eilina", "ÄŚ Žilina"},        // not whole UTF-8: all of it 1250
        {"", ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(read_shop_text(folder.write("t.txt", bytes)), text) << bytes.toHex().data();
    EXPECT_THROW(read_shop_text(folder / "missing.txt"), FileError);
}

TEST(Files, AreTheWritersAndItsGroupsAloneWhateverTheUmask) {
    // Each entry pairs the name that must exist afterwards with the way it is made.
    const std::pair<const char*, std::function<void(const TempFolder&)>> writers[] = {
        {"written", [](const auto& folder) { write_file(folder / "written", "a"); }},
        {"log", [](const auto& folder) { append_to_file(folder / "log", "a"); }},
        {"copy",
         [](const auto& folder) { copy_file(folder.write("source", "a"), folder / "copy"); }},
        {"private", [](const auto& folder) { create_private_file(folder / "private"); }},
        {"ravik.lck", [](const auto& folder) { ByteLocks locks(folder / "ravik.lck"); }},
        {"by_library",
         [](const auto& folder) {
             // A library that writes a file of its own under the temporary name.
             AtomicFile file(folder / "by_library");
             ::unlink(QFile::encodeName(file.temporary_path()));
             ::close(::creat(QFile::encodeName(file.temporary_path()), 0666));
             // The file now under the temporary name is not the one that AtomicFile created, so
             // the commit must set the mode itself rather than rely on how the file was opened.
             file.commit();
         }},
        {"a/b/c", [](const auto& folder) { make_folder(folder / "a/b/c"); }},
    };
    // Creation with 0666 would give 0666 under the first mask and 0600 under the second. Both must
    // end as 0640, so the mode has to be set explicitly. A new folder per mask keeps the second
    // round from finding files already made.
    for (const mode_t mask : {0000, 0077}) {
        const TempFolder folder;
        const mode_t before = ::umask(mask);
        for (const auto& [name, write] : writers)
            write(folder);
        ::umask(before);
        for (const auto& [name, write] : writers) {
            const struct stat status = status_of(folder / name);
            EXPECT_EQ(status.st_mode & 07777, S_ISDIR(status.st_mode) ? 0750 : 0640)
                << name << " under umask " << mask;
            EXPECT_EQ(status.st_uid, ::geteuid()) << name;
        }
        // The folders made on the way to a/b/c get the same mode as the last one.
        EXPECT_EQ(mode_of(folder / "a"), 0750);
    }
}

TEST(Files, OnlyTheNamedExceptionIsReadableByOthers) {
    const TempFolder folder;
    const mode_t before = ::umask(0077);
    // Under umask 0077 a plain creation would end as 0600, so 0644 shows that the access asked for
    // prevails.
    AtomicFile file(folder / "open", AtomicFile::Access::Everybody);
    file.commit();
    ::umask(before);
    EXPECT_EQ(mode_of(folder / "open"), 0644);
}

TEST(Files, AFolderMadeInAFolderThatPassesOnItsGroupPassesItOnToo) {
    const TempFolder folder;
    const QString shared = make_folder(folder / "shared");
    // An owner of -1 leaves the owner as it is and changes the group alone.
    ASSERT_EQ(::chown(QFile::encodeName(shared), -1, other_account), 0) << "not root";
    ::chmod(QFile::encodeName(shared), 02750);
    const mode_t before = ::umask(0);
    make_folder(shared + "/firma/temp");
    write_file(shared + "/firma/temp/a", "a");
    ::umask(before);
    // The setgid bit has to reach the new subfolders as well as the group. Without the bit, files
    // made deeper down would fall back to the writer's own group.
    EXPECT_EQ(mode_of(shared + "/firma/temp"), 02750);
    EXPECT_EQ(status_of(shared + "/firma/temp").st_gid, other_account);
    EXPECT_EQ(status_of(shared + "/firma/temp/a").st_gid, other_account);
}

TEST(Files, AFileOfAnotherAccountThatIsReplacedBecomesTheWriters) {
    const TempFolder folder;
    const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
        {"written.dbf", [](const QString& path) { write_file(path, "ours"); }},
        {"private.csv",
         [](const QString& path) {
             AtomicFile file(path, AtomicFile::Access::OwnerAndGroup);
             file.write("ours");
             file.commit();
         }},
    };
    for (const auto& [name, write] : writers) {
        const QString path = foreign_file(folder, name);
        EXPECT_NO_THROW(write(path)) << name;
        const struct stat status = status_of(path);
        // Replacing puts a new file in place of the old, so owner, group and mode are the
        // writer's. The 0644 that the file had before is not inherited.
        EXPECT_EQ(status.st_uid, ::geteuid()) << name;
        EXPECT_EQ(status.st_gid, ::getegid()) << name;
        EXPECT_EQ(status.st_mode & 0777, 0640) << name;
    }
    // A log cannot change hands, and nothing is added to another account's: the failure says whose.
    const QString log = foreign_file(folder, "log.txt");
    EXPECT_THAT(error_of<FileError>([&] { append_to_file(log, "ours"); }),
                AllOf(Mentions(log), Mentions("iného používateľa (4242)")));
    EXPECT_EQ(read_file(log), "theirs");
    // Unless that account owns the log's folder, as the shop's account owns the company's, where
    // it could read whatever a run as root wrote anyway.
    const QString shop = make_folder(folder / "shop");
    ASSERT_EQ(::chown(QFile::encodeName(shop), other_account, other_account), 0);
    const QString shop_log = foreign_file(folder, "shop/log.txt");
    // Here the folder and the log have the same owner. The text is added in place, so the log
    // stays with that account.
    append_to_file(shop_log, " ours");
    EXPECT_EQ(read_file(shop_log), "theirs ours");
    EXPECT_EQ(status_of(shop_log).st_uid, other_account);

    // Where the file was the writer's, it keeps the writer's group and what it had of the mode.
    const QString own = folder.write("own.ini", "old");
    ::chmod(QFile::encodeName(own), 0664);
    write_file(own, "new");
    // Of 0664 the group's write bit and the others' read bit are dropped, which leaves 0640.
    EXPECT_EQ(mode_of(own), 0640);
    EXPECT_EQ(status_of(own).st_gid, ::getegid());
}

TEST(Files, ALinkThatAnotherAccountPlantedIsNeverWrittenThrough) {
    const TempFolder folder;
    const QString behind = foreign_file(folder, "theirs.txt");
    const QString link = folder / "x.csv";
    QFile::link(behind, link);
    // lchown changes the link itself; chown would follow it to the file behind.
    ASSERT_EQ(::lchown(QFile::encodeName(link), other_account, other_account), 0) << "not root";
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"write", [&] { write_file(link, "ours"); }},
        {"append", [&] { append_to_file(link, "ours"); }},
        {"copy", [&] { copy_file(folder.write("source", "ours"), link); }},
        {"atomic", [&] { AtomicFile file(link, AtomicFile::Access::OwnerAndGroup); }},
    };
    for (const auto& [name, write] : writers) {
        // All four ways of writing must refuse and name the link, not its target. AtomicFile does
        // so in its constructor, before anything is written.
        EXPECT_THAT(error_of<FileError>(write), AllOf(Mentions(link), Mentions("odkaz"))) << name;
        EXPECT_EQ(read_file(behind), "theirs") << name;
        EXPECT_EQ(status_of(behind).st_uid, other_account) << name;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << name;
    }
    // Besides the source that the copy case made itself, nothing new may be left, not even a
    // temporary file.
    EXPECT_THAT(folder.files(), ElementsAre("source", "theirs.txt", "x.csv"));
}

TEST(Files, ALockFileOfTheWritersThatOthersCouldReadNoLongerCan) {
    const TempFolder folder;
    const QString path = folder.write("ravik.lck", "");
    ::chmod(QFile::encodeName(path), 0666);
    // Opening the lock file narrows 0666 to 0640, and locking works on it afterwards.
    ByteLocks locks(path);
    EXPECT_TRUE(locks.try_set(1, ByteLocks::Mode::Exclusive));
    EXPECT_EQ(mode_of(path), 0640);
}

}  // namespace
}  // namespace ravik
