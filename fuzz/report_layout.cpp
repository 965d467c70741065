// The report layout parser, with the round trip that saving a layout makes.

#include "harness.h"

#include "platform/os/files.h"
#include "platform/report/layout.h"

#include <QDir>

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    std::vector<QByteArray> made;
    // The pattern takes three-character extensions that end in x. Each layout goes through
    // layout_text(), because take() parses text and not the stored file.
    for (const QString& path : list_files(RAVIK_RESOURCES "/reports", "*.??x"))
        made.push_back(layout_text(load_layout(path)).toUtf8());
    return made;
}

namespace {

/// Everything that a layout holds, line by line, as it was read.
QStringList read_lines(const ReportLayout& layout) {
    QStringList lines;
    const auto add = [&](const QString& head, const LayoutLine& line) {
        // Each part becomes a list item of its own and an empty item ends the entry, so a text
        // that moved from expr to comment shows as a difference.
        lines << head << line.options << line.expr << line.comment << QString();
    };
    const ReportHeader& h = layout.header;
    // The header has more texts than a LayoutLine has fields, so five of them share expr. The 0x1F
    // between them keeps "ab" and "c" apart from "a" and "bc".
    add(QString("page %1 %2 %3 %4 %5 %6 %7")
            .arg(h.paper.width())
            .arg(h.paper.height())
            .arg(h.hpos)
            .arg(h.top)
            .arg(h.bottom)
            .arg(h.columns)
            .arg(h.column_pitch),
        {.expr = h.expr + '\x1f' + h.tag + '\x1f' + h.tag2 + '\x1f' + h.user + '\x1f' + h.supexpr,
         .comment = h.comment});
    for (const NamedLine& style : layout.styles)
        add("style " + style.name, style);
    for (const NamedLine& total : layout.totals)
        add("total " + total.name, total);
    for (const ReportBand& band : layout.bands) {
        add(keyword_of(band.type) + ' ' + QString::number(band.height), band);
        for (const ReportObject& object : band.objects)
            add(QString("%1 %2 %3 %4 %5")
                    .arg(keyword_of(object.objtype))
                    .arg(object.hpos)
                    .arg(object.vpos)
                    .arg(object.width)
                    .arg(object.height),
                object);
    }
    return lines;
}

}  // namespace

void take(const QByteArray& input) {
    // An error from this parse leaves take(). Only the second parse is caught, because there it
    // would mean that the writer made a text its own parser refuses.
    const ReportLayout layout = parse_layout(QString::fromUtf8(input), "fuzz");
    const QString text = layout_text(layout);
    ReportLayout again;
    try {
        again = parse_layout(text, "fuzz");
    } catch (const ReportError& error) {
        must(false, "a layout that was read is written so that it reads back", error.text());
    }
    must(read_lines(again) == read_lines(layout), "a layout reads back as it was", text);
    // Comparing the texts as well would show a difference in anything that read_lines() leaves
    // out.
    must(layout_text(again) == text, "a layout written twice is written the same", text);
}

}  // namespace ravik::fuzz
