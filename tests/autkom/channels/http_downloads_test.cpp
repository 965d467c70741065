/*
 * Tests the HTTP side of `Ftp_internet`: how an address is built, when a download may replace its
 * target and where the file goes if no target is set. Scripted replies play the faulty servers,
 * and a small Python server plays a real one. Throughout, a failed download leaves earlier content
 * as it was and no partial file beside it.
 */
#include "autkom/channels/ftp_internet.h"
#include "platform/os/files.h"
#include "schema/channels.h"
#include "support/net/scripted_peer.h"
#include "support/processes.h"
#include "support/scripted.h"
#include "support/testing.h"

#include <QProcess>

namespace ravik {
namespace {

struct HttpDownload : testing::Test {
    // `file.zip` is the target of the shared object; the tests that need no target make an object
    // of their own.
    HttpDownload() { ftp.lctarget = folder / "file.zip"; }

    TempFolder folder;
    Settings settings;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    Ftp_internet ftp{settings, dialogs, progress};
};

TEST_F(HttpDownload, BuildsTheAddressFromTheSiteUnlessItIsGivenWhole) {
    settings.set(e_httpsrv, " h ");
    Ftp_internet site{settings, dialogs, progress};
    site.httppath = "/dl";
    // The site is trimmed and joined with `httppath`; an address that already has its scheme
    // ignores both.
    EXPECT_EQ(site.http_address("file.zip"), "http://h/dl/file.zip");
    EXPECT_EQ(site.http_address("http://other:8080/x.zip"), "http://other:8080/x.zip");
}

TEST_F(HttpDownload, ReplacesTheTargetOnlyByAWholeAnswerWithA2xxStatus) {
    folder.write("file.zip", "old");
    const QByteArray whole = "PK\x03\x04 new";
    // The reply cut short promises 100 bytes and delivers the 6 of "PK cut", so a 200 status alone
    // is not enough to replace the target.
    const struct {
        QByteArray reply;
        bool replaced;
    } cases[] = {
        {http_reply(404, "not here"), false},
        {http_reply(500, "error page"), false},
        // The length is on its own line and promises more than comes before the hang-up.
        {"HTTP/1.0 200 OK\r\nServer: x\r\nContent-Type: application/zip\r\nDate: today\r\n"
         "X-A: 1\r\nX-B: 2\r\nX-C: 3\r\nContent-Length: 100\r\n\r\nPK cut",
         false},
        {"garbage", false},
        {http_reply(200, whole), true},
    };
    for (const auto& c : cases) {
        const ScriptedPeer peer({c.reply});
        const QString address = QString("http://127.0.0.1:%1/dl/file.zip").arg(peer.port());
        EXPECT_EQ(ftp.http_getfile(address), c.replaced) << c.reply.constData();
        // The result, the target's content and the error text must agree: either true, new content
        // and no error, or false, the old content and a reason.
        EXPECT_EQ(folder.read("file.zip"), c.replaced ? whole : "old") << c.reply.constData();
        EXPECT_EQ(ftp.cErrorMsg.isEmpty(), c.replaced) << ftp.cErrorMsg;
        // The address's own port, and the path as it was given.
        ASSERT_EQ(peer.requests().size(), 1);
        EXPECT_TRUE(peer.requests()[0].startsWith("GET /dl/file.zip HTTP/"))
            << peer.requests()[0].constData();
    }
    EXPECT_THAT(folder.files(), ElementsAre("file.zip")) << "no partial file is left";
}

TEST_F(HttpDownload, EachWayFetchesFromARealServerIntoTheFtpFolderWhenNoTargetIsSet) {
    TempFolder site;
    site.write("dl/cennik.txt", "ceny\r\n");
    QProcess server;
    server.setWorkingDirectory(site.path());
    // Port 0 lets the system pick a free port, which the script prints. Without the flush the
    // number would stay in Python's buffer, as its output is a pipe, and the wait below would time
    // out.
    server.start("python3",
                 {"-c", "import http.server as h, sys\n"
                        "s = h.HTTPServer(('127.0.0.1', 0), h.SimpleHTTPRequestHandler)\n"
                        "print(s.server_port, flush=True)\n"
                        "s.serve_forever()"});
    ASSERT_TRUE(server.waitForReadyRead(10000)) << "python3 must be there";
    const int port = server.readLine().trimmed().toInt();
    // The server never ends by itself, so the guard stops it on every way out of the test, a
    // failed assertion included.
    const auto stop = qScopeGuard([&] {
        server.kill();
        server.waitForFinished();
    });

    settings.set(e_httpsrv, QString("127.0.0.1:%1").arg(port));
    Ftp_internet site_ftp{settings, dialogs, progress};
    site_ftp.httppath = "/dl";
    site_ftp.lcadresar = folder / "in";
    // The download folder is made beforehand, since the file is to land in it under its own name.
    QDir().mkpath(folder / "in");
    EXPECT_TRUE(site_ftp.http_getfile("cennik.txt")) << site_ftp.cErrorMsg;
    EXPECT_TRUE(site_ftp.chttp_getfile("cennik.txt")) << site_ftp.cErrorMsg;
    EXPECT_TRUE(site_ftp.msxml_getfile("cennik.txt")) << site_ftp.cErrorMsg;
    // This way of fetching also keeps the answer's text in `respxml`, besides writing the file.
    EXPECT_EQ(site_ftp.respxml, "ceny\r\n");
    EXPECT_EQ(folder.read("in/cennik.txt"), "ceny\r\n");
    // Four letters and the line end make 6 bytes.
    EXPECT_EQ(site_ftp.ftpvelkost, 6);

    EXPECT_FALSE(site_ftp.http_getfile("chyba.txt"));
    // Joined to `in`, this name would lead to `von.txt` one folder up, which is where the next
    // line looks.
    EXPECT_FALSE(site_ftp.http_getfile("../von.txt")) << "a name stays in its folder";
    EXPECT_FALSE(file_exists(folder / "von.txt"));
    site_ftp.lctarget = folder / "x.txt";
    // Nothing listens on this port, so the connection itself fails.
    EXPECT_FALSE(site_ftp.http_getfile(QString("http://127.0.0.1:%1/").arg(closed_port)));
}

}  // namespace
}  // namespace ravik
