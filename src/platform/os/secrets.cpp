/*
 * Protects secrets with libsodium in three forms: password hashes that can only be checked, texts
 * sealed under a key kept in a file, and texts enciphered under a pass phrase. The last two share
 * one box: a random nonce, then the authentication tag and the ciphertext. The pass-phrase form
 * puts a salt in front, from which the key is derived again when the text is opened. Libsodium
 * must be started before use, so the paths that lead to it go through `start_sodium`, which may be
 * called repeatedly.
 */
#include "platform/os/secrets.h"

#include "platform/os/files.h"

#include <sodium.h>

namespace ravik {
namespace {

using Key = SecretKey::Bytes;
// The header states these sizes as plain numbers. The build stops if they ever differ from the
// library's, which reads and writes that many bytes without being told the length.
static_assert(sizeof(Key) == crypto_secretbox_KEYBYTES);
static_assert(password_hash_width == crypto_pwhash_STRBYTES);

// This mark alone tells a sealed text from a plain one. If it changed, `unseal` would return texts
// stored earlier as they are, still enciphered.
constexpr QStringView sealed_mark = u"sealed:1:";
constexpr qsizetype nonce_size = crypto_secretbox_NONCEBYTES;
// The nonce takes 24 bytes and the tag 16, so a text of 5 bytes makes a box of 45.
constexpr qsizetype box_overhead = nonce_size + crypto_secretbox_MACBYTES;
constexpr qsizetype salt_size = crypto_pwhash_SALTBYTES;

void start_sodium() {
    // Only a negative result is a failure; a library already started answers 1.
    if (sodium_init() < 0)
        throw Error("Šifrovanie sa nedá spustiť.");
}

const uchar* raw(QByteArrayView bytes) {
    return reinterpret_cast<const uchar*>(bytes.data());
}

uchar* writable(QByteArray& bytes) {
    return reinterpret_cast<uchar*>(bytes.data());
}

QByteArray random_bytes(qsizetype count) {
    start_sodium();
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

/// A random nonce, then the text enciphered and authenticated.
QByteArray close_box(const QString& text, const Key& key) {
    const QByteArray plain = text.toUtf8();
    // A nonce must not be used twice with the same key, so each box draws its own. The call also
    // starts libsodium for the enciphering below.
    QByteArray box = random_bytes(nonce_size);
    // Growing the array keeps the nonce in front and makes room for the tag and the ciphertext
    // behind it.
    box.resize(box_overhead + plain.size());
    crypto_secretbox_easy(writable(box) + nonce_size, raw(plain), plain.size(), raw(box),
                          key.data());
    return box;
}

std::optional<QString> open_box(const QByteArray& box, const Key& key) {
    start_sodium();
    // Without this check a short input would give `plain` a negative size. A box of exactly 40
    // bytes is an empty text.
    if (box.size() < box_overhead)
        return std::nullopt;
    QByteArray plain(box.size() - box_overhead, Qt::Uninitialized);
    // The tag is checked here, so a wrong key and an altered box both end as nothing and cannot be
    // told apart.
    if (crypto_secretbox_open_easy(writable(plain), raw(box) + nonce_size, box.size() - nonce_size,
                                   raw(box), key.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain.data(), plain.size());
}

/// The cost is part of the stored form. It is lower than a login's, as texts come in numbers.
Key key_of(const QString& pass_phrase, QByteArrayView salt) {
    constexpr int passes = 3;
    constexpr size_t memory = 8 << 20;
    start_sodium();
    const QByteArray phrase = pass_phrase.toUtf8();
    Key key;
    if (crypto_pwhash(key.data(), key.size(), phrase.data(), phrase.size(), raw(salt), passes,
                      memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Na šifrovanie nie je dosť pamäte.");
    return key;
}

}  // namespace

QString hash_password(const QString& password) {
    start_sodium();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The resulting text carries its own salt and costs. Checking needs no other settings, and
    // hashes made with other costs can still be verified.
    if (crypto_pwhash_str(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error("Na uloženie hesla nie je dosť pamäte.");
    return hash;
}

bool verify_password(const QString& hash, const QString& password) {
    start_sodium();
    // Blanks after the hash do no harm, as they are trimmed. The zeros fill the full width of the
    // buffer that `crypto_pwhash_str_verify` is declared to take.
    const QByteArray stored = hash.trimmed().toLatin1().leftJustified(password_hash_width, '\0');
    const QByteArray plain = password.toUtf8();
    return is_password_hash(hash) &&
           crypto_pwhash_str_verify(stored.data(), plain.data(), plain.size()) == 0;
}

bool is_password_hash(QStringView text) {
    return text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

SecretKey SecretKey::open(const QString& path) {
    // `fromHex` skips what is no hex digit, so the line break that `open_or_create` writes is
    // harmless. 64 digits give the 32 bytes; any other count is refused below.
    const QByteArray bytes = QByteArray::fromHex(read_file(path));
    SecretKey key;
    if (bytes.size() != std::ssize(key.bytes_))
        throw Damaged(QString("Súbor s kľúčom %1 je poškodený.").arg(path));
    std::ranges::copy(bytes, key.bytes_.begin());
    return key;
}

SecretKey SecretKey::open_or_create(const QString& path) {
    if (!find_path(path)) {
        AtomicFile file(path, AtomicFile::Access::OwnerAndGroup);
        file.write(random_bytes(sizeof(Key)).toHex() + '\n');
        file.commit_if_absent();  // Of two first starts one wins, and both take its key.
    }
    return open(path);
}

QString SecretKey::seal(const QString& secret) const {
    // `unseal` returns an empty text unchanged, so the round trip holds without a box.
    if (secret.isEmpty())
        return {};
    return sealed_mark.toString() + close_box(secret, bytes_).toBase64();
}

QString SecretKey::unseal(const QString& stored) const {
    if (!is_sealed(stored))
        return stored;
    // The decoding passes over characters foreign to Base64; damage to the bytes themselves is
    // caught by the tag in `open_box`.
    const QByteArray box = QByteArray::fromBase64(stored.sliced(sealed_mark.size()).toLatin1());
    if (const auto secret = open_box(box, bytes_))
        return *secret;
    throw WrongKey("Uložené heslo sa nedá prečítať kľúčom tejto inštalácie; zadajte ho znova.");
}

bool is_sealed(QStringView text) {
    return text.startsWith(sealed_mark);
}

QString encipher(const QString& text, const QString& pass_phrase) {
    // A new salt gives a new key each time, even for the same phrase. A text of 10 bytes becomes
    // 16 + 40 + 10 = 66 bytes, or 88 characters of Base64.
    const QByteArray salt = random_bytes(salt_size);
    return (salt + close_box(text, key_of(pass_phrase, salt))).toBase64();
}

std::optional<QString> decipher(const QString& enciphered, const QString& pass_phrase) {
    const QByteArray bytes = QByteArray::fromBase64(enciphered.toLatin1());
    // This must come before the cuts below, which need that many bytes, and it spares the slow key
    // derivation for a text that is too short.
    if (bytes.size() < salt_size + box_overhead)
        return std::nullopt;
    return open_box(bytes.sliced(salt_size), key_of(pass_phrase, bytes.first(salt_size)));
}

QString random_code(int length, QStringView alphabet) {
    if (alphabet.isEmpty())
        throw BadValue("Náhodný kód nemá z čoho vzniknúť.");
    QString code;
    // A length of zero or less gives an empty code.
    while (code.size() < length)
        code += alphabet[random_below(static_cast<quint32>(alphabet.size()))];
    return code;
}

quint32 random_below(quint32 limit) {
    start_sodium();
    // Taking a remainder instead would favour the lower numbers whenever `limit` is not a power of
    // two. A limit of 0 or 1 gives 0.
    return randombytes_uniform(limit);
}

}  // namespace ravik
