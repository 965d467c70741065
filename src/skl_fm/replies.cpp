/*
 * Turns raw reply bytes into lines and the lines into records, refusals and figures. Everything
 * goes through reply_lines() first, and the fields are then found by their position in the list.
 * Nothing is kept between calls. A short info record gives no value, while a bad drawer figure
 * throws.
 */
#include "skl_fm/replies.h"

#include "platform/core/code_page.h"
#include "platform/core/device_reply.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

/// The number that line `line` of a reply begins with, after `skip` characters of its own text.
Decimal figure(const QStringList& lines, int line, const QString& field, int skip = 0) {
    // value() gives an empty string for a line that is not there, so a short reply reaches
    // reply_number() as empty text instead of reading past the list. The view points into a
    // temporary that lives until this statement ends.
    return reply_number(QStringView(lines.value(line)).mid(skip), field, ReplyReading::Leading);
}

/// What the print manager's codes of a refused receipt mean.
const std::pair<const char*, Failure> refusals[] = {
    {"6145", {"Skontrolujte si tlaciareň !"}},
    {"17409", {"Treba vykonať DÚ + čaká sa na stlačenie klávesy"}},
    {"32769", {"Práve je rozpracovaný bloček. Doklad sa nevytlačí."}},
    {"18433", {"Vykonajte dennú uzávierku", "Denná uzávierka", Icon::Stop}},
};

}  // namespace

QStringList reply_lines(const QByteArray& reply) {
    QStringList lines = decode(reply).split('\n');
    // All CRs at a line's end go, not just one.
    for (QString& line : lines)
        while (line.endsWith('\r'))
            line.chop(1);
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped here. Only one is
    // dropped, so a blank line before it stays; an empty reply gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<InfoRecord> info_record_of(const QByteArray& reply) {
    const QStringList lines = reply_lines(reply);
    // The indexing below is unchecked and reaches lines[9], so this test has to come first. Lines
    // after the tenth are ignored.
    if (lines.size() < 10)
        return std::nullopt;
    InfoRecord info{.kod_fm = lines[0],
                    .c_doklad = lines[1].trimmed(),
                    .c_duzaver = lines[2],
                    .c_muzaver = lines[3],
                    .odan1 = lines[4],
                    .odan2 = lines[5],
                    .odan3 = lines[6],
                    .odan4 = lines[7],
                    .zapor = lines[8],
                    .datumcas = lines[9]};
    // "57" becomes "0057"; a number of four or more digits stays as it is.
    if (info.c_doklad.size() < 4)
        info.c_doklad = pad_left(info.c_doklad, 4, u'0');
    return info;
}

std::optional<Failure> receipt_refusal(const QByteArray& info_txt) {
    const QStringList lines = reply_lines(info_txt);
    if (lines.value(0).trimmed() == "0")
        return std::nullopt;
    // The first line did not say 0, so the code on the second decides. An empty reply gets here
    // with an empty code, matches nothing and ends as a refusal, not as a receipt taken.
    const QString code = lines.value(1).trimmed();
    if (code == "1" || code == "2049")
        return std::nullopt;
    for (const auto& [known, text] : refusals)
        if (code == QLatin1String(known))
            return text;
    return Failure{"Máme to s chybou - " + lines.value(1)};
}

bool printer_ready(const QByteArray& info_txt) {
    return reply_lines(info_txt).value(0).trimmed() == "9999";
}

QString printer_state(const QByteArray& info_txt) {
    const QString word = reply_lines(info_txt).value(1).trimmed();
    QString said;
    try {
        // The bits of the word come first, then one line for each that means something.
        const int status = reply_int(word, "stav");
        said = Varos::dectobit16(status);
        // Skips the sixteen bit characters. If no set bit has a line of its own, nothing is left
        // and the general text is returned.
        if (status != 0)
            said = said.mid(16).trimmed();
    } catch (const BadValue&) {  // A word that is no number says nothing more.
    }
    return said.isEmpty() ? QString("Tlačiareň nie je pripravená ...") : "Tlačiareň hlási: " + said;
}

DrawerFigures drawer_figures_of(const QByteArray& counts, const QByteArray& turnover,
                                const QString& odan4) {
    const QStringList v = reply_lines(counts);
    const QStringList p = reply_lines(turnover);
    DrawerFigures f;
    f.podpora = true;
    f.n_vklad = figure(v, 1, "počet vkladov");
    f.n_vyber = figure(v, 2, "počet výberov");
    f.vklad = figure(v, 3, "vklady");
    f.vyber = figure(v, 4, "výbery");
    // The number starts after two characters of other text, hence the skip of 2.
    f.zasuvka = figure(p, 0, "v zásuvke", 2);
    f.d_karta = figure(p, 1, "kartou");
    f.d_sek = figure(p, 3, "šekmi");
    f.d_fakt = reply_number(odan4, "úhrady faktúr", ReplyReading::Leading);
    // Computed, not read from a reply, so it must come after the three figures it uses.
    f.d_hot = f.zasuvka - f.vklad - f.vyber;
    return f;
}

}  // namespace ravik
