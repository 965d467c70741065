/*
 * Trims, pads, folds and compares texts, and turns `Decimal` numbers into text of a set width or
 * in a form for reading. The functions work on their arguments alone and answer new values. What
 * they share is two constant tables of letters, which `plain_upper` reads place by place, and a
 * collator kept for each thread.
 */
#include "platform/core/text.h"

#include <QCollator>

namespace ravik {

QString rtrim(QString text) {
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1) == u' ')
        --size;
    text.truncate(size);
    return text;
}

QString ltrim(QString text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    return blanks ? text.sliced(blanks) : text;
}

QString alltrim(QString text) {
    return ltrim(rtrim(std::move(text)));
}

bool is_blank(QStringView text) {
    return std::ranges::all_of(
        text, [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

QString pad_right(const QString& text, int width, QChar fill) {
    return text.leftJustified(std::max(width, 0), fill, true);
}

QString pad_left(const QString& text, int width, QChar fill) {
    return text.rightJustified(std::max(width, 0), fill, true);
}

QString upper(QString text) {
    for (QChar& c : text)
        c = c.toUpper();
    return text;
}

// The letters of Windows-1250 that carry a mark, which is all that input fields let in. SQL Server
// can take them in a plain literal, as it does the text of its columns.
const QString accented_letters = QStringLiteral(
    "ÁÂÄĂĄÇĆČĎĐÉËĘĚÍÎĹĽŁŃŇÓÔÖŐŔŘŚŞŠŢŤÚÜŮŰÝŹŻŽáâäăąçćčďđéëęěíîĺľłńňóôöőŕřśşšţťúüůűýźżž");
// Must stay in step with `accented_letters`: the letter at a place there becomes the capital at
// the same place here. A letter added to one table alone shifts each pair after it.
const QString plain_capitals = QStringLiteral(
    "AAAAACCCDDEEEEIILLLNNOOOORRSSSTTUUUUYZZZAAAAACCCDDEEEEIILLLNNOOOORRSSSTTUUUUYZZZ");

QString plain_upper(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x80) {
            c = c.toUpper();
        } else if (const qsizetype place = accented_letters.indexOf(c); place >= 0) {
            c = plain_capitals[place];
        } else {
            // A letter outside the table, such as a Greek one, becomes a capital but keeps its
            // mark.
            c = c.toUpper();
        }
    }
    return text;
}

QString lower(QString text) {
    for (QChar& c : text)
        c = c.toLower();
    return text;
}

bool same_name(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool matches(QStringView stored, QStringView searched) {
    const qsizetype shared = std::min(stored.size(), searched.size());
    // "AB" matches a search for "AB  ", since what lies beyond the two shared letters is blank,
    // but not one for "ABC". An empty search matches everything.
    return stored.first(shared) == searched.first(shared) &&
           std::ranges::all_of(searched.sliced(shared), [](QChar c) { return c == u' '; });
}

int compare_slovak(QStringView a, QStringView b) {
    // Built at a thread's first comparison and kept, so that sorting does not make a collator for
    // each pair.
    thread_local const QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    return collator.compare(a, b);
}

QString number_text(Decimal number, int width, int decimals) {
    // With 1234.5 in six places and two decimals, "1234.50" is one too long, so the next round
    // gives "1234.5". Below zero decimals the loop ends and asterisks fill the width.
    for (decimals = std::clamp(decimals, 0, std::max(width, 0)); decimals >= 0; --decimals) {
        const QString text = number.text(decimals);
        if (text.size() <= width)
            return pad_left(text, width);
    }
    return pad_left({}, width, u'*');
}

QString fixed_number(Decimal number, int width, int decimals) {
    const QString text = number.text(decimals);
    return text.size() < width ? QString(width - text.size(), u' ') + text : text;
}

QString amount_text(Decimal amount, int decimals) {
    QString text = amount.text(decimals).replace('.', ',');
    // 1 when there is a minus sign, else 0, so that no blank lands right after the sign: "-123,00"
    // stays whole.
    const qsizetype first_digit = text.startsWith('-');
    const qsizetype whole_end = decimals > 0 ? text.indexOf(',') : text.size();
    // Going from right to left, an insertion leaves the places still to come where they were.
    for (qsizetype place = whole_end - 3; place > first_digit; place -= 3)
        text.insert(place, u' ');
    return text;
}

}  // namespace ravik
