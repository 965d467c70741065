/*
 * Tests folder and single-file transfers of `Ftp_internet` against a local FTP server. Each test
 * sets the object's public properties, calls a transfer and compares the files on both sides, the
 * dialogs shown and the commands the server saw. Sources are removed only after a transfer that
 * was confirmed as whole, and the tests check this by what remains. Some files are named for the
 * failure expected with them, such as `full`, `drop` and `short`.
 */
#include "autkom/channels/ftp_internet.h"
#include "support/net/servers.h"
#include "support/scripted.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::Contains;

struct FtpInternet : testing::Test {
    FtpInternet() {
        ftp.lcserver = server.host;
        ftp.nftpport = server.port();
        ftp.lcusername = server.user;
        // The login works only if the trailing spaces are trimmed from the password.
        ftp.lcpassword = server.password + QString("  ");
        ftp.lctargetdir = local.path();
    }

    FtpServer server;
    TempFolder local;
    Settings settings;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    Ftp_internet ftp{settings, dialogs, progress};
    // 9000 bytes are two blocks of 4096 and a rest of 808, so progress is seen at 0, 4096, 8192
    // and 9000.
    const QByteArray content = QByteArray(9000, 'x');
};

TEST_F(FtpInternet, SendsAFolderUnderLowerCaseNames) {
    server.root.write("ftp/old", "");
    local.write("Zakazky.TXT", content);
    local.write(".hidden", "");
    local.write("sub/inner", "");
    ftp.lcadresar = " ftp/ ";
    ftp.lcpodadresar = "x/";
    EXPECT_TRUE(ftp.senddir(local.path()));
    // Spaces and doubled slashes vanish from the path. The hidden file and the subfolder are not
    // sent.
    EXPECT_THAT(server.root.files(), ElementsAre("ftp/old", "ftp/x/zakazky.txt"));
    EXPECT_FALSE(QFile::exists(local / "Zakazky.TXT"));
    QList<qint64> steps;
    for (const auto& state : progress.states) {
        if (state.total == 9000)
            steps << state.position;
    }
    EXPECT_THAT(steps, ElementsAre(0, 4096, 8192, 9000));

    // The sent file was deleted locally, and the hidden and nested ones do not count, so there is
    // nothing to send and the answer is false.
    EXPECT_FALSE(ftp.senddir(local.path())) << "no files are left";
    EXPECT_THAT(dialogs.take(), IsEmpty());

    local.write("A", "");
    ftp.lcadresar = ftp.lcpodadresar = "";
    ftp.ldelsource = ftp.lpermanent = false;
    ftp.lcnopassive = "127.";
    EXPECT_TRUE(ftp.senddir(local.path()));
    EXPECT_THAT(server.commands(), Contains("STOR /a"));
    EXPECT_THAT(server.commands(), Contains(Mentions("EPRT")));
    EXPECT_TRUE(QFile::exists(local / "A"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Nezabudnite sa odpojiť")));
}

TEST_F(FtpInternet, ARenameTakesTheNameOfAnotherFileOnlyForOneThatIsThere) {
    server.root.write("ftp/zaloha.cab", "stará");
    server.root.write("ftp/zaloha.cab.tmp", "nová");
    ASSERT_TRUE(ftp.ftpconect());
    // With no source to rename, the existing target must survive; deleting it first would lose the
    // backup.
    EXPECT_FALSE(ftp.ftprenamefile("ftp/chyba.cab.tmp", "ftp/zaloha.cab"));
    EXPECT_THAT(server.root.files(), ElementsAre("ftp/zaloha.cab", "ftp/zaloha.cab.tmp"));
    EXPECT_TRUE(ftp.ftprenamefile("ftp/zaloha.cab.tmp", "ftp/zaloha.cab"));
    EXPECT_THAT(server.root.files(), ElementsAre("ftp/zaloha.cab"));
    EXPECT_EQ(server.root.read("ftp/zaloha.cab"), "nová");
}

TEST_F(FtpInternet, AnUploadThatIsNotConfirmedKeepsItsFileAndStopsTheRest) {
    for (const char* name : {"a", "full", "z"})
        local.write(name, content);
    EXPECT_FALSE(ftp.senddir(local.path()));
    // Files go in order of name: `a` was sent and removed, `full` failed and stays, and `z` was
    // not tried.
    EXPECT_THAT(local.files(), ElementsAre("full", "z"));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Chyba pri zápise súboru na ftp/full")));

    local.write("drop", content);
    EXPECT_FALSE(ftp.senddir(local.path()));
    // `drop` now comes first and breaks the connection, so `full` gets no message this time.
    EXPECT_THAT(local.files(), ElementsAre("drop", "full", "z"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre(Mentions("ftp/drop"), Mentions("zo serveru bol prerušený")));

    ASSERT_TRUE(ftp.ftpconect());
    ftp.lcsource = local / "missing";
    EXPECT_FALSE(ftp.ftpsendfile());
    EXPECT_THAT(ftp.cErrorMsg, Mentions("Source file doesn't exist"));
}

TEST_F(FtpInternet, AFolderDownloadTakesOnlyWholeFilesWithSafeNames) {
    for (const char* name : {"a", "drop", "grow", "short", "..\\up", "sub/inner", "z"})
        server.root.write(QString("ftp/") + name, content);
    server.root.write("ftp/empty", "");
    ftp.ldelsourceftp = true;
    // False because some files failed, yet the others still came: `z` arrives although `drop` came
    // before it.
    EXPECT_FALSE(ftp.ftpgetdir());
    EXPECT_THAT(local.files(), ElementsAre("a", "empty", "z"));
    EXPECT_EQ(local.read("z"), content);
    // Only files that were taken whole are deleted from the server, and an empty file counts as
    // whole.
    EXPECT_THAT(server.root.files(),
                ElementsAre("ftp/..\\up", "ftp/drop", "ftp/grow", "ftp/short", "ftp/sub/inner"));

    ftp.lcpodadresar = "sub";
    ftp.lctargetdir = local / "missing";
    // A missing local folder fails without costing the remote file, which the next call still
    // fetches.
    EXPECT_FALSE(ftp.ftpgetdir());
    ftp.lctargetdir = local.path();
    EXPECT_TRUE(ftp.ftpgetdir());
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(FtpInternet, DownloadsOneFileByName) {
    server.root.write("ftp/text.txt", "abc");
    server.root.write("ftp/short", content);
    ASSERT_TRUE(ftp.ftpconect());
    ftp.lctarget = local / "got";

    ftp.lcsource = "text";
    // True alone does not mean that a file came: for a name not on the server `ftp_ok` stays
    // false, so both have to be checked.
    EXPECT_TRUE(ftp.ftpgetfile() && !ftp.ftp_ok);
    ftp.lcsource = "short";
    EXPECT_FALSE(ftp.ftpgetfile());
    EXPECT_THAT(local.files(), IsEmpty());

    ftp.lcsource = " TEXT.TXT ";
    EXPECT_TRUE(ftp.ftpgetfilesize());
    EXPECT_EQ(ftp.ftpvelkost, 3);
    EXPECT_TRUE(ftp.ftpgetfile() && ftp.ftp_ok && ftp.ftpclose());
    EXPECT_EQ(local.read("got"), "abc");
    EXPECT_EQ(server.root.files().size(), 2);
}

TEST_F(FtpInternet, SaysWhyNothingCameUnlessStartedAsRizuded) {
    Ftp_internet quiet(settings, dialogs, progress, "RIZUDED");
    const auto messages = [&] {
        static_cast<FtpProperties&>(quiet) = ftp;
        // The second call runs only if the first returns false, so both are made when both fail.
        // One message from two failures means that the quiet object showed none.
        EXPECT_FALSE(ftp.ftpgetdir() || quiet.ftpgetdir());
        return dialogs.take();
    };
    EXPECT_THAT(messages(), ElementsAre(Mentions("Chyba pri čítaní adresára")));
    QDir(server.root.path()).mkdir("ftp");
    EXPECT_THAT(messages(), ElementsAre(Mentions("Zdrojový adresár je prázdny")));
    ftp.lcpassword = "zle";
    EXPECT_THAT(messages(), ElementsAre("Na FTP server 127.0.0.1 sa nepodarilo pripojiť..."));
    EXPECT_THAT(ftp.cErrorMsg, Mentions("odmietol prihlásenie"));
}

}  // namespace
}  // namespace ravik
