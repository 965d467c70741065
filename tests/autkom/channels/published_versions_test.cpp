/*
 * Tests `fetch_published_versions`, which downloads the list of versions by FTP with the server
 * and login taken from the settings. A fetch counts only if the whole file arrived; after a short
 * one no local file may exist. The tests also check that the list stays on the server and that the
 * session is closed with QUIT.
 */
#include "autkom/channels/published_versions.h"
#include "platform/os/files.h"
#include "schema/versions.h"
#include "support/net/servers.h"
#include "support/scripted.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::Contains;
using testing::Not;

struct PublishedVersions : testing::Test {
    PublishedVersions() {
        settings.set(e_verftp, server.host);
        settings.set(e_verport, server.port());
        settings.set(e_verusr, server.user);
        settings.set(e_verpas, server.password);
        // The remote folder is not passed to the fetch, only the file name, so the files have to
        // lie exactly here.
        server.root.write("www/ver38/text.txt", list);
        server.root.write("www/ver38/short.txt", QByteArray(9000, 'x'));
    }
    bool fetch(const QString& remote = "text.txt") {
        return fetch_published_versions(settings, dialogs, progress, local.path() + "/text.txt",
                                        remote);
    }

    FtpServer server;
    TempFolder local;
    Settings settings;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    const QByteArray list = "servis_1.cab;01.12.2026;3.7.12;123456\r\n";
};

TEST_F(PublishedVersions, FetchesTheListAndLeavesItOnTheServer) {
    ASSERT_TRUE(fetch());
    EXPECT_EQ(read_file(local.path() + "/text.txt"), list);
    // A download that removed its source would take the list away from everyone who asks later.
    EXPECT_TRUE(file_exists(server.root.path() + "/www/ver38/text.txt"));
    EXPECT_THAT(server.commands(), Contains("QUIT"));
}

TEST_F(PublishedVersions, AShortDownloadOrARefusedLoginIsNoList) {
    EXPECT_FALSE(fetch("short.txt"));
    // The target is the same `text.txt` as for a good fetch, so a leftover part would be taken for
    // the list.
    EXPECT_FALSE(file_exists(local.path() + "/text.txt"));
    EXPECT_THAT(server.commands(), Contains("QUIT")) << "closed after the failure";

    settings.set(e_verpas, "zle");
    EXPECT_FALSE(fetch());
    // These texts include any from the short download, which logged in with the real password.
    for (const QString& text : dialogs.take())
        EXPECT_THAT(text, Not(Mentions(server.password)));
}

}  // namespace
}  // namespace ravik
