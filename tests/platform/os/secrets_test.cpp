/*
 * Checks password hashing, sealing under a key file, enciphering under a pass phrase, and random
 * codes. Hashing and sealing give a different text on every call, so the tests compare by
 * verifying or unsealing and never against a fixed result.
 */
#include "platform/os/secrets.h"

#include "support/files.h"
#include "support/testing.h"

namespace ravik {
namespace {

TEST(Secrets, APasswordHashIsSaltedAndTakesOnlyItsPassword) {
    const QString hash = hash_password("žaba");
    EXPECT_NE(hash, hash_password("žaba"));
    EXPECT_TRUE(verify_password(hash, "žaba"));
    EXPECT_FALSE(verify_password(hash, "Žaba"));
    EXPECT_FALSE(verify_password(hash, hash));
    // A text that is not a hash is answered with false, even when it equals the password.
    EXPECT_FALSE(verify_password("žaba", "žaba"));
    EXPECT_FALSE(verify_password("", ""));
}

TEST(Secrets, ASealedTextOpensOnlyUnderItsKey) {
    const TempFolder folder;
    // This first call creates the key file. The later call on the same path must load the same
    // key, or the text would not open.
    const QString sealed = SecretKey::open_or_create(folder / "key").seal("heslo ľ");
    EXPECT_FALSE(QFile::permissions(folder / "key") & (QFile::ReadOther | QFile::WriteOther));
    EXPECT_TRUE(is_sealed(sealed));

    const SecretKey key = SecretKey::open_or_create(folder / "key");
    EXPECT_EQ(key.unseal(sealed), "heslo ľ");
    EXPECT_NE(key.seal("heslo ľ"), sealed);
    // A text without the seal passes through unchanged, so a value entered by hand keeps working.
    EXPECT_EQ(key.unseal("typed by hand"), "typed by hand");
    // A shortened text is reported just like one sealed under another key.
    EXPECT_THROW(key.unseal(sealed.chopped(6)), WrongKey);
    EXPECT_THROW(SecretKey::open_or_create(folder / "other").unseal(sealed), WrongKey);

    EXPECT_THROW(SecretKey::open(folder / "missing"), FileError);
    EXPECT_THROW(SecretKey::open_or_create(folder.write("cut", "00ff")), Damaged);
}

TEST(Secrets, AnEncipheredTextNeedsItsPassPhrase) {
    EXPECT_EQ(decipher(encipher("správa", "kľúč"), "kľúč"), "správa");
    // An empty text is a valid result, distinct from the nullopt of a wrong phrase.
    EXPECT_EQ(decipher(encipher("", ""), ""), "");
    EXPECT_EQ(decipher(encipher("správa", "kľúč"), "kluc"), std::nullopt);
    EXPECT_EQ(decipher("správa", "kľúč"), std::nullopt);
}

TEST(Secrets, RandomCodesUseTheWholeAlphabetAndNothingElse) {
    const QString code = random_code(300, u"AB7");
    EXPECT_EQ(code.size(), 300);
    // With 300 draws from three letters, the chance that one is missing is far below one in 10 to
    // the 50th, so the check does not fail by luck.
    EXPECT_EQ(QSet(code.begin(), code.end()), (QSet<QChar>{u'A', u'B', u'7'}));
}

}  // namespace
}  // namespace ravik
