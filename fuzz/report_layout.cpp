// The report layout parser, with the round trip that saving a layout makes.

#include "harness.h"

#include "platform/os/files.h"
#include "platform/report/layout.h"

#include <QDir>

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    std::vector<QByteArray> made;
    for (const QString& path : list_files(RAVIK_RESOURCES "/reports", "*.??x"))
        made.push_back(layout_text(load_layout(path)).toUtf8());
    return made;
}

void take(const QByteArray& input) {
    const ReportLayout layout = parse_layout(QString::fromUtf8(input), "fuzz");
    const QString text = layout_text(layout);
    ReportLayout again;
    try {
        again = parse_layout(text, "fuzz");
    } catch (const ReportError& error) {
        must(false, "a layout that was read is written so that it reads back", error.text());
    }
    must(layout_text(again) == text, "a layout written twice is written the same", text);
}

}  // namespace ravik::fuzz
