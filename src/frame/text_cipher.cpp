#include "frame/text_cipher.h"

#include "platform/os/secrets.h"

namespace ravik {

QString q_encrypt(const QString& text, const QString& key) {
    if (key.isEmpty())
        throw BadValue("Šifrovací kľúč e_sifra nie je nastavený.");
    return text.isEmpty() ? text : encipher(text, key);
}

QString q_decrypt(const QString& enciphered, const QString& key) {
    if (enciphered.isEmpty())
        return {};
    if (const auto text = decipher(enciphered, key))
        return *text;
    throw WrongKey("Text sa nedá dešifrovať kľúčom e_sifra.");
}

}  // namespace ravik
