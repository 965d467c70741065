#pragma once

// A report definition. docs/reports.md describes its file.

#include "platform/core/error.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace ravik {

/// A layout that is malformed or cannot be filled. The text names the layout and the line.
class ReportError : public Error {
public:
    using Error::Error;
};

/// Lengths are hundredths of a millimetre. A file shows them in millimetres.
inline constexpr int units_per_mm = 100;

/// What every line of a layout has.
struct LayoutLine {
    QStringList options;  ///< Names of styles, "bold", "size=9", "when=cena>0" ...
    QString expr;         ///< What follows the colon.
    QStringList comment;  ///< The comment and blank lines above it, kept when it is saved.
    int line = 0;         ///< Where it was read; 0 for a new one.
};

enum class ObjectType {
    Label = 5,
    Line = 6,
    Box = 7,
    Field = 8,
    Picture = 17,
    Barcode = 30,
    Qr = 31,
};

/// Its `expr` is a label's text in double quotes, or the expression of what it shows.
struct ReportObject : LayoutLine {
    ObjectType objtype = ObjectType::Label;
    int hpos = 0;  ///< From the left margin.
    int vpos = 0;  ///< From the top of the band.
    int width = 0;
    int height = 0;
};

enum class BandType { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

/// A strip across the page. The `expr` of a group's bands is what its rows have in common.
struct ReportBand : LayoutLine {
    BandType type = BandType::Detail;
    int height = 0;
    std::vector<ReportObject> objects;
};

/// A style, or a running total of its `expr`.
struct NamedLine : LayoutLine {
    QString name;
};

/// The page, and what the printing object keeps with a layout.
struct ReportHeader {
    QSize paper{210 * units_per_mm, 297 * units_per_mm};  ///< As it is fed.
    int hpos = 0;                                         ///< The left margin.
    int top = 0;
    int bottom = 0;
    int columns = 0;       ///< Labels side by side; 0 when this is no label sheet.
    int column_pitch = 0;  ///< From one label's left edge to the next one's.

    QString expr;       ///< The printer setup, a "NAME=value" on each line.
    QString tag, tag2;  ///< Data of a printer's driver, as text.
    QString user;       ///< Free text.
    QString supexpr;    ///< The vertical shift that the fields have been given.
    QStringList comment;

    /// The paper as it is read: turned when the setup says "ORIENTATION=1".
    QSize page_size() const;
};

struct ReportLayout {
    QString name;  ///< For messages.
    ReportHeader header;
    std::vector<NamedLine> styles;
    std::vector<NamedLine> totals;
    std::vector<ReportBand> bands;

    /// Those of all bands. The pointers hold until a band or an object is added or removed.
    std::vector<ReportObject*> objects();
    /// Moves every field down by `distance`, against the labels, lines and boxes.
    void shift_fields(int distance);
    /// `cause`, as a fault of that line.
    ReportError error_at(int line, const Error& cause) const;
};

/// The words that a file has for these.
QString keyword_of(ObjectType type);
QString keyword_of(BandType type);

/// Checks the options and the syntax of the expressions too. Throws `ReportError`.
ReportLayout parse_layout(const QString& text, const QString& name);
QString layout_text(const ReportLayout& layout);

/// Throws `FileError` or `ReportError`.
ReportLayout load_layout(const QString& path);
/// Refuses a layout that could not be read back. Makes an empty companion where there is none.
void save_layout(const ReportLayout& layout, const QString& path);
/// The FRT file of an FRX file, the LBT file of an LBX file. It holds its author's notes.
QString companion_of(const QString& path);

}  // namespace ravik
