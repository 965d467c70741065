#include "platform/core/code_page.h"

#include "platform/core/error.h"

#include <array>
#include <iconv.h>

namespace ravik {
namespace {

using Characters = std::array<char16_t, 256>;

/// A byte that the page leaves undefined stands for the control character of the same number.
Characters characters_of(const char* page_name) {
    const iconv_t converter = iconv_open(
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", page_name);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw Error(QString("Systém nepozná kódovú stránku %1.").arg(page_name));
    Characters characters;
    for (size_t code = 0; code < characters.size(); ++code) {
        characters[code] = static_cast<char16_t>(code);
        char byte = static_cast<char>(code);
        char* in = &byte;
        char* out = reinterpret_cast<char*>(&characters[code]);
        size_t in_size = 1;
        size_t out_size = sizeof(char16_t);
        iconv(converter, &in, &in_size, &out, &out_size);
    }
    iconv_close(converter);
    return characters;
}

/// The Kamenický page is page 437 with Czech and Slovak letters from byte 128 on.
Characters kamenicky_characters() {
    Characters characters = characters_of("CP437");
    std::ranges::copy(std::u16string_view(u"ČüéďäĎŤčěĚĹÍľĺÄÁ"
                                          u"ÉžŽôöÓůÚýÖÜŠĽÝŘť"
                                          u"áíóúňŇŮÔšřŕŔ¼§«»"),
                      characters.begin() + 128);
    return characters;
}

struct Table {
    explicit Table(const Characters& of_bytes) : characters(of_bytes) {
        for (size_t code = 0; code < characters.size(); ++code)
            bytes[characters[code]] = static_cast<char>(code);
    }

    bool holds(QChar c) const { return c.isNull() || bytes[c.unicode()] != 0; }

    char nearest(QChar c) const {
        const QChar base = QString(c).normalized(QString::NormalizationForm_D).front();
        return base.isLetter() && holds(base) ? bytes[base.unicode()] : '?';
    }

    Characters characters;
    std::array<char, 0x10000> bytes{};
};

const Table& table_of(CodePage page) {
    static const Table dos_437(characters_of("CP437"));
    static const Table dos_852(characters_of("CP852"));
    static const Table kamenicky(kamenicky_characters());
    static const Table windows_1250(characters_of("CP1250"));
    switch (page) {
    case CodePage::Dos437: return dos_437;
    case CodePage::Dos852: return dos_852;
    case CodePage::Kamenicky: return kamenicky;
    case CodePage::Windows1250: return windows_1250;
    }
    throw BadValue(QString("Kódová stránka %1 nie je podporovaná.").arg(static_cast<int>(page)));
}

}  // namespace

void Replaced::add(QStringView character) {
    constexpr qsizetype most_listed = 40;
    ++count;
    if (characters.size() < most_listed && !characters.contains(character))
        characters += character;
}

QString decode(QByteArrayView bytes, CodePage page) {
    if (bytes.isEmpty())
        return QString(0, Qt::Uninitialized);  // Empty, not null, without a buffer of its own.
    const char16_t* characters = table_of(page).characters.data();
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = characters[static_cast<uchar>(byte)];
    return text;
}

qsizetype encode_into(char* out, QStringView text, CodePage page, Replaced& replaced) {
    const Table& table = table_of(page);
    const char* bytes = table.bytes.data();
    const char* const start = out;
    for (const char16_t *at = text.utf16(), *end = at + text.size(); at != end; ++at, ++out) {
        *out = bytes[*at];
        if (*out != 0 || *at == 0)
            continue;
        const bool is_pair =
            QChar::isHighSurrogate(*at) && at + 1 != end && QChar::isLowSurrogate(at[1]);
        *out = table.nearest(*at);
        replaced.add(QStringView(at, 1 + is_pair));
        at += is_pair;
    }
    return out - start;
}

Encoded encode(QStringView text, CodePage page) {
    Encoded result{QByteArray(text.size(), Qt::Uninitialized)};
    result.bytes.truncate(encode_into(result.bytes.data(), text, page, result.replaced));
    return result;
}

bool fits_1250(QStringView text) {
    const Table& table = table_of(CodePage::Windows1250);
    return std::ranges::all_of(text, [&](QChar c) { return table.holds(c); });
}

}  // namespace ravik
