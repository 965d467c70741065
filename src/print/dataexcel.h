#pragma once

// The data export: the rows of one open table or cursor into a spreadsheet, XML, table or CSV file,
// and the rows of a spreadsheet file back into a cursor.

#include "frame/context.h"

namespace ravik {

/// `dataexcel`. A form sets the properties and calls `export_data` or `imp_xls`. Every writer makes
/// the whole file or none, and confirms only what it has written.
class Dataexcel {
public:
    explicit Dataexcel(const Context& context) : context_(context) {}

    QString ctablealias;  ///< The alias to export.
    QString cmenosub;     ///< The file; the format's own writers give it their extension.
    /// Columns by commas, in their order; empty: all. For the import, its columns.
    QString cpolia;
    QString chlavpolia;           ///< Captions of the header row of the spreadsheet, by commas.
    QString pfilter;              ///< A condition on the rows; the payroll application ignores it.
    QString corder;               ///< Their order, as for `Cursor::set_order`.
    QString ctypexportu = "XLS";  ///< "XLS", "XML", "DBF" or "CSV".
    QString ccursorimp;           ///< The import cursor.
    QString ccode;                ///< "UTF8": the CSV file is in UTF-8.
    bool lopenexcel = false;      ///< "XLS" as a workbook of today's format (XLSX), with captions.
    bool lzobrazexcel = false;    ///< Open the workbook once it is written.
    bool excelchyba = false;      ///< The spreadsheet could not be made.

    /// `export`: by `ctypexportu`. False when nothing was written.
    bool export_data();
    /// "Prepare the cursor": the rows to export, filtered and ordered, in a work cursor.
    bool pripravcursor();
    /// Today's workbook, under `cmenosub` exactly as written. Dates and moments keep their type
    /// and show as 31.12.2026 and 31.12.2026 08:05:00.
    bool exp_excel();
    bool exp_xls();  ///< An Excel 5.0 workbook.
    bool exp_xml();  ///< XML with a schema of the whole document, by whose types it is written.
    bool exp_dbf();  ///< A table of dBASE III, whose memos every dBASE program reads.
    bool exp_csv();  ///< Text with ";" between the values.
    /// The second CSV export, which writes what `exp_csv` writes.
    bool exp_csvsimple() { return exp_csv(); }
    /// Hands `cmenosub` to the desktop's program for files of its kind. 0 when it was handed
    /// over; 2 when the file is missing; 31 when this computer has no such program.
    int runexcel();
    /// "Make the import cursor": `ccursorimp` with the text columns of `cpolia`.
    bool vytvimpcursor();
    bool imp_xls();  ///< Reads the first sheet of an XLS workbook into the import cursor.
    /// "Error": the spreadsheet program cannot be started; says so and sets `excelchyba`.
    void chyba();
    /// The file that the last writer wrote.
    const QString& written() const { return written_; }

private:
    /// Where the formats' writers put the file: `cmenosub` with that extension.
    QString file_with(const QString& extension) const;
    QStringList columns() const;
    /// The columns that `cpolia` chooses, or all of those of `rows` when it chooses none.
    QStringList exported_columns(const Cursor& rows) const;
    bool confirm(const QString& title, const std::function<void(const QString& path)>& write,
                 const QString& extension);

    Context context_;
    QString written_;
};

/// The format that a file name's extension stands for: "XLSX", "XLS", "XML", "DBF" or "CSV";
/// empty for any other.
QString format_of(const QString& path);

}  // namespace ravik
