/*
 * Moves files through FtpConnection against a local FtpServer, whose files and received commands
 * the tests then inspect. Listings are parsed from fixed text. Failures come as distinct types for
 * a refused request, a refused login, a broken transfer and an unreachable host, and a download
 * that fails must leave the local file as it was.
 */
#include "support/full_disk.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/testing.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;
using testing::Contains;

TEST(FtpListing, ReadsBothStylesAndKnowsHostileNames) {
    const auto entries = parse_ftp_listing(
        "total 12\r\n"
        "-rw-r--r--   1 1000  1000  5000000000 Dec 31 09:30 a 12 Jan 1 2020 b.txt\r\n"
        "drwxr-xr-x+  2 ftp   4096 Mar  1  2020 sub\r\n"
        "03-10-26  12:05AM                 9000 TEXT.TXT\r\n"
        "03-10-2026  01:05PM       <DIR>          old\r\n",
        QDate(2026, 3, 10));
    QStringList read;
    for (const FtpEntry& entry : entries)
        read << QString("%1|%2|%3|%4")
                    .arg(entry.name)
                    .arg(entry.size)
                    .arg(entry.is_safe_file())
                    .arg(iso_text(entry.written));
    EXPECT_THAT(read,
                ElementsAre("a 12 Jan 1 2020 b.txt|5000000000|1|2025-12-31 09:30:00",
                            "sub|4096|0|2020-03-01 00:00:00", "TEXT.TXT|9000|1|2026-03-10 00:05:00",
                            "old|0|0|2026-03-10 13:05:00"));

    // Refused are empty names, path steps, both slashes, control characters and drive prefixes, as
    // each could lead a local write elsewhere.
    for (const char* name :
         {"", ".", "..", "../x", "/etc/passwd", "..\\x", "a\rb", "a\x1b", ":x", "Z:x"})
        EXPECT_FALSE(FtpEntry{name}.is_safe_file()) << name;
}

struct Ftp : testing::Test {
    FtpServer server;
    FtpAccount account = server.account();
    TempFolder local;
};

TEST_F(Ftp, MovesFilesUnchangedOverOneLoginInBothModes) {
    // Line ends, a zero byte, 0xFF and 0x1A would be changed or cut by a transfer in text mode.
    const QByteArray content = QByteArray("\r\n\n\0\xff\x1a", 6).repeated(5000);
    for (const bool passive : {true, false}) {
        account.passive = passive;
        // Blanks, percent signs, # and ;type=a have a meaning in URLs and must arrive as plain
        // parts of the name.
        const QString folder = passive ? "a b" : "/č%20";
        const QString remote = folder + "/#ž;type=a";
        FtpConnection ftp(account);
        ftp.make_folder(folder);
        ftp.upload(local.write("out", content), remote);
        EXPECT_EQ(server.root.read("./" + remote), content);
        EXPECT_EQ(ftp.list(folder).at(0).name, "#ž;type=a");
        EXPECT_EQ(ftp.download(remote, local / "in"), content.size());
        EXPECT_EQ(local.read("in"), content);
        ftp.remove(remote);
        EXPECT_THROW(ftp.remove(remote), RequestRefused);
        EXPECT_THAT(ftp.list(folder), IsEmpty());
        EXPECT_TRUE(ftp.is_connected());
    }
    // One login for each of the two connections, however many requests they made.
    EXPECT_EQ(server.commands().filter("USER").size(), 2);
    // Proves that the second round really used active mode.
    EXPECT_THAT(server.commands(), Contains(Mentions("EPRT")));
}

TEST_F(Ftp, FailuresAreTypedAndKeepThePasswordOut) {
    FtpConnection ftp(account);
    EXPECT_THROW(ftp.list("missing"), RequestRefused);
    EXPECT_THROW(ftp.download("missing", local / "x"), RequestRefused);
    EXPECT_THAT(error_of<RequestRefused>([&] { ftp.upload(local.write("x", "x"), "full"); }),
                Mentions("552"));
    EXPECT_THROW(ftp.upload(local / "x", "drop"), Interrupted);
    // The line break would start a second command. The name is refused before anything is sent, as
    // the server's list of commands shows.
    EXPECT_THROW(ftp.make_folder("a\r\nDELE full"), RequestRefused);
    EXPECT_THAT(server.commands(), Not(Contains(Mentions("DELE"))));

    account.password = "zle-heslo";
    EXPECT_THAT(error_of<LoginRefused>([&] { FtpConnection{account}; }),
                Not(Mentions("zle-heslo")));
    account.port = closed_port;
    EXPECT_THROW(FtpConnection{account}, Unreachable);

    // Gives no greeting, so only the timeout of one second ends the wait.
    const ScriptedPeer silent;
    EXPECT_THROW(FtpConnection({.host = "127.0.0.1", .port = silent.port(), .timeout = 1s}),
                 Interrupted);
}

TEST_F(Ftp, AFailedDownloadLeavesTheOldFile) {
    // Bounds the wait for the transfer that hangs.
    account.timeout = 2s;
    FtpConnection ftp(account);
    local.write("file", "old");
    for (const char* fault : {"short", "drop", "hang"}) {
        server.root.write(fault, QByteArray(9000, 'x'));
        // The expected size of 9000 lets a transfer that ends early be told from a complete one.
        EXPECT_THROW(ftp.download(fault, local / "file", 9000), Interrupted) << fault;
    }
    server.root.write("sound", QByteArray(9000, 'x'));
    {
        const FullDisk full(5000);
        EXPECT_THROW(ftp.download("sound", local / "file"), FileError);
    }
    // No partial file stays beside the old one.
    EXPECT_THAT(local.files(), ElementsAre("file"));
    EXPECT_EQ(local.read("file"), "old");
}

TEST(FtpProxy, IsToldTheServerInTheLogin) {
    // The proxy expects the user name joined with the real server and port, while the connection
    // itself goes to the proxy's own address.
    const FtpServer proxy("servis@ftp.example.sk:2121");
    FtpConnection ftp({.host = "ftp.example.sk",
                       .port = 2121,
                       .user = "servis",
                       .password = proxy.password,
                       .proxy = proxy.host,
                       .proxy_port = proxy.port()});
    EXPECT_TRUE(ftp.is_connected());
}

}  // namespace
}  // namespace ravik
