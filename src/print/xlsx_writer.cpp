/*
 * Writes the rows of a cursor as a workbook with one sheet, streaming it into a zip package.
 * write_xlsx hands the packer a list of parts, each with a function that yields its next bytes:
 * the fixed parts come from constants, the sheet from SheetXml. SheetXml moves the cursor forward
 * while the packer reads, so the XML of the whole table is never held in memory. The sheet is
 * produced in one pass and cannot be rewound.
 */
#include "print/xlsx_writer.h"

#include "platform/archive/zip.h"
#include "platform/core/error.h"

#include <cstdio>
#include <cstring>

namespace ravik {
namespace {

// Declares the type of each part by its path, so a part renamed or added in write_xlsx needs the
// same change here.
constexpr auto content_types =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

// The entry point of the package: from here a reader finds xl/workbook.xml.
constexpr auto package_relations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The sheet's r:id must match an Id in workbook_relations, where rId1 leads to
// worksheets/sheet1.xml.
constexpr auto workbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// Targets are relative to the folder xl, so "styles.xml" means the part xl/styles.xml.
constexpr auto workbook_relations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

/// The cell formats: 0 plain, 1 a date, 2 a date with its time.
constexpr auto styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd.mm.yyyy"/>)"
    R"(<numFmt numFmtId="165" formatCode="dd.mm.yyyy hh:mm:ss"/></numFmts>)"
    R"(<fonts count="1"><font><sz val="11"/><color theme="1"/><name val="Calibri"/>)"
    R"(<family val="2"/><scheme val="minor"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
    R"(</cellStyles><dxfs count="0"/><tableStyles count="0"/></styleSheet>)";

// Compared with QString::size(), so it counts UTF-16 units before escaping: 32,767 units are
// written, 32,768 are not.
constexpr int longest_text = 32'767;  // What a cell holds; a longer text leaves its cell empty.

// Sixteen significant digits hide the noise of binary fractions: 0.1 gives "0.1", where seventeen
// digits would give 0.10000000000000001. The longest result, with sign, point and exponent, stays
// well within the 32 characters.
QByteArray number_text(double number) {
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%.16G", number);
    return QByteArray(digits, length);
}

/// Days since the spreadsheet's epoch, which counts 29 February 1900 as a day.
double serial_of(const DateTime& moment) {
    const QDate date = moment.date();
    // From 1 March 1900 on, the plain distance from 30 December 1899 is right: that day gives 61.
    // Earlier dates lose one, so 28 February 1900 gives 59 and 1 January 1900 gives 1; 60 is left
    // to the day that never was.
    const qint64 days = QDate(1899, 12, 30).daysTo(date) - (date < QDate(1900, 3, 1) ? 1 : 0);
    // The time is the fraction of a day: noon adds 43,200 / 86,400 = 0.5.
    return double(days) + QTime(0, 0).secsTo(moment.time()) / 86'400.0;
}

/// A column's letters: A to Z, then AA and on.
QByteArray column_letters(int column) {
    QByteArray letters;
    // Works from the last letter to the first in a base 26 that has no zero, hence the "- 1" in
    // both places. Column 25 gives rest 26 and "Z"; column 26 gives rest 27, so "A", then rest 1,
    // so "AA".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(char('A' + (rest - 1) % 26));
    return letters;
}

/// Text as XML holds it: control characters, which XML cannot hold, as the spreadsheet's escapes.
void append_escaped(QByteArray& xml, const QByteArray& text) {
    for (const char c : text) {
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        default:
            // The cast keeps the bytes of multi-byte UTF-8 characters out of this branch, as they
            // would be negative where char is signed. A carriage return becomes "_x000D_"; tab and
            // line feed pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                xml += "_x" + QByteArray::number(int(c), 16).rightJustified(4, '0').toUpper() + '_';
            else
                xml += c;
        }
    }
}

/// The XML of the sheet, made a row at a time as it is read.
class SheetXml {
public:
    // Keeps references to both arguments and pointers into the cursor's structure, so they must
    // outlive this object. fields_ and letters_ run parallel to columns.names and share its index.
    SheetXml(Cursor& rows, const XlsxColumns& columns) : rows_(rows), columns_(columns) {
        for (const QString& name : columns.names) {
            fields_.push_back(&rows.structure().field(name));
            letters_.push_back(column_letters(int(letters_.size())));
        }
    }

    /// At most `count` bytes more; none at the end.
    qint64 read(char* into, qint64 count) {
        // Gathers at least `count` bytes before giving any out, so a short answer comes only once
        // the closing tags have been made.
        while (pending_.size() - taken_ < count && stage_ != Stage::Done)
            make_more();
        const qint64 given = std::min<qint64>(count, pending_.size() - taken_);
        std::memcpy(into, pending_.constData() + taken_, std::size_t(given));
        taken_ += given;
        // A buffer read to its end is emptied at once; otherwise the unread rest waits for the
        // next call, and make_more() drops the part already given.
        if (taken_ == pending_.size()) {
            pending_.clear();
            taken_ = 0;
        }
        return given;
    }

private:
    enum class Stage { Start, Rows, Done };

    // Appends one piece per call: the opening with the captions, a single row, or the closing
    // tags. An empty table goes straight from the opening to the closing tags, which leaves a
    // sheet of captions alone.
    void make_more() {
        if (taken_ > 0) {
            pending_.remove(0, taken_);
            taken_ = 0;
        }
        if (stage_ == Stage::Start) {
            start();
            stage_ = Stage::Rows;
            on_row_ = rows_.first();
        } else if (on_row_) {
            write_row();
            on_row_ = rows_.next();
        } else {
            pending_ += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
                        "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
            stage_ = Stage::Done;
        }
    }

    void start() {
        pending_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships\">";
        // The extent of the cells, which readers that stream a sheet take as its size: every
        // column has its caption, and every row is written.
        const QByteArray last_column = letters_.empty() ? QByteArray("A") : letters_.back();
        // The extra row is that of the captions: three columns and ten records give "A1:C11",
        // while one column without records gives plain "A1".
        const qint64 last_row = rows_.count() + 1;
        pending_ += "<dimension ref=\"A1";
        if (last_row > 1 || letters_.size() > 1)
            pending_ += ':' + last_column + QByteArray::number(last_row);
        pending_ += "\"/>";
        QByteArray widths;
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            // Wide enough that a date shows whole, and not as "###"; in the program's own units,
            // characters of seven pixels and five of padding, in 256ths.
            if (!fields_[column]->type.is_date())
                continue;
            const int characters = fields_[column]->type.kind == Kind::Date ? 11 : 20;
            // A date of 11 characters gives 82 / 7 * 256 = 2998.86, cut to 2998, so a width of
            // 11.7109375; with the time, 20 characters give 20.7109375.
            const double width = int((characters * 7 + 5) / 7.0 * 256) / 256.0;
            const QByteArray place = QByteArray::number(column + 1);
            widths += "<col min=\"" + place + "\" max=\"" + place + "\" width=\"" +
                      number_text(width) + "\" customWidth=\"1\"/>";
        }
        // The format does not allow an empty cols element, so it is left out when no column holds
        // a date. It also has to stand before sheetData.
        if (!widths.isEmpty())
            pending_ += "<cols>" + widths + "</cols>";
        pending_ += "<sheetData><row r=\"1\">";
        for (int column = 0; column < columns_.names.size(); ++column) {
            // A missing or blank caption falls back to the field's name; the list of captions may
            // be shorter than that of the names.
            const QString caption =
                column < columns_.captions.size() && !columns_.captions[column].trimmed().isEmpty()
                    ? columns_.captions[column].trimmed()
                    : columns_.names[column];
            write_text(column, caption);
        }
        pending_ += "</row>";
        // Records start below the captions. Until here row_ is 1, which open_cell() relies on
        // because row_text_ is not yet filled.
        row_ = 2;
    }

    void write_row() {
        row_text_ = QByteArray::number(row_);
        pending_ += "<row r=\"" + row_text_ + "\">";
        for (int column = 0; column < columns_.names.size(); ++column) {
            const Value value = rows_.value(columns_.names[column]);
            // A skipped value writes no cell at all. Its neighbours keep their places because each
            // cell carries its own reference, such as "C5".
            if (!value.is_null() && !(columns_.leaves_empty_blank && value.is_empty()))
                write_cell(column, value);
        }
        pending_ += "</row>";
        ++row_;
    }

    // The field's type, not the value, picks the form of the cell. A type that matches no branch
    // leaves the cell out.
    void write_cell(int column, const Value& value) {
        const FieldType& type = fields_[column]->type;
        if (type.is_number()) {
            open_cell(column, "");
            pending_ += "<v>" + number_text(value.as<Decimal>().to_double()) + "</v></c>";
        } else if (type.is_date()) {
            const DateTime moment = value.as<DateTime>().whole_seconds();
            // Checked before open_cell(), since returning after it would leave an unclosed element
            // in the sheet.
            if (moment.is_empty())
                return;
            // The style numbers are positions in cellXfs of `styles`, counted from 0; reordering
            // the formats there would change how dates show.
            open_cell(column, type.kind == Kind::Date ? " s=\"1\"" : " s=\"2\"");
            pending_ += "<v>" + number_text(serial_of(moment)) + "</v></c>";
        } else if (type.kind == Kind::Logical) {
            open_cell(column, " t=\"b\"");
            pending_ += value.as<bool>() ? "<v>1</v></c>" : "<v>0</v></c>";
        } else if (type.is_text()) {
            // Always a text cell: a text that begins with "=" is no formula. A line in a cell
            // ends in LF alone.
            write_text(column,
                       rows_.padded(ColumnInfo(columns_.names[column])).replace("\r\n", "\n"));
        }
    }

    // Serves captions and text fields alike. The text stands inline in the sheet, so the package
    // needs no table of shared strings, and xml:space keeps leading and trailing blanks.
    void write_text(int column, const QString& text) {
        if (text.isEmpty() || text.size() > longest_text)
            return;
        open_cell(column, " t=\"inlineStr\"");
        pending_ += "<is><t xml:space=\"preserve\">";
        append_escaped(pending_, text.toUtf8());
        pending_ += "</t></is></c>";
    }

    // Leaves the element open: the caller adds the content and the closing tag. Attributes must
    // begin with a space, as they directly follow the quote of the reference.
    void open_cell(int column, const char* attributes) {
        pending_ += "<c r=\"" + letters_[column] + (row_ == 1 ? QByteArray("1") : row_text_) + '"' +
                    attributes + '>';
    }

    Cursor& rows_;
    const XlsxColumns& columns_;
    std::vector<const Field*> fields_;
    std::vector<QByteArray> letters_;
    Stage stage_ = Stage::Start;
    bool on_row_ = false;
    qint64 row_ = 1;
    // The digits of row_, made once per record and reused by each of its cells.
    QByteArray row_text_;
    QByteArray pending_;
    // How many bytes at the front of pending_ have already been given out.
    qsizetype taken_ = 0;
};

}  // namespace

void write_xlsx(const QString& path, Cursor& rows, const XlsxColumns& columns) {
    SheetXml sheet(rows, columns);
    std::vector<StreamedEntry> parts;
    for (const auto& [name, text] : {std::pair{"[Content_Types].xml", content_types},
                                     {"_rels/.rels", package_relations},
                                     {"xl/workbook.xml", workbook},
                                     {"xl/_rels/workbook.xml.rels", workbook_relations},
                                     {"xl/styles.xml", styles}}) {
        // Each function carries its own position in `taken` and returns 0 once its text is used
        // up. The view stays valid because it points at a string constant.
        parts.push_back({name, [text = QByteArrayView(text),
                                taken = qsizetype(0)](char* data, qint64 length) mutable {
                             const qsizetype given =
                                 std::min<qsizetype>(length, text.size() - taken);
                             std::memcpy(data, text.data() + taken, std::size_t(given));
                             taken += given;
                             return qint64(given);
                         }});
    }
    // Captures the sheet by reference, so `sheet` has to live until the packing below is done; the
    // cursor moves only while this part is being read.
    parts.push_back({"xl/worksheets/sheet1.xml",
                     [&sheet](char* data, qint64 length) { return sheet.read(data, length); }});
    pack_zip_streamed(path, parts);
}

}  // namespace ravik
