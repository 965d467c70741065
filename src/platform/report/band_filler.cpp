/*
 * Turns one band of a layout and the values of one row into placed marks. The constructor reads
 * options and expressions once, and `fill` can then run for row after row without changing the
 * object. `fill` works in two passes: each object first gets its marks at its designed place, and
 * only when the growth of all fields is known are the marks moved down. An `Error` from either
 * stage is rethrown with the layout line of the band or object that caused it.
 */
#include "platform/report/band_filler.h"

#include "platform/core/text.h"
#include "platform/expr/picture.h"
#include "platform/os/files.h"
#include "platform/report/barcode.h"

namespace ravik {
namespace {

constexpr double smallest_points = 4;

QRectF area_of(const ReportObject& object) {
    return QRectF(object.hpos, object.vpos, object.width, object.height);
}

/// Something of `size`, put within `area` as the options say.
QRectF aligned(QSizeF size, const QRectF& area, const LineOptions& options) {
    // Grown text can be taller than its area. The spare height is then 0 rather than negative, so
    // the text starts at the top and runs over the bottom, whatever its alignment.
    const QSizeF spare = (area.size() - size).expandedTo({0, 0});
    const auto share = [](bool at_end, bool in_middle) { return at_end ? 1 : in_middle ? 0.5 : 0; };
    const double across =
        share(options.across == Qt::AlignRight, options.across == Qt::AlignHCenter);
    const double down = share(options.down == Qt::AlignBottom, options.down == Qt::AlignVCenter);
    return {area.topLeft() + QPointF(spare.width() * across, spare.height() * down), size};
}

// The size test keeps a lone quote from counting as both the opening and the closing one.
QString label_text(const QString& expr) {
    const QString text = expr.trimmed();
    const bool is_quoted = text.size() > 1 && text.startsWith(u'"') && text.endsWith(u'"');
    return is_quoted ? text.sliced(1, text.size() - 2) : text;
}

QString without_blank_end(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

/// How far the growing fields of a band push each level of it down.
class Growth {
public:
    /// Fields are added from the top down.
    void add(const QRectF& designed, double extra) {
        // A step says: from this level down, everything moves by this much. A field 0 to 400 that
        // grows by 300 adds (400, 300). One below it, 400 to 800, that grows by 200 starts at a
        // push of 300 and adds (800, 500). The push at a field's top must be known by then, hence
        // the order of adding.
        steps_.emplace_back(designed.bottom(), at(designed.top()) + extra);
    }
    // Takes the largest push and not the sum, since each step already includes those above it. Two
    // fields side by side that grow by 300 and 200 push what is below them by 300.
    double at(double level) const {
        double push = 0;
        for (const auto& [from, distance] : steps_)
            push = from <= level ? std::max(push, distance) : push;
        return push;
    }
    double whole() const { return at(std::numeric_limits<double>::max()); }

private:
    std::vector<std::pair<double, double>> steps_;
};

}  // namespace

BandFiller::BandFiller(const ReportLayout& layout, const ReportBand& band,
                       const Typesetter& typesetter, const RenderOptions& run)
    : layout_(layout), band_(band), typesetter_(typesetter), run_(run),
      options_(at_line(layout, band, [&] { return options_of(layout, band); })) {
    // Each item keeps a reference to its object, so the band's objects must not be added to or
    // removed while the filler lives. A label's text is not parsed as an expression.
    for (const ReportObject& object : band.objects) {
        at_line(layout, object, [&] {
            const bool is_label = object.objtype == ObjectType::Label;
            items_.push_back({object, options_of(layout, object),
                              is_label ? Expression() : Expression(object.expr)});
        });
    }
}

std::optional<FilledBand> BandFiller::fill(const Scope& scope) const {
    if (!at_line(layout_, band_, [&] { return options_.when.holds(scope); }))
        return std::nullopt;

    std::vector<std::vector<Mark>> marks;
    // Sorted by top, because `Growth` needs its fields from the top down and the layout may list
    // them in another order. Several fields can share one top.
    std::multimap<int, std::pair<QRectF, double>> grown_by_top;
    for (const Item& item : items_) {
        marks.push_back(at_line(layout_, item.object, [&] { return marks_of(item, scope); }));
        if (!item.options.grow || marks.back().empty())
            continue;
        const QRectF designed = area_of(item.object);
        // The marks of a text run downwards, so the last one has the lowest bottom. Text that fits
        // its area gives no extra.
        const double extra = marks.back().back().area.bottom() - designed.bottom();
        if (extra > 0)
            grown_by_top.insert({item.object.vpos, {designed, extra}});
    }
    Growth growth;
    for (const auto& [top, grown] : grown_by_top)
        growth.add(grown.first, grown.second);

    // Growth anywhere makes the band taller by the full push, even where there was free room under
    // the field.
    FilledBand filled{.height = band_.height + growth.whole()};
    for (size_t place = 0; place < items_.size(); ++place) {
        const QRectF designed = area_of(items_[place].object);
        for (Mark& mark : marks[place]) {
            // A frame or an upright line stretches with the fields that it reaches past.
            const bool stretches = std::holds_alternative<Mark::Shape>(mark.content);
            // The push is looked up at the designed edges and not at the mark's own, so all lines
            // of a grown text move together. With a field 100 to 500 that grew by 300, a box from
            // 0 to 1000 keeps its top and ends at 1300.
            mark.area.adjust(0, growth.at(designed.top()), 0,
                             growth.at(stretches ? designed.bottom() : designed.top()));
            filled.marks.push_back(std::move(mark));
        }
    }
    return filled;
}

std::vector<Mark> BandFiller::marks_of(const Item& item, const Scope& scope) const {
    const LineOptions& options = item.options;
    // Tested before the expression is evaluated, so an object that is switched off cannot fail on
    // its value.
    if (!options.when.holds(scope))
        return {};
    const QRectF area = area_of(item.object);
    const Value value = item.expression.evaluate(scope);
    // The largest size of the same proportions that fits. A picture of 400 by 200 in an area of
    // 1000 by 1000 becomes 1000 by 500, and centred downwards it starts at 250.
    const auto fitted = [&](QSizeF shape) {
        return aligned(shape.scaled(area.size(), Qt::KeepAspectRatio), area, options);
    };
    const ObjectType type = item.object.objtype;
    if (type == ObjectType::Label)
        return text_marks(item, label_text(item.object.expr), options.shrink);
    if (type == ObjectType::Field) {
        // A number that lost a digit would be another number.
        const bool shrink = options.shrink || !value.is(Value::Type::Text);
        return text_marks(item, shown(value, options), shrink);
    }
    // Drawn whatever the value is, so this comes before the test for an empty one.
    if (type == ObjectType::Line || type == ObjectType::Box)
        return {{area, options.color, Mark::Shape{options.pen, options.radius, options.fill}}};
    if (value.is_empty())
        return {};
    if (type == ObjectType::Picture) {
        const QImage image = picture(value);
        return {{fitted(image.size()), options.color, image}};
    }
    const QString symbology = type == ObjectType::Qr ? "qr" : options.symbology;
    // A QR code must stay square and is fitted into the area, while other codes are stretched over
    // the whole of it. The bars are black even when the object has another colour.
    return {{symbology == u"qr" ? fitted({1, 1}) : area, Qt::black,
             bars_of(symbology, alltrim(value.text()))}};
}

std::vector<Mark> BandFiller::text_marks(const Item& item, const QString& given,
                                         bool shrink) const {
    const QString text = without_blank_end(given);
    if (text.isEmpty())
        return {};
    const QRectF area = area_of(item.object);
    Typeface typeface = item.options.typeface;
    // How many whole lines the area holds: 2 for a height of 1000 and lines of 380. It is at least
    // 1, so a line taller than its area is still shown. It reads the current `typeface`, so the
    // room increases as the text shrinks.
    const auto room = [&] {
        return std::max(1, static_cast<int>(area.height() / typesetter_.line_height(typeface)));
    };

    QStringList lines = typesetter_.lines(text, typeface, area.width());
    // Each turn either takes 5 % off the size and breaks the text anew, or cuts the text to the
    // room, which ends the loop. The size is tested before it is reduced, so the last step can
    // land a little under the smallest: 4.1 becomes 3.895. A growing field keeps all its lines at
    // full size.
    while (!item.options.grow && lines.size() > room()) {
        if (shrink && typeface.points > smallest_points) {
            typeface.points *= 0.95;
            lines = typesetter_.lines(text, typeface, area.width());
        } else {
            // The last line with room is joined to the one after it, so that `cut` gets more than
            // a line that fits by itself. Both must be read before the list is shortened.
            const QString last = lines[room() - 1] + ' ' + lines[room()];
            lines.resize(room());
            lines.back() = typesetter_.cut(last, typeface, area.width());
        }
    }

    const double line_height = typesetter_.line_height(typeface);
    // The block of lines is aligned downwards as a whole, then `place` is reduced to its first
    // line. It spans the full width, and the alignment across goes with the mark, to be applied
    // when it is painted.
    QRectF place = aligned({area.width(), line_height * lines.size()}, area, item.options);
    place.setHeight(line_height);
    std::vector<Mark> marks;
    for (const QString& line : lines) {
        marks.push_back(
            {place, item.options.color, Mark::Text{line, typeface, item.options.across}});
        place.translate(0, line_height);
    }
    return marks;
}

QString BandFiller::shown(const Value& value, const LineOptions& options) const {
    using Type = Value::Type;
    // A format takes precedence over the type's usual form and over `decimals`.
    if (!options.format.isEmpty())
        return pictured(value, options.format);
    switch (value.type()) {
    case Type::Number:
        return options.decimals ? amount_text(value.as<Decimal>(), *options.decimals)
                                : value.text().replace(u'.', u',');
    case Type::Logical: return value.as<bool>() ? "áno" : "nie";
    case Type::Date: return value.as<QDate>().toString(run_.date_format);
    case Type::DateTime:
        return value.is_empty() ? QString()
                                : value.as<QDate>().toString(run_.date_format) +
                                      value.as<DateTime>().time().toString(" HH:mm");
    default: return value.as<QString>();
    }
}

// A text value names a file, and other values hold the picture's bytes. A relative name is looked
// up in the picture folder if there is one. The image format is told from the content, not from
// the name's ending.
QImage BandFiller::picture(const Value& source) const {
    const bool is_file = source.is(Value::Type::Text);
    const QString name = is_file ? source.as<QString>().trimmed() : QString();
    const QString path = QDir::isAbsolutePath(name) || run_.picture_folder.isEmpty()
                             ? name
                             : run_.picture_folder + '/' + name;
    const QImage image = QImage::fromData(is_file ? read_file(path) : source.as<QByteArray>());
    if (image.isNull())
        throw Damaged(is_file ? QString("Súbor „%1“ nie je obrázok.").arg(name)
                              : QString("Obrázok je poškodený."));
    return image;
}

}  // namespace ravik
