#pragma once

#include <QByteArray>
#include <QString>

namespace ravik {

/// The one-byte code pages of files and devices, by their numbers.
enum class CodePage { Dos437 = 437, Dos852 = 852, Kamenicky = 895, Windows1250 = 1250 };

/// Every byte means a character, so `encode` gives the same bytes back.
QString decode(QByteArrayView bytes, CodePage page = CodePage::Windows1250);

/// The characters that a code page could not hold.
struct Replaced {
    qsizetype count = 0;
    QString characters;  ///< Each of them once, in the order met; the first few only.

    void add(QStringView character);
};

struct Encoded {
    QByteArray bytes;
    Replaced replaced;
};

/// One byte a character. A letter that the page lacks loses its accent; anything else becomes "?".
Encoded encode(QStringView text, CodePage page = CodePage::Windows1250);
/// The same into `out`, which has room for `text.size()` bytes. Answers how many it wrote.
qsizetype encode_into(char* out, QStringView text, CodePage page, Replaced& replaced);

/// Whether Windows-1250 holds every character, which is what input fields ask.
bool fits_1250(QStringView text);

}  // namespace ravik
