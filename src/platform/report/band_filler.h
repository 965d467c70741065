#pragma once

#include "platform/report/options.h"
#include "platform/report/render.h"
#include "platform/report/typesetter.h"

namespace ravik {

/// A band with the values of one row in it. The marks lie from the band's top left corner.
struct FilledBand {
    std::vector<Mark> marks;
    double height = 0;
};

/// Fills one band again and again; its options and expressions are read once.
class BandFiller {
public:
    /// All four must outlive it.
    BandFiller(const ReportLayout& layout, const ReportBand& band, const Typesetter& typesetter,
               const RenderOptions& run);

    const ReportBand& band() const { return band_; }
    bool starts_page() const { return options_.new_page; }

    /// Nothing when the band's condition fails.
    std::optional<FilledBand> fill(const Scope& scope) const;

private:
    struct Item {
        const ReportObject& object;
        LineOptions options;
        Expression expression;
    };

    /// The marks of one object, where the layout puts it.
    std::vector<Mark> marks_of(const Item& item, const Scope& scope) const;
    std::vector<Mark> text_marks(const Item& item, const QString& text, bool shrink) const;
    QString shown(const Value& value, const LineOptions& options) const;
    QImage picture(const Value& source) const;

    const ReportLayout& layout_;
    const ReportBand& band_;
    const Typesetter& typesetter_;
    const RenderOptions& run_;
    LineOptions options_;
    std::vector<Item> items_;
};

/// Does `work`, and blames any failure on that line of the layout.
template <class Work>
auto at_line(const ReportLayout& layout, const LayoutLine& line, const Work& work) {
    try {
        return work();
    } catch (const Error& error) {
        throw layout.error_at(line.line, error);
    }
}

}  // namespace ravik
