#include "platform/os/files.h"

#include "support/files.h"
#include "support/full_disk.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

TEST(Files, AreFoundInAnyCaseAndWithEitherSlash) {
    const TempFolder folder;
    const QString real = folder.write("Firma/ÚČTY.Ini", "a");
    EXPECT_EQ(find_path(folder.path(), "FIRMA\\účty.ini"), real);
    EXPECT_EQ(find_path(folder / "firma/iné"), std::nullopt);
    EXPECT_EQ(resolve_path(folder / "firma\\\\Temp\\X.txt"), folder / "Firma/Temp/X.txt");
    EXPECT_EQ(make_folder(folder / "FIRMA\\Temp\\"), folder / "Firma/Temp");

    write_file(folder / "firma/účty.INI", "b");
    EXPECT_THAT(folder.files(), ElementsAre("Firma/ÚČTY.Ini"));
    folder.write("Firma/účty.ini", "exact");
    EXPECT_EQ(read_file(folder / "firma/účty.ini"), "exact");
    EXPECT_EQ(read_file(real), "b");
}

TEST(Files, AreListedByMask) {
    const TempFolder folder;
    for (const char* name : {"b.CAB", "A.cab", "a.cabx", "[x]", "sub.cab/c.cab"})
        folder.write(name, "");
    EXPECT_THAT(list_files(folder.path(), "?.cab"),
                ElementsAre(folder / "A.cab", folder / "b.CAB"));
    EXPECT_THAT(list_files(folder.path(), "[x]"), ElementsAre(folder / "[x]"));
    EXPECT_EQ(list_files(folder.path(), "*.*").size(), 4);
    EXPECT_THAT(list_folders(folder.path()), ElementsAre(folder / "sub.cab"));
    EXPECT_THAT(list_files(folder / "missing"), IsEmpty());
    EXPECT_THAT(list_files(""), IsEmpty()) << "An empty setting must not mean the current folder.";
}

TEST(Files, NamesFromOutsideStayInside) {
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
    QFile::link("/", folder / "link");
    EXPECT_EQ(path_inside(folder / "new", "a\\b"), folder / "new/a/b");
    EXPECT_THROW(path_inside(folder.path(), "LINK/new/x"), FileError);
}

TEST(Files, AFailedOrKilledWriteKeepsTheOldContent) {
    const TempFolder folder;
    const QString path = folder.write("a", "old");
    const QByteArray large(1'000'000, 'x');
    {
        const FullDisk full(1000);
        EXPECT_THAT(error_of<FileError>([&] { write_file(path, large); }), Mentions(path));
    }
    EXPECT_THAT(list_files(folder.path()), ElementsAre(path));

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
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto permissions = QFile::permissions(path);
    QFile::link(path, folder / "link");
    const QByteArray large = QByteArray("0123456").repeated(100'000);

    copy_file(folder.write("new", large), folder / "link");
    EXPECT_TRUE(read_file(path) == large);
    EXPECT_EQ(QFile::permissions(path), permissions);

    AtomicFile late(path);
    EXPECT_FALSE(late.commit_if_absent());
    EXPECT_TRUE(read_file(path) == large);
}

TEST(Files, AreAppendedMovedAndRemoved) {
    const TempFolder folder;
    append_to_file(folder / "log", "one ");
    append_to_file(folder / "LOG", "two");
    move_file(folder / "Log", folder.write("old/log", "replaced"));
    EXPECT_EQ(folder.read("old/log"), "one two");
    EXPECT_FALSE(remove_file(folder / "log"));

    EXPECT_THROW(read_file(folder / "old"), FileError);
    EXPECT_THROW(write_file(folder / "old", ""), FileError);
    EXPECT_THROW(write_file(folder / "missing/a", ""), FileError);
    EXPECT_THROW(make_folder(folder / "old/log"), FileError);

    QFile::link(folder / "old", make_folder(folder / "temp") + "/link");
    EXPECT_TRUE(remove_folder(folder / "TEMP"));
    EXPECT_FALSE(remove_folder(""));
    EXPECT_THAT(folder.files(), ElementsAre("old/log"));
}

TEST(Files, AShopTextIsUtf8OrElseWindows1250) {
    const TempFolder folder;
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

}  // namespace
}  // namespace ravik
