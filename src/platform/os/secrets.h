#pragma once

#include "platform/core/error.h"

#include <array>
#include <optional>

namespace ravik {

/// A salted Argon2id hash, slow on purpose: ASCII, at most `password_hash_width` characters.
QString hash_password(const QString& password);
inline constexpr int password_hash_width = 128;
/// False also for a `hash` that is none.
bool verify_password(const QString& hash, const QString& password);
bool is_password_hash(QStringView text);

/// A secret was sealed under another key, or has been altered.
class WrongKey : public Error {
public:
    using Error::Error;
};

/// The key of an installation, for passwords that the program must be able to read back.
class SecretKey {
public:
    /// Throws `FileError` when the file is missing or forbidden, and `Damaged`.
    static SecretKey open(const QString& path);
    /// Generates a missing file, readable only by its owner and group. Never replaces one.
    static SecretKey open_or_create(const QString& path);

    /// ASCII, and different each time. The empty text stays empty.
    QString seal(const QString& secret) const;
    /// A text that is not sealed comes back as it is. Throws `WrongKey`.
    QString unseal(const QString& stored) const;

    using Bytes = std::array<unsigned char, 32>;

private:
    SecretKey() = default;

    Bytes bytes_{};
};

bool is_sealed(QStringView text);

/// ASCII, and different each time.
QString encipher(const QString& text, const QString& pass_phrase);
/// Nothing for a wrong pass phrase, or a text that `encipher` did not make.
std::optional<QString> decipher(const QString& enciphered, const QString& pass_phrase);

/// `length` characters of `alphabet` that nobody can predict.
QString random_code(int length, QStringView alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
/// From 0 to `limit` - 1, as unpredictable.
quint32 random_below(quint32 limit);

}  // namespace ravik
