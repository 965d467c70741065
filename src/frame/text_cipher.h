#pragma once

// Texts enciphered under a key, as settings files and registers keep them.

#include <QString>

namespace ravik {

/// Enciphers under the installation's cipher key (`e_sifra`), which must not be empty. The empty
/// text stays empty.
QString q_encrypt(const QString& text, const QString& key);
/// Throws `WrongKey`.
QString q_decrypt(const QString& enciphered, const QString& key);

}  // namespace ravik
