// Reads and writes the text of a layout.

#include "platform/core/text.h"
#include "platform/report/layout.h"
#include "platform/report/options.h"

namespace ravik {
namespace {

// Turns the text of a layout into a ReportLayout and back. parse_layout joins a line with its
// continuations, split_line cuts it into words and an expression, and read_statement takes words
// off the front and files the result under the header, a style, a total or a band. The word tables
// serve both directions, so a row added to one is read and written alike. Order matters in the
// text: an object goes to the band last read, and a style must stand above the lines that use it.
// layout_text writes in an order that keeps to this.
constexpr std::pair<ObjectType, QStringView> object_words[] = {
    {ObjectType::Label, u"label"},     {ObjectType::Field, u"field"},
    {ObjectType::Line, u"line"},       {ObjectType::Box, u"box"},
    {ObjectType::Picture, u"picture"}, {ObjectType::Barcode, u"barcode"},
    {ObjectType::Qr, u"qr"},
};

constexpr std::pair<BandType, QStringView> band_words[] = {
    {BandType::Title, u"title"},
    {BandType::PageHeader, u"page-header"},
    {BandType::GroupHeader, u"group-header"},
    {BandType::Detail, u"detail"},
    {BandType::GroupFooter, u"group-footer"},
    {BandType::Summary, u"summary"},
    {BandType::PageFooter, u"page-footer"},
};

constexpr std::pair<QString ReportHeader::*, QStringView> header_words[] = {
    {&ReportHeader::expr, u"setup"},    {&ReportHeader::tag, u"tag"},
    {&ReportHeader::tag2, u"tag2"},     {&ReportHeader::user, u"user"},
    {&ReportHeader::supexpr, u"shift"},
};

// An unknown word gives an empty result, not an error, so read_statement can try one table after
// another and complain only at the end. Words are compared exactly, capitals included.
template <class Meaning, size_t count>
std::optional<Meaning> meaning_of(const std::pair<Meaning, QStringView> (&table)[count],
                                  QStringView word) {
    const auto found = std::ranges::find(table, word, &std::pair<Meaning, QStringView>::second);
    return found == std::end(table) ? std::nullopt : std::optional(found->first);
}

template <class Meaning, size_t count>
QString word_for(const std::pair<Meaning, QStringView> (&table)[count], Meaning meaning) {
    // The result of the search is used without a check for the end, so a new enumerator needs its
    // row in the table.
    return std::ranges::find(table, meaning, &std::pair<Meaning, QStringView>::first)
        ->second.toString();
}

/// A line with its continuations. Its words are still all among the `options`.
struct Statement : LayoutLine {
    // Takes from the front: once the keyword and the fixed arguments are gone, only the real
    // options remain in the list.
    QString take_word() {
        if (options.isEmpty())
            throw BadValue("Riadok nie je úplný.");
        return options.takeFirst();
    }
    int take_length() { return parse_length(take_word()); }
    int take_size() {
        const int size = take_length();
        // Only sizes are refused below zero; positions go through take_length and may be negative.
        if (size < 0)
            throw BadValue("Rozmer nemôže byť záporný.");
        return size;
    }
};

// Drops the mark and at most one blank after it, so deeper indentation of an expression survives:
// ":  a" gives " a".
QString after_mark(const QString& line) {
    return line.mid(line.size() > 1 && line[1] == u' ' ? 2 : 1);
}

Statement split_line(QString line) {
    // A word may mix bare and quoted pieces: font="Open Sans" is one word, and a blank or colon
    // inside quotes does not end it. The pattern matches no leading blank, so the line must come
    // in trimmed.
    static const QRegularExpression word(R"(^(?:[^\s":]++|"[^"]*+")++)");
    Statement statement;
    while (!line.isEmpty() && !line.startsWith(u':')) {
        QString taken = word.match(line).captured();
        // Tested before the quotes are removed, so "" still counts as an (empty) word. In
        // font="abc the first turn takes font= and the second finds no match at the lone quote.
        if (taken.isEmpty())
            throw BadValue("Chýbajú uzatváracie úvodzovky.");
        line = line.sliced(taken.size()).trimmed();
        statement.options << taken.remove(u'"');
    }
    statement.expr = after_mark(line);
    return statement;
}

void read_page(ReportHeader& header, Statement& statement) {
    // Braces evaluate from left to right, so the first word is the width and the second the
    // height.
    header.paper = {statement.take_size(), statement.take_size()};
    header.comment = statement.comment;
    for (const QString& option : statement.options) {
        const QString name = option.section(u'=', 0, 0);
        // Everything after the first equals sign, later ones included.
        const QString value = option.section(u'=', 1);
        if (name == u"left")
            header.hpos = parse_length(value);
        else if (name == u"top")
            header.top = parse_length(value);
        else if (name == u"bottom")
            header.bottom = parse_length(value);
        else if (name == u"labels")
            header.columns = parse_count(value, 1, 100);
        else if (name == u"pitch")
            header.column_pitch = parse_length(value);
        else
            throw unknown_option(option);
    }
    // Negative sizes were refused above, so this catches a width or height of zero.
    if (header.paper.isEmpty())
        throw BadValue("Strana nemá rozmery.");
}

void read_object(ReportLayout& layout, ObjectType type, Statement& statement) {
    if (layout.bands.empty())
        throw BadValue("Objekt musí patriť do pásma.");
    const int hpos = statement.take_length();
    const int vpos = statement.take_length();
    const int width = statement.take_size();
    const int height = statement.take_size();
    // The statement is cut down to its LayoutLine part, with the words not yet taken as the
    // object's options.
    layout.bands.back().objects.push_back({statement, type, hpos, vpos, width, height});
}

void read_statement(ReportLayout& layout, Statement statement) {
    const QString keyword = statement.take_word();
    // Returns before the check by options_of, which would refuse the page's own words: there
    // "left" is a flag and "left=" is unknown.
    if (keyword == u"page")
        return read_page(layout.header, statement);
    if (const auto member = meaning_of(header_words, keyword)) {
        layout.header.** member = statement.expr;
        return;
    }

    const auto object_type = meaning_of(object_words, keyword);
    if (object_type) {
        read_object(layout, *object_type, statement);
    } else if (const auto band_type = meaning_of(band_words, keyword)) {
        const int height = statement.take_size();
        layout.bands.push_back({statement, *band_type, height});
    } else if (keyword == u"style" || keyword == u"total") {
        // Styles are looked up by the lowered option, so their names must be stored in lower case.
        const QString name = lower(statement.take_word());
        (keyword == u"style" ? layout.styles : layout.totals).push_back({statement, name});
    } else {
        throw BadValue(QString("Slovo „%1“ nie je známe.").arg(keyword.left(40)));
    }
    // The result is dropped; the call makes a wrong option fail here, where the line number is
    // known. Only styles read so far are in the layout, the one just added included.
    options_of(layout, statement);
    // Built only to let a malformed expression throw now. A label's text is not parsed; for bands,
    // styles and totals object_type is empty, which also differs from Label, so theirs are
    // checked.
    if (object_type != ObjectType::Label)
        Expression{statement.expr};
}

// The reverse of parse_length, which multiplies by the same factor.
QString length_text(int length) {
    return (Decimal(length) / units_per_mm).text();
}

/// Whether a word must be quoted to be read back as one word: it is empty, or holds what ends a
/// word, or what the reading of a line trims.
bool needs_quotes(QStringView word) {
    return word.isEmpty() ||
           std::ranges::any_of(word, [](QChar c) { return c.isSpace() || c == u':'; });
}

/// A name or an option as one word of the line, quoted where it must be: an option from its value
/// on, where its name allows.
QString word_text(QString word) {
    // The quotes that hold a word together cannot stand inside it.
    word.replace(u'"', u'\'');
    if (!needs_quotes(word))
        return word;
    // The length of the name with its equals sign, or 0 without one. For font=Open Sans it is 5,
    // which gives font="Open Sans"; a style called my style is quoted whole.
    const qsizetype value = word.indexOf(u'=') + 1;
    if (value > 0 && !needs_quotes(QStringView(word).first(value)))
        return word.insert(value, u'"') + u'"';
    return u'"' + word + u'"';
}

void write_line(QStringList& lines, QString head, const LayoutLine& line) {
    for (const QString& option : line.options)
        head += ' ' + word_text(option);
    // Line breaks become continuation lines that parse_layout joins again. Windows line ends are
    // replaced first, or their carriage returns would stay in the text.
    if (!line.expr.isEmpty())
        head += " : " + QString(line.expr).replace("\r\n", "\n").replace(u'\n', "\n    | ");
    lines << line.comment << head;
}

void write_header(QStringList& lines, const ReportHeader& header) {
    LayoutLine page{.options = {"left=" + length_text(header.hpos),
                                "top=" + length_text(header.top),
                                "bottom=" + length_text(header.bottom)},
                    .comment = header.comment};
    // Left out when there are no label columns, since read_page accepts labels only from 1 to 100.
    if (header.columns > 0) {
        page.options << "labels=" + QString::number(header.columns)
                     << "pitch=" + length_text(header.column_pitch);
    }
    write_line(lines,
               "page " + length_text(header.paper.width()) + ' ' +
                   length_text(header.paper.height()),
               page);
    for (const auto& [member, word] : header_words) {
        if (!(header.*member).isEmpty())
            write_line(lines, word.toString(), {.expr = header.*member});
    }
}

}  // namespace

QString keyword_of(ObjectType type) {
    return word_for(object_words, type);
}

QString keyword_of(BandType type) {
    return word_for(band_words, type);
}

ReportLayout parse_layout(const QString& text, const QString& name) {
    ReportLayout layout{.name = name};
    const QStringList lines = QString(text).remove(QChar::ByteOrderMark).split(u'\n');
    QStringList comment;
    for (int read = 0; read < lines.size();) {
        const QString line = lines[read++].trimmed();
        // Already advanced, so it counts from 1. It stays at the statement's first line while the
        // continuations move read on, and errors in them are reported there too.
        const int number = read;
        if (line.isEmpty() || line.startsWith(u'#')) {
            // Blank lines and comments are held back for the next statement, with their
            // indentation, so that layout_text can write them above it again.
            comment << rtrim(QString(lines[number - 1]).remove(u'\r'));
            continue;
        }
        try {
            Statement statement = split_line(line);
            statement.line = number;
            statement.comment = std::exchange(comment, {});
            // Continuations must follow directly: a blank line or a comment between them ends the
            // statement.
            while (read < lines.size() && lines[read].trimmed().startsWith(u'|'))
                statement.expr += '\n' + after_mark(lines[read++].trimmed());
            read_statement(layout, std::move(statement));
        } catch (const Error& error) {
            throw layout.error_at(number, error);
        }
    }
    if (layout.bands.empty())
        throw layout.error_at(0, BadValue("Neobsahuje žiadne pásmo."));
    return layout;
}

QString layout_text(const ReportLayout& layout) {
    QStringList lines;
    write_header(lines, layout.header);
    // Styles go before the bands, because the options of a band or object are checked against the
    // styles already read.
    for (const NamedLine& style : layout.styles)
        write_line(lines, "style " + word_text(style.name), style);
    for (const NamedLine& total : layout.totals)
        write_line(lines, "total " + word_text(total.name), total);
    for (const ReportBand& band : layout.bands) {
        write_line(lines, keyword_of(band.type) + ' ' + length_text(band.height), band);
        for (const ReportObject& object : band.objects) {
            QString head = "  " + keyword_of(object.objtype);
            for (const int length : {object.hpos, object.vpos, object.width, object.height})
                head += ' ' + length_text(length);
            write_line(lines, head, object);
        }
    }
    return lines.join(u'\n') + '\n';
}

}  // namespace ravik
