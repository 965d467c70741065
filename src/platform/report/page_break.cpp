#include "platform/report/page_break.h"

namespace ravik {

FilledBand break_band(FilledBand& band, double room) {
    const auto is_shape = [](const Mark& mark) {
        return std::holds_alternative<Mark::Shape>(mark.content);
    };
    // The next page takes up the band at the first thing that must move there.
    double resume = room;
    double padding = 0;
    for (const Mark& mark : band.marks) {
        if (!is_shape(mark) && mark.area.bottom() > room && mark.area.top() < resume) {
            resume = mark.area.top();
            padding = std::min(0.4 * mark.area.height(), 2.0 * units_per_mm);
        }
    }
    if (resume <= 0)
        return {};
    // A little of a divided frame is repeated, so that the text does not touch its upper edge.
    const auto is_divided = [&](const Mark& mark) {
        return mark.area.top() < resume && mark.area.bottom() > room;
    };
    if (resume > 2 * padding && std::ranges::any_of(band.marks, is_divided))
        resume -= padding;

    FilledBand head{.height = room};
    FilledBand rest{.height = band.height - resume};
    for (Mark& mark : band.marks) {
        if (mark.area.bottom() <= room) {
            head.marks.push_back(std::move(mark));
            continue;
        }
        if (mark.area.top() < resume) {
            head.marks.push_back(mark);
            head.marks.back().area.setBottom(room);
            mark.area.setTop(resume);
        }
        mark.area.translate(0, -resume);
        rest.marks.push_back(std::move(mark));
    }
    band = std::move(rest);
    return head;
}

}  // namespace ravik
