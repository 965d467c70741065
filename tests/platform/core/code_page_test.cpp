#include "platform/core/code_page.h"

#include "support/testing.h"

#include <numeric>

namespace ravik {
namespace {

TEST(CodePage, KnowsTheBytesOfEachPage) {
    const std::tuple<CodePage, QString, const char*> cases[] = {
        {CodePage::Windows1250, "Ľščťžô€", "bc9ae89d9ef480"},
        {CodePage::Dos852, "Ľščťžô", "95e79f9ca793"},
        {CodePage::Kamenicky, "ČĽščťžôŕ§»═", "809ca8879f9193aaadafcd"},
        {CodePage::Dos437, "Çé═", "8082cd"},
    };
    QByteArray all(256, Qt::Uninitialized);
    std::iota(all.begin(), all.end(), uchar{0});
    for (const auto& [page, text, hex] : cases) {
        EXPECT_EQ(encode(text, page).bytes.toHex(), hex);
        EXPECT_EQ(decode(QByteArray::fromHex(hex), page), text);
        EXPECT_EQ(encode(decode(all, page), page).bytes, all);
    }
}

TEST(CodePage, TellsWhatItReplaced) {
    const Encoded encoded = encode(u"čaj Ж🙂č?", CodePage::Dos437);
    EXPECT_EQ(encoded.bytes, "caj ??c?");
    EXPECT_EQ(encoded.replaced.count, 4);
    EXPECT_EQ(encoded.replaced.characters, "čЖ🙂");
    EXPECT_TRUE(fits_1250(u"„Ďateľ“ – 5 €\r\n"));
    EXPECT_FALSE(fits_1250(u"señor"));
}

}  // namespace
}  // namespace ravik
