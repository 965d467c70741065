/*
 * Runs http_get against scripted replies to check redirections, cut bodies and timeouts.
 */
#include "platform/net/http.h"
#include "support/net/scripted_peer.h"
#include "support/testing.h"

namespace ravik {
namespace {

QByteArray redirection(const QByteArray& target) {
    return "HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: " + target + "\r\n\r\n";
}

TEST(Http, FollowsRedirectionsOnlyToTheWebAndTakesNoCutAnswer) {
    // The replies are used up in order: the first call takes two, the redirection and the 404, and
    // the next two calls take one each.
    const ScriptedPeer peer({redirection("/b"), http_reply(404, "nie"),
                             redirection("file:///etc/passwd"),
                             http_reply(200, "whole body").chopped(3)});
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(peer.port()) + "/a?heslo=x";

    const HttpResponse response = http_get(url);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "nie");
    EXPECT_THROW(http_get(url), NetError);
    EXPECT_THROW(http_get(url), Interrupted);
    // No reply is left, so the timeout ends this call. The query with its password must stay out
    // of the message.
    EXPECT_THAT(error_of<Interrupted>([&] { http_get(url, std::chrono::seconds{1}); }),
                Not(Mentions("heslo")));
}

}  // namespace
}  // namespace ravik
