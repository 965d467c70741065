// The programs as a shop installs them: into a prefix of its own, and started from there.

#include "support/files.h"
#include "support/processes.h"

#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>

namespace ravik {
namespace {

TEST(Installed, TheProgramsTheirStartNamesAndTheDesktopEntryRunFromTheirPrefix) {
    const TempFolder prefix;
    const QString build = QFileInfo(program_path("ravik")).dir().filePath("..");
    const Outcome installed = run("cmake", {"--install", build, "--prefix", prefix.path()});
    ASSERT_EQ(installed.status, 0) << installed.err;

    const Outcome help = run(prefix / "bin/ravik", {"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_THAT(help.out.toStdString(), testing::HasSubstr("ravik"));
    for (const char* program : {"servis", "riziver"})
        EXPECT_TRUE(QFileInfo(prefix / QString("bin/") + program).isExecutable()) << program;
    for (const char* name : {"viruvav", "duzovudi", "eauteshop", "rizuded"}) {
        const QFileInfo link(prefix / QString("bin/") + name);
        EXPECT_EQ(link.symLinkTarget(), QFileInfo(prefix / "bin/riziver").canonicalFilePath())
            << name;
    }
    const QString entry = prefix.read("share/applications/ravik-servis.desktop");
    // One program folder, whatever folder the desktop starts its programs in.
    EXPECT_THAT(entry.toStdString(),
                testing::AllOf(testing::HasSubstr("\nExec=servis -C ~/ravik\n"),
                               testing::HasSubstr("Icon=ravik-servis")));
    EXPECT_TRUE(QFileInfo::exists(prefix / "share/icons/hicolor/scalable/apps/ravik-servis.svg"));
}

}  // namespace
}  // namespace ravik
