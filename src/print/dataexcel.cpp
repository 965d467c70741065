/*
 * Exports an open table to XLSX, XLS, XML, DBF or CSV, and imports the first sheet of an XLS
 * workbook into a cursor. `export_data` picks the writer; the writer has `pripravcursor` open a
 * second view of the source under the alias `_export`, with the filter, order and columns wanted,
 * and reads from that. `confirm` holds what the writers other than XLSX share: preparing the view,
 * naming the file and reporting the outcome. `export_data` closes the view at the end, so a writer
 * called directly leaves it open until the next export.
 */
#include "print/dataexcel.h"

#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/store/workspace.h"
#include "print/biff.h"
#include "print/xlsx_writer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <freexl.h>

namespace ravik {

namespace {

// Also the name of the row elements in the XML export, so a change here changes those files.
constexpr auto work_alias = "_export";
constexpr auto done = "Export bol ukončený...";
// The heading row counts too, which leaves 1,048,575 rows for data.
constexpr auto xlsx_row_limit = 1'048'576;
// Both the width of the columns that `vytvimpcursor` makes and the length to which imported texts
// are cut.
constexpr int import_width = 100;

/// The columns of `_export` with their values on its current row.
Values values_of(const Cursor& rows, const QStringList& names) {
    Values values;
    values.reserve(names.size());
    for (const QString& name : names)
        values.push_back(rows.value(name));
    return values;
}

QString csv_value(const Value& value, const Field& field, bool century) {
    // A value with nothing to show gives an empty text and not a missing one, so the columns after
    // it keep their places.
    if (value.is_null())
        return {};
    if (field.type.is_number())
        return value.as<Decimal>().rounded().text();
    // A moment is written as its date alone; its time does not reach the CSV file.
    if (field.type.kind == Kind::Date || field.type.kind == Kind::DateTime) {
        const QDate date = value.as<QDate>();
        return date.isValid() ? date_text(date, century) : QString();
    }
    if (field.type.kind == Kind::Logical)
        return value.as<bool>() ? ".T." : ".F.";
    if (field.type.kind == Kind::Blob)
        return {};
    return value.as<QString>().trimmed();
}

/// In the form of the type that the schema gives the column.
QString xml_value(const Value& value, const FieldType& type) {
    // Nulls and empty dates must be held back by the caller, since an empty text is no valid date
    // or number for the schema.
    switch (type.kind) {
    case Kind::Date: return value.as<QDate>().toString(Qt::ISODate);
    case Kind::DateTime: {
        const DateTime moment = value.as<DateTime>().whole_seconds();
        // Gives the form of xsd:dateTime, such as 2026-12-31T08:05:00.
        return moment.date().toString(Qt::ISODate) + 'T' + moment.time().toString(Qt::ISODate);
    }
    case Kind::Logical: return value.as<bool>() ? "true" : "false";
    case Kind::Number:
    case Kind::Integer: return value.as<Decimal>().text();
    default: return value.as<QString>().trimmed();
    }
}

}  // namespace

QString format_of(const QString& path) {
    // "a.xlsx" gives "XLSX", while "a.txt" and a name without a suffix give an empty text.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return QStringList{"XLSX", "XLS", "XML", "DBF", "CSV"}.contains(suffix) ? suffix : QString();
}

QString Dataexcel::file_with(const QString& extension) const {
    // Replaces the suffix or adds one: both "out.txt" and "out" give "out.csv" for "csv". The
    // folder stays as it was typed.
    const QFileInfo file(cmenosub);
    const QString base = file.suffix().isEmpty()
                             ? cmenosub
                             : cmenosub.left(cmenosub.size() - file.suffix().size() - 1);
    return base + "." + extension;
}

// Blank parts are dropped, so " ID, ,Nazov" gives id and nazov. An empty list means that nothing
// was chosen, which `exported_columns` turns into all the fields.
QStringList Dataexcel::columns() const {
    QStringList names;
    for (const QString& name : cpolia.split(',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed().toLower();
    return names;
}

QStringList Dataexcel::exported_columns(const Cursor& rows) const {
    const QStringList chosen = columns();
    return chosen.isEmpty() ? names_of(rows.fields()) : chosen;
}

// Must succeed before a writer touches `_export`. False without a message means that the source is
// not open; other failures have been shown to the user by then.
bool Dataexcel::pripravcursor() {
    Workspace& workspace = context_.workspace;
    // A view left by an earlier export would carry its old filter and columns.
    workspace.close(work_alias);
    Cursor* source = workspace.find(ctablealias);
    if (!source)
        return false;
    try {
        // Read where the source is kept, so that the source keeps its own filter, order and row.
        Cursor& rows = workspace.open(source->database(), source->structure().name,
                                      {.alias = work_alias, .buffering = Buffering::None});
        if (!pfilter.trimmed().isEmpty() && context_.oapp.ctypapl != "M")
            rows.set_filter(pfilter);
        rows.set_order(corder);
        QStringList wanted = columns();
        for (const QString& name : wanted)
            rows.structure().field(name);  // An unknown column is an error, not an empty one.
        rows.narrow(wanted);
        rows.first();
        return true;
    } catch (const Error& error) {
        // No half-prepared view stays open after a failure.
        workspace.close(work_alias);
        context_.dialogs.stop(error.text(), "Export údajov");
        return false;
    }
}

// With `lopenexcel`, XLS takes the same way as XLSX. A kind that is not listed writes nothing and
// returns false.
bool Dataexcel::export_data() {
    const QString kind = ctypexportu.trimmed().toUpper();
    bool wrote = false;
    if (kind == "XLS")
        wrote = lopenexcel ? exp_excel() : exp_xls();
    else if (kind == "XLSX")
        wrote = exp_excel();
    else if (kind == "XML")
        wrote = exp_xml();
    else if (kind == "DBF")
        wrote = exp_dbf();
    else if (kind == "CSV")
        wrote = exp_csv();
    // Done after success and failure alike, so that the view does not outlive the export.
    context_.workspace.close(work_alias);
    return wrote;
}

// `write` reports failure by throwing an `Error`, which becomes a message here. `written_` is set
// only after it has returned, so it never names a file whose export failed.
bool Dataexcel::confirm(const QString& title, const std::function<void(const QString&)>& write,
                        const QString& extension) {
    if (!pripravcursor())
        return false;
    const QString path = extension.isEmpty() ? cmenosub : file_with(extension);
    try {
        write(path);
    } catch (const Error& error) {
        context_.dialogs.show({"Export sa nepodaril: " + error.text(), title, Icon::Stop});
        return false;
    }
    written_ = path;
    context_.dialogs.show({done, title, Icon::Question});
    return true;
}

// Does not go through `confirm`, because it writes to `cmenosub` exactly as given and may open the
// result instead of announcing the end.
bool Dataexcel::exp_excel() {
    excelchyba = false;
    if (!pripravcursor())
        return false;
    const Notice notice(context_.dialogs, "Tvorba XLSX tabuľky...");
    Cursor& rows = context_.workspace[work_alias];
    const QStringList names = exported_columns(rows);
    try {
        // The added one is the heading row: 1,048,575 rows still pass, one more is refused before
        // any file is begun.
        if (rows.count() + 1 > xlsx_row_limit)
            throw BadValue(QString("Zošit XLSX pojme najviac %1 riadkov.").arg(xlsx_row_limit - 1));
        AtomicFile file(cmenosub);
        // Headings are split with their empty parts kept, so "A,,C" still lines up with three
        // columns.
        write_xlsx(file.temporary_path(), rows,
                   {names, chlavpolia.split(','), !columns().isEmpty()});
        // An error in the writing skips this step, so an unfinished workbook does not get the
        // final name.
        file.commit();
    } catch (const Error& error) {
        context_.dialogs.show(
            {"Export sa nepodaril: " + error.text(), "Export MS Excel", Icon::Stop});
        return false;
    }
    written_ = cmenosub;
    // The file is already saved, so a failure to open it only informs the user and the export
    // still counts as done.
    if (lzobrazexcel && runexcel() != 0)
        context_.dialogs.inform("Zošit " + cmenosub +
                                    " je uložený, ale tento počítač nemá program, ktorý ho otvorí.",
                                "Export MS Excel");
    return true;
}

// Returns 0 when the opener was started, 2 when the file is not there and 31 when there is no
// opener or it did not start. What the opener does afterwards is not known here.
int Dataexcel::runexcel() {
    if (!file_exists(cmenosub))
        return 2;
    // The path is made absolute below, so that it does not depend on the folder in which the
    // opener runs.
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty() ||
        !QProcess::startDetached(opener, {QFileInfo(cmenosub).absoluteFilePath()}))
        return 31;
    return 0;
}

bool Dataexcel::exp_xls() {
    return confirm(
        "Export MS Excel",
        [&](const QString& path) {
            Cursor& rows = context_.workspace[work_alias];
            const QStringList names = exported_columns(rows);
            BiffSheet sheet;
            Values header;
            for (const QString& name : names)
                header.emplace_back(name);
            // The heading takes one of the sheet's 16384 rows, so 16383 are left for data; a
            // longer table ends in the message of `confirm`.
            sheet.add_row(header);
            for (Cursor& at : rows)
                sheet.add_row(values_of(at, names));
            // The file is touched only when the whole workbook is ready in memory, so too many
            // rows do not harm an older file.
            write_file(path, sheet.workbook(ctablealias.left(31)));
        },
        "xls");
}

bool Dataexcel::exp_xml() {
    return confirm(
        "Export do formátu XML",
        [&](const QString& path) {
            Cursor& rows = context_.workspace[work_alias];
            const QStringList names = exported_columns(rows);
            const QString xsd = "http://www.w3.org/2001/XMLSchema";
            QByteArray bytes;
            QXmlStreamWriter xml(&bytes);
            xml.setAutoFormatting(true);
            xml.writeStartDocument();
            xml.writeStartElement("data");
            // The prefix must be "xsd", because the type names below, such as "xsd:decimal", are
            // written as plain text that relies on it.
            xml.writeNamespace(xsd, "xsd");
            // The schema describes the whole document, itself included, so that a reader that
            // knows schemas checks every row by it.
            xml.writeStartElement(xsd, "schema");
            xml.writeStartElement(xsd, "element");
            xml.writeAttribute("name", "data");
            xml.writeStartElement(xsd, "complexType");
            xml.writeStartElement(xsd, "sequence");
            // Makes room in the row sequence for the schema element itself, which comes first
            // inside "data"; "skip" keeps a reader from checking it in turn.
            xml.writeEmptyElement(xsd, "any");
            xml.writeAttribute("namespace", xsd);
            xml.writeAttribute("processContents", "skip");
            xml.writeStartElement(xsd, "element");
            xml.writeAttribute("name", work_alias);
            xml.writeAttribute("minOccurs", "0");
            xml.writeAttribute("maxOccurs", "unbounded");
            xml.writeStartElement(xsd, "complexType");
            xml.writeStartElement(xsd, "sequence");
            for (const QString& name : names) {
                const FieldType type = rows.structure().field(name).type;
                xml.writeEmptyElement(xsd, "element");
                xml.writeAttribute("name", name);
                // Optional, because the rows below leave out nulls and empty dates.
                xml.writeAttribute("minOccurs", "0");
                xml.writeAttribute("type", type.is_number()              ? "xsd:decimal"
                                           : type.kind == Kind::Date     ? "xsd:date"
                                           : type.kind == Kind::DateTime ? "xsd:dateTime"
                                           : type.kind == Kind::Logical  ? "xsd:boolean"
                                                                         : "xsd:string");
            }
            // Seven elements are open below "data": the schema, then element, complexType and
            // sequence for the document, and the same three for the row. Another level above needs
            // another step here.
            for (int n = 0; n < 7; ++n)  // Down to the document's own element.
                xml.writeEndElement();
            for (Cursor& at : rows) {
                xml.writeStartElement(work_alias);
                for (const QString& name : names) {
                    const Value value = at.value(name);
                    const FieldType type = rows.structure().field(name).type;
                    // An element without text would not be a valid xsd:date, so the column is left
                    // out of that row.
                    if (value.is_null() || (type.is_date() && value.as<DateTime>().is_empty()))
                        continue;
                    xml.writeTextElement(name, xml_value(value, type));
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
            xml.writeEndDocument();
            write_file(path, bytes);
        },
        "xml");
}

bool Dataexcel::exp_dbf() {
    return confirm(
        "Export do formátu DBF",
        [&](const QString& path) {
            Cursor& rows = context_.workspace[work_alias];
            Fields fields;
            // The file's fields follow the chosen order, and the rows are read by the same list,
            // so values and fields always match by position.
            for (const QString& name : exported_columns(rows))
                fields.push_back(rows.structure().field(name));
            DbfWriter writer(path, fields, {.dbase = true});  // Every dBASE program reads it.
            for (Cursor& at : rows)
                writer.add(values_of(at, names_of(fields)));
            // Reached only when every row was written; an error before it leaves the file
            // uncommitted.
            writer.commit();
        },
        "dbf");
}

bool Dataexcel::exp_csv() {
    return confirm(
        "Export do formátu CSV",
        [&](const QString& path) {
            Cursor& rows = context_.workspace[work_alias];
            // The pointers lead into the structure of `_export`, which stays open while the rows
            // are read.
            std::vector<const Field*> fields;
            for (const QString& name : exported_columns(rows))
                fields.push_back(&rows.structure().field(name));
            const bool century = context_.oapp.setup().century;
            QStringList lines;
            for (Cursor& at : rows) {
                QStringList values;
                for (const Field* field : fields)
                    values << csv_value(at.value(field->name), *field, century);
                lines << values.join(';');
            }
            // There is no heading line, and no line break follows the last row.
            const QString text = lines.join("\r\n");
            // Any other value of `ccode`, an empty one included, means Windows-1250. The UTF-8
            // text gets no byte order mark.
            write_file(path, ccode.trimmed().toUpper() == "UTF8"
                                 ? text.toUtf8()
                                 : encode(text, CodePage::Windows1250).bytes);
        },
        "csv");
}

// With a list of columns the target is made anew, and its earlier content is gone. Without one the
// caller must have opened the target already; the result says whether there is one to fill.
bool Dataexcel::vytvimpcursor() {
    const QStringList names = columns();
    if (!names.isEmpty()) {
        Fields fields;
        for (const QString& name : names)
            fields.push_back({name, types::text(import_width)});
        context_.workspace.close(ccursorimp);
        context_.workspace.create(Table{ccursorimp.trimmed().toLower(), fields, {}});
    }
    return context_.workspace.is_open(ccursorimp);
}

bool Dataexcel::imp_xls() {
    if (!vytvimpcursor())
        return false;
    Cursor& target = context_.workspace[ccursorimp];
    const QStringList names = names_of(target.fields());
    const QString path = file_with("xls");
    const void* handle = nullptr;
    try {
        if (freexl_open(path.toLocal8Bit().constData(), &handle) != FREEXL_OK)
            throw FileError("Súbor " + path + " sa nedá čítať ako zošit XLS.");
        // Set only after a successful open, and it closes the workbook on every way out of the
        // block, errors included.
        const auto closing = qScopeGuard([&] { freexl_close(handle); });
        unsigned int row_count = 0;
        unsigned short column_count = 0;
        if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &row_count, &column_count) != FREEXL_OK)
            throw FileError("Zošit " + path + " nemá čitateľný hárok.");
        // The sheet is read whole before the first row is added, so a cell that cannot be read
        // leaves the target untouched.
        std::vector<Record> read;
        // Begins at the very first row, so a heading in the sheet is imported like any other row.
        for (unsigned int row = 0; row < row_count; ++row) {
            std::vector<Cell> cells;
            // Columns are matched by position and not by heading. With three names and five
            // columns in the sheet, the last two are ignored.
            for (unsigned short column = 0; column < column_count && column < names.size();
                 ++column) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                    throw FileError("Bunka zošita " + path + " sa nedá čítať.");
                QString text;
                switch (cell.type) {
                case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE:
                    text = Decimal::from_double(cell.value.double_value).text();
                    break;
                // FreeXL hands over dates and times as UTF-8 text as well, so they are stored as
                // they come.
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: text = QString::fromUtf8(cell.value.text_value); break;
                // An empty cell or one of another type gives an empty text, so the record still
                // has a value for that column.
                default: break;
                }
                cells.emplace_back(names[column], text.left(import_width));
            }
            read.emplace_back(std::move(cells));
        }
        for (const Record& row : read)
            target.append(row);
    } catch (const Error& error) {
        context_.dialogs.show(
            {"Import sa nepodaril: " + error.text(), "Import z MS Excel", Icon::Stop});
        return false;
    }
    context_.dialogs.show({"Import bol uskutočnený...", "Import z MS Excel", Icon::Question});
    return true;
}

// The flag stays set until the next `exp_excel` clears it.
void Dataexcel::chyba() {
    context_.dialogs.show({"Chyba vytvorenia objektu MS Excel. MS Excel sa nedá na tomto počítači "
                           "spustiť.\r\nTvorbu dokumentu spustite bez zaškrtnutia poľa "
                           "'Zobrazovať vytvorenie listu'",
                           "Prevod do MS Excel", Icon::Question});
    excelchyba = true;
}

}  // namespace ravik
