/*
 * Reads and writes layout files around `parse_layout` and `layout_text`, and holds the small
 * operations on a layout in memory.
 */
#include "platform/report/layout.h"

#include "platform/os/files.h"

namespace ravik {

QSize ReportHeader::page_size() const {
    // Looks at each line of the setup by itself. The end of line in the pattern keeps
    // "ORIENTATION=10" from matching.
    static const QRegularExpression landscape(R"(^ *ORIENTATION *= *1\s*$)",
                                              QRegularExpression::MultilineOption |
                                                  QRegularExpression::CaseInsensitiveOption);
    return expr.contains(landscape) ? paper.transposed() : paper;
}

std::vector<ReportObject*> ReportLayout::objects() {
    std::vector<ReportObject*> all;
    for (ReportBand& band : bands) {
        for (ReportObject& object : band.objects)
            all.push_back(&object);
    }
    return all;
}

void ReportLayout::shift_fields(int distance) {
    for (ReportObject* object : objects()) {
        if (object->objtype == ObjectType::Field)
            object->vpos += distance;
    }
}

ReportError ReportLayout::error_at(int line, const Error& cause) const {
    // A line of 0 was never read from a file, so the message leaves the place out.
    const QString place = line > 0 ? QString(", riadok %1").arg(line) : QString();
    return ReportError(QString("Zostava %1%2: %3").arg(name, place, cause.text()));
}

ReportLayout load_layout(const QString& path) {
    return parse_layout(QString::fromUtf8(read_file(path)), QFileInfo(path).fileName());
}

void save_layout(const ReportLayout& layout, const QString& path) {
    const QString text = layout_text(layout);
    // The result is dropped: a text that cannot be parsed throws here, before the old file is
    // replaced.
    parse_layout(text, layout.name);
    write_file(path, text.toUtf8());
    AtomicFile(companion_of(path)).commit_if_absent();
}

QString companion_of(const QString& path) {
    // Only the last letter changes, and its case is kept: "a.frx" gives "a.frt", "A.LBX" gives
    // "A.LBT".
    return path.left(path.size() - 1) + (path.endsWith(u'x') ? u't' : u'T');
}

}  // namespace ravik
