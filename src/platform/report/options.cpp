/*
 * Works out what the words after a layout line's fixed arguments mean. options_of replaces styles
 * by their own words, looks up the rest in a table of names and lets the entries found set fields
 * of one LineOptions in turn, so a later word overrides an earlier one. The number parsers below
 * check ranges for these options and for the reading of a layout.
 */
#include "platform/report/options.h"

#include "platform/report/barcode.h"

namespace ravik {
namespace {

constexpr int longest_mm = 5000;

Decimal parse_number(const QString& text, int least, int most) {
    const auto number = Decimal::parse(text);
    if (!number || *number < least || *number > most) {
        // The text goes in last, as %3; put in earlier, a percent sign and digit within it could
        // be taken for the place of a bound. Both bounds are themselves allowed.
        throw BadValue(
            QString("„%3“ nie je číslo od %1 do %2.").arg(least).arg(most).arg(text.left(40)));
    }
    return *number;
}

QColor parse_color(const QString& text) {
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        throw BadValue(QString("„%1“ nie je farba.").arg(text));
    return color;
}

using O = LineOptions&;
using V = const QString&;

// As the equals sign is part of the name, "bold=1" or a bare "size" matches no entry and is
// refused. A flag's function is handed an empty value.
struct Option {
    QStringView name;  ///< With "=" when it takes a value.
    void (*apply)(O, V);
};

// clang-format off
constexpr Option known_options[] = {
    {u"font=",     [](O o, V v) { o.typeface.family = v; }},
    {u"size=",     [](O o, V v) { o.typeface.points = parse_number(v, 2, 200).to_double(); }},
    {u"bold",      [](O o, V) { o.typeface.bold = true; }},
    {u"italic",    [](O o, V) { o.typeface.italic = true; }},
    {u"color=",    [](O o, V v) { o.color = parse_color(v); }},
    {u"fill=",     [](O o, V v) { o.fill = parse_color(v); }},
    {u"pen=",      [](O o, V v) { o.pen = parse_length(v); }},
    {u"radius=",   [](O o, V v) { o.radius = parse_length(v); }},
    {u"left",      [](O o, V) { o.across = Qt::AlignLeft; }},
    {u"center",    [](O o, V) { o.across = Qt::AlignHCenter; }},
    {u"right",     [](O o, V) { o.across = Qt::AlignRight; }},
    {u"top",       [](O o, V) { o.down = Qt::AlignTop; }},
    {u"middle",    [](O o, V) { o.down = Qt::AlignVCenter; }},
    {u"bottom",    [](O o, V) { o.down = Qt::AlignBottom; }},
    {u"grow",      [](O o, V) { o.grow = true; }},
    {u"shrink",    [](O o, V) { o.shrink = true; }},
    {u"decimals=", [](O o, V v) { o.decimals = parse_count(v, 0, Decimal::max_decimals); }},
    {u"format=",   [](O o, V v) { o.format = v; }},
    {u"type=",     [](O o, V v) { check_symbology(o.symbology = v); }},
    {u"when=",     [](O o, V v) { o.when = Expression(v); }},
    {u"new-page",  [](O o, V) { o.new_page = true; }},
    {u"per=",      [](O o, V v) { o.per = v; }},
};
// clang-format on

using Styles = std::span<const NamedLine>;

/// The options with every style replaced by its own. A style may use only those above it.
QStringList expanded(const QStringList& options, Styles styles) {
    // Styles that name others twice double at each step: from one word, the eighth doubling would
    // make 256. The check runs at each depth as the list grows, so this stops early.
    constexpr qsizetype most_options = 200;
    QStringList result;
    for (const QString& option : options) {
        // Styles are tried before the built-in names, so a style called "bold" hides the option,
        // except within itself. Of two styles with one name the first is taken.
        const auto style = std::ranges::find(styles, option.toLower(), &NamedLine::name);
        if (style == styles.end())
            result << option;
        else
            result << expanded(style->options, {styles.begin(), style});
        if (result.size() > most_options)
            throw BadValue("Riadok má priveľa vlastností.");
    }
    return result;
}

}  // namespace

LineOptions options_of(const ReportLayout& layout, const LayoutLine& line) {
    QStringList words = line.options;
    // Put in front so that the line's own words override it, and only if it is defined, since the
    // bare word would otherwise be an unknown option.
    if (std::ranges::count(layout.styles, QString("base"), &NamedLine::name) > 0)
        words.prepend("base");

    LineOptions options;
    for (const QString& word : expanded(words, layout.styles)) {
        // For size=10 the name is "size=" and the value "10"; for bold the name is the whole word
        // and the value is empty.
        const qsizetype name_end = word.contains(u'=') ? word.indexOf(u'=') + 1 : word.size();
        const auto option =
            std::ranges::find(known_options, QStringView(word).first(name_end), &Option::name);
        if (option == std::end(known_options))
            throw unknown_option(word);
        option->apply(options, word.sliced(name_end));
    }
    return options;
}

int parse_length(const QString& text) {
    // Rounded only after the conversion, so that fractions of a millimetre count.
    return (parse_number(text, -longest_mm, longest_mm) * units_per_mm).rounded().to_int();
}

int parse_count(const QString& text, int least, int most) {
    return parse_number(text, least, most).to_int();
}

BadValue unknown_option(const QString& option) {
    return BadValue(QString("Vlastnosť ani štýl „%1“ neexistuje.").arg(option.left(40)));
}

}  // namespace ravik
