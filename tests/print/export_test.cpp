/*
 * Exports one small cursor, and in ForeignReaders a full order, to CSV, XLS, XLSX, XML and DBF,
 * and has independent programs read the files back. Dataexcel is steered by its fields, set before
 * each call: ctablealias names the rows, ctypexportu the format, cmenosub the file, and lopenexcel
 * turns an XLS export into an .xlsx workbook. The fields keep their values between calls, so a
 * second export in one test inherits what the first one set. Success or failure is judged by the
 * return value together with the dialog texts.
 */
#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "print/biff.h"
#include "print/dataexcel.h"
#include "schema/zakazka.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QThread>
#include <freexl.h>

namespace ravik {
namespace {

/// The cells of the first sheet, as FreeXL reads them: texts, and numbers as "n:VALUE".
std::vector<QStringList> read_with_freexl(const QString& path) {
    const void* handle = nullptr;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can leave only functions that
    // return nothing.
    EXPECT_EQ(freexl_open(path.toLocal8Bit(), &handle), FREEXL_OK);
    std::vector<QStringList> rows;
    unsigned int row_count = 0;
    unsigned short column_count = 0;
    freexl_select_active_worksheet(handle, 0);
    freexl_worksheet_dimensions(handle, &row_count, &column_count);
    for (unsigned int row = 0; row < row_count; ++row) {
        QStringList cells;
        for (unsigned short column = 0; column < column_count; ++column) {
            FreeXL_CellValue cell;
            freexl_get_cell_value(handle, row, column, &cell);
            // FreeXL hands out a date as text, such as 2026-12-21, so it shares the branch of the
            // texts.
            if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT ||
                cell.type == FREEXL_CELL_DATE)
                cells << QString::fromUtf8(cell.value.text_value);
            else if (cell.type == FREEXL_CELL_INT)
                cells << "n:" + QString::number(cell.value.int_value);
            else if (cell.type == FREEXL_CELL_DOUBLE)
                cells << "n:" + QString::number(cell.value.double_value);
            else
                cells << "";
        }
        rows.push_back(cells);
    }
    freexl_close(handle);
    return rows;
}

/// The opener's shell makes the file before it writes into it, so an empty file is not yet done.
bool wait_until_file(const QString& path) {
    const auto written = [&] { return QFile::exists(path) && !read_file(path).isEmpty(); };
    // Up to 100 waits of 50 ms, so about five seconds. The last check after the loop decides the
    // result.
    for (int tries = 0; tries < 100 && !written(); ++tries)
        QThread::msleep(50);
    return written();
}

// Its three rows hold the awkward cases: a semicolon inside a text, a text that looks like a
// formula, and an empty date, a zero amount and an empty name.
class Export : public LocalCompanyTest {
protected:
    Export() : excel(context) {
        Cursor& rows = workspace.create(Table{
            "vypis",
            {{"nazov", types::text(20)}, {"suma", types::number(10, 2)}, {"datum", types::date}},
            {}});
        rows.append({{"nazov", "Čučoriedka; a"}, {"suma", 12.5_d}, {"datum", QDate(2026, 12, 21)}});
        rows.append({{"nazov", "=SUM(B1:B9)"}, {"suma", 0}, {"datum", QDate()}});
        rows.append({{"nazov", ""}, {"suma", 1234.56_d}, {"datum", QDate(2026, 1, 2)}});
        excel.ctablealias = "vypis";
        // The ending is a placeholder: an export replaces it with that of its format, so CSV goes
        // to vypis.csv.
        excel.cmenosub = folder / "vypis.txt";
    }

    const TempFolder folder;
    Dataexcel excel;
};

TEST_F(Export, CsvKeepsItsColumnsWithoutQuotesOrAHeader) {
    excel.ctypexportu = "CSV";
    ASSERT_TRUE(excel.export_data());
    EXPECT_EQ(excel.written(), folder / "vypis.csv");
    // Amounts are rounded to whole numbers, 12.5 to 13 and 1234.56 to 1235. An empty date leaves
    // its column empty, and no line end follows the last row.
    EXPECT_EQ(folder.read("vypis.csv"),
              encode(u"Čučoriedka; a;13;21.12.2026\r\n=SUM(B1:B9);0;\r\n;1235;02.01.2026",
                     CodePage::Windows1250)
                  .bytes);
    EXPECT_THAT(dialogs.take(), testing::ElementsAre("Export bol ukončený..."));
    const QByteArray csv = folder.read("vypis.csv");
    // Removed so that the comparison cannot succeed on the file of the first export.
    remove_file(folder / "vypis.csv");
    ASSERT_TRUE(excel.exp_csvsimple());  // The second CSV export writes what the first does.
    EXPECT_EQ(folder.read("vypis.csv"), csv);
    EXPECT_THAT(dialogs.take(), testing::ElementsAre("Export bol ukončený..."));

    excel.ccode = "UTF8";
    // The filter drops the row with amount 0, and the descending order puts 1234.56 first. That
    // row has an empty name, so the expected text begins with a line end.
    excel.cpolia = "nazov";
    excel.pfilter = "suma > 10";
    excel.corder = "suma DESC";
    ASSERT_TRUE(excel.export_data());
    EXPECT_EQ(folder.read("vypis.csv"), QString("\r\nČučoriedka; a").toUtf8());
}

TEST_F(Export, ASpreadsheetProgramThatCannotStartIsReportedAndMarkedUntilTheNextExport) {
    // Sets the mark directly, as a failed start of the program would. The export below succeeds
    // and must clear it.
    excel.chyba();
    EXPECT_TRUE(excel.excelchyba);
    EXPECT_THAT(dialogs.take(), testing::ElementsAre(Mentions("MS Excel sa nedá na tomto")));
    excel.ctypexportu = "XLS";
    excel.lopenexcel = true;
    excel.cmenosub = folder / "vypis.xlsx";
    ASSERT_TRUE(excel.export_data());
    EXPECT_FALSE(excel.excelchyba);
}

TEST_F(Export, XlsxHoldsMarkupAndControlCharactersPastColumnZAndOldDates) {
    // 28 text columns and one moment make 29, so s27 falls in column AB and kedy in AC, beyond the
    // single letters.
    Fields wide;
    for (int column = 0; column < 28; ++column)
        wide.push_back({QString("s%1").arg(column), types::text(12)});
    wide.push_back({"kedy", types::date_time});
    Cursor& rows = workspace.create(Table{"siroka", wide, {}});
    // Spreadsheets count a 29 February 1900 that never was, so days before March 1900 need a
    // number one lower than later days do. 10 February 1900 is 41; written as 42 it would be read
    // back as the 11th.
    rows.append(
        {{"s0", "x"}, {"s27", "<a> & \"b\"\t\x01"}, {"kedy", DateTime({1900, 2, 10}, {12, 0})}});
    rows.append({{"kedy", DateTime({2026, 3, 1}, {6, 30, 15})}});
    excel.ctablealias = "siroka";
    excel.ctypexportu = "XLSX";
    excel.cmenosub = folder / "siroka.xlsx";
    ASSERT_TRUE(excel.export_data());
    // The script skips cells that hold only blanks, so the text columns without a value do not
    // show. Texts keep their field width of 12: x is followed by 11 blanks, and the 11 characters
    // of s27 by one.
    const QString cells = python("import openpyxl, sys\n"
                                 "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for row in sheet.iter_rows(min_row=2):\n"
                                 "    print('|'.join(f'{c.coordinate}={c.value!r}' for c in row\n"
                                 "                   if str(c.value).strip()))\n",
                                 {folder / "siroka.xlsx"});
    EXPECT_EQ(cells.split('\n', Qt::SkipEmptyParts),
              (QStringList{"A2='x           '|AB2='<a> & \"b\"\\t_x0001_ '|"
                           "AC2=datetime.datetime(1900, 2, 10, 12, 0)",
                           "AC3=datetime.datetime(2026, 3, 1, 6, 30, 15)"}))
        << "a control character is escaped as the spreadsheet program reads it back";
}

TEST_F(Export, XlsIsARealWorkbookWithTextCells) {
    excel.ctypexportu = "XLS";
    ASSERT_TRUE(excel.export_data());
    const auto rows = read_with_freexl(folder / "vypis.xls");
    // The heading and three rows of data.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"nazov", "suma", "datum"}));
    EXPECT_EQ(rows[1], (QStringList{"Čučoriedka; a", "n:12.5", "2026-12-21"}));
    EXPECT_EQ(rows[2][0], "=SUM(B1:B9)");  // A text, never a formula.
    EXPECT_EQ(rows[3][1], "n:1234.56");

    Dataexcel back(context);
    // The import creates this cursor with the fields named in cpolia. Two names are given for the
    // three columns of the sheet.
    back.ccursorimp = "nacitane";
    back.cpolia = "a, b";
    back.cmenosub = folder / "vypis.xls";
    ASSERT_TRUE(back.imp_xls());
    Cursor& read = workspace["nacitane"];
    // The heading counts as a row too, so there are four records, and position 1, counted from 0,
    // is the first row of data. The amount arrives as the text 12.5, not as a number.
    EXPECT_EQ(read.count(), 4);
    read.go_to_position(1);
    EXPECT_EQ(read.value("a"), Value("Čučoriedka; a"));
    EXPECT_EQ(read.value("b"), Value("12.5"));
}

TEST_F(Export, XlsxIsReadByAnotherProgramWithItsTypes) {
    excel.ctypexportu = "XLS";
    excel.lopenexcel = true;
    excel.cmenosub = folder / "vypis.xlsx";
    // Two headings for three columns: the third column falls back on its field name, datum. The
    // blank after the comma is not part of the heading.
    excel.chlavpolia = "Názov, Suma";
    excel.cpolia = "nazov,suma,datum";
    ASSERT_TRUE(excel.export_data());
    const QString cells = python("import openpyxl, sys\n"
                                 "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for row in sheet.iter_rows():\n"
                                 "    print('|'.join(f'{c.data_type}:{c.value}' for c in row))\n"
                                 "streamed = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                                 "print(streamed.active.max_row, streamed.active.max_column)\n",
                                 {folder / "vypis.xlsx"});
    // The type s on =SUM(B1:B9) shows that it is stored as a text; a formula would read as f. The
    // zero amount, the empty date and the empty name become cells without a value, which openpyxl
    // prints as n:None. The last line, 4 3, is the size in rows and columns.
    EXPECT_EQ(cells.split('\n', Qt::SkipEmptyParts),
              (QStringList{"s:Názov|s:Suma|s:datum",
                           "s:Čučoriedka; a       |n:12.5|d:2026-12-21 00:00:00",
                           "s:=SUM(B1:B9)         |n:None|n:None",
                           "n:None|n:1234.56|d:2026-01-02 00:00:00", "4 3"}))
        << "a reader that streams the sheet learns its size from the sheet's head";
}

TEST_F(Export, AFileThatCannotHoldTheRowsIsNotWrittenAndNotConfirmed) {
    Cursor& many = workspace.create(Table{"vela", {{"cislo", types::integer}}, {}});
    // Fills the sheet's limit with data alone, so the heading row makes it one too many.
    for (int n = 0; n < BiffSheet::max_rows; ++n)
        many.append({{"cislo", n}});
    excel.ctablealias = "vela";
    excel.ctypexportu = "XLS";
    EXPECT_FALSE(excel.export_data());
    EXPECT_THAT(dialogs.take(),
                testing::ElementsAre(Mentions("Súbor XLS pojme najviac 16384 riadkov.")));
    // The limit must stop the export before a file appears, so that nobody takes a cut-off
    // workbook for a complete one.
    EXPECT_FALSE(file_exists(folder / "vypis.xls"));

    excel.ctablealias = "vypis";
    excel.ctypexportu = "CSV";
    // The folder "chyba" was never made, so the file cannot be opened. The failure has to replace
    // the usual confirmation, not stand beside it.
    excel.cmenosub = folder / "chyba/vypis.csv";
    EXPECT_FALSE(excel.export_data());
    EXPECT_THAT(dialogs.take(), testing::ElementsAre(Mentions("Export sa nepodaril")));
}

TEST_F(Export, XmlAndDbfAreReadByOtherPrograms) {
    excel.cpolia = "nazov,suma";
    // Each file as another program reads it back.
    const std::tuple<const char*, const char*, QStringList> cases[] = {
        {"XML",
         "import sys, xml.etree.ElementTree as tree\n"
         "for row in tree.parse(sys.argv[1]).getroot().findall('_export'):\n"
         "    print('|'.join(f'{c.tag}={c.text}' for c in row))\n",
         {"nazov=Čučoriedka; a|suma=12.5", "nazov==SUM(B1:B9)|suma=0", "nazov=None|suma=1234.56"}},
        {"DBF",
         "import sys, dbfread\n"
         "for row in dbfread.DBF(sys.argv[1], encoding='cp1250'):\n"
         "    print(f\"{row['NAZOV']}|{row['SUMA']}\")\n",
         {"Čučoriedka; a|12.5", "=SUM(B1:B9)|0.0", "|1234.56"}},
    };
    // The row with the formula-like name reads nazov==SUM in the XML case: the first equals sign
    // is the script's separator, the second belongs to the text.
    for (const auto& [format, reader, rows] : cases) {
        SCOPED_TRACE(format);
        excel.ctypexportu = format;
        ASSERT_TRUE(excel.export_data());
        const QString read = python(reader, {folder / ("vypis." + QString(format).toLower())});
        EXPECT_EQ(read.split('\n', Qt::SkipEmptyParts), rows);
    }
    EXPECT_THAT(dialogs.take(), testing::Each("Export bol ukončený..."));
}

/// One value as each reader below prints it: dates as 2026-12-02, moments as 2026-12-02 08:00:05,
/// numbers without trailing zeros, logicals as T or F, and texts without the blanks around them.
QString canonical(const Value& value, const FieldType& type) {
    // Matches the empty text that the scripts print for a missing value.
    if (value.is_null())
        return {};
    switch (type.kind) {
    case Kind::Date: return iso_text(value.as<QDate>());
    case Kind::DateTime: return iso_text(value.as<DateTime>());
    case Kind::Logical: return value.as<bool>() ? "T" : "F";
    case Kind::Number:
    case Kind::Integer: {
        QString number = value.as<Decimal>().text();
        // Only behind a decimal point are zeros without meaning: 12.50 becomes 12.5 and 110.00
        // becomes 110. Without the check, a plain 110 would be cut to 11.
        if (number.contains('.'))
            number.remove(QRegularExpression("\\.?0+$"));
        return number;
    }
    // Line breaks are reduced to one form, because the formats do not all keep the carriage
    // return.
    default: return value.as<QString>().trimmed().replace("\r\n", "\n");
    }
}

/// Prints "column<TAB>value" for every column of the one row of the file, in the forms of
/// `canonical`. A cell in a date format without hours prints as a date, so a lost time shows.
constexpr auto readers = R"(
import csv, datetime, decimal, re, sys
kind, path = sys.argv[1], sys.argv[2]

def number(value):
    text = str(decimal.Decimal(value))
    return re.sub(r'\.?0+$', '', text) if '.' in text else text

def typed(value, with_time=True):
    if value is None:
        return ''
    if isinstance(value, bool):
        return 'T' if value else 'F'
    if isinstance(value, datetime.datetime):
        return value.strftime('%Y-%m-%d %H:%M:%S' if with_time else '%Y-%m-%d')
    if isinstance(value, datetime.date):
        return value.strftime('%Y-%m-%d')
    if isinstance(value, (int, float, decimal.Decimal)):
        return number(repr(value) if isinstance(value, float) else value)
    return value.strip().replace('\r\n', '\n')

def shown(text):
    # What LibreOffice writes of a cell's value, with the format's kind: dates, moments, numbers.
    if m := re.fullmatch(r'(\d\d)/(\d\d)/(\d{4})( \d\d:\d\d:\d\d)?', text):
        return f'{m[3]}-{m[1]}-{m[2]}' + (m[4] or '')
    if m := re.fullmatch(r'(\d\d)\.(\d\d)\.(\d{4})( \d\d:\d\d:\d\d)?', text):
        return f'{m[3]}-{m[2]}-{m[1]}' + (m[4] or '')
    if text in ('TRUE', 'FALSE'):
        return text[0]
    if re.fullmatch(r'-?\d+\.\d+', text):
        return number(text)
    return text.strip().replace('\r\n', '\n')

rows = []
if kind == 'xlsx':
    import openpyxl
    sheet = openpyxl.load_workbook(path).active
    names, cells = list(sheet.iter_rows())
    rows = [(n.value, typed(c.value, 'h' in c.number_format)) for n, c in zip(names, cells)]
elif kind == 'csv':
    names, values = list(csv.reader(open(path, encoding='utf-8', newline='')))
    rows = [(n.split(',')[0].lower(), shown(v)) for n, v in zip(names, values)]
elif kind == 'dbf':
    import dbfread
    row = next(iter(dbfread.DBF(path, encoding='cp1250')))
    rows = [(n.lower(), typed(v)) for n, v in row.items()]
elif kind == 'xml':
    from lxml import etree
    document = etree.parse(path)
    XSD = '{http://www.w3.org/2001/XMLSchema}'
    schema = document.getroot().find(XSD + 'schema')
    etree.XMLSchema(etree.fromstring(etree.tostring(schema))).assertValid(document)
    row = document.getroot().find('_export')
    for column in schema.iter(XSD + 'element'):
        declared = column.get('type')
        if not declared:
            continue  # The document's element and that of a row.
        cell = row.find(column.get('name'))
        text = '' if cell is None or cell.text is None else cell.text
        rows.append((column.get('name'), text.replace('T', ' ') if declared == 'xsd:dateTime'
                     else {'true': 'T', 'false': 'F'}.get(text, text) if declared == 'xsd:boolean'
                     else number(text) if declared == 'xsd:decimal' and text else text.strip()))
for name, value in rows:
    print(f'{name}\t{value}'.replace('\n', '\\n'))
)";

// Stores one order with texts, line breaks, logicals, amounts, dates and moments, and notes what
// each column should read as before anything is exported. The expectations come from the opened
// table itself, so fields that were not set are compared as well.
class ForeignReaders : public CompanyTest {
protected:
    ForeignReaders() : excel(context) {
        using namespace zakazka;
        database.insert(table, {{zakazka::zakazka, "26000001"},
                                {datum, DateTime({2026, 12, 2}, {8, 0})},
                                {casvytvor, DateTime({2026, 12, 2}, {8, 0, 5})},
                                {dat_ukon, DateTime({2026, 12, 10}, {17, 0})},
                                {dat_hz, DateTime({2026, 12, 11}, {17, 30, 59})},
                                {firstch, QDate(2026, 12, 3)},
                                {nazov, "Mikrovlnná rúra TM-23G"},
                                {prislus, "Bez príslušenstva"},
                                {prij_stav, "Škrabance na kryte"},
                                {zakazka::popis, "Pri pohybe kábla\r\nsa vypína."},
                                {popisoprav, "Vymenený sieťový kábel."},
                                {vyjadrenie, "Záruka uznaná"},
                                {warnnote, true},
                                {cena, 12.5_d},
                                {koncena, 110},
                                {lcalllink, true},
                                {psc, "917 01"}});
        excel.ctablealias = opendbf(context, table).alias();
        const Cursor& order = workspace[table];
        for (const Field& field : order.fields()) {
            const QString value = canonical(order.value(field.name), field.type);
            // A line break inside a value is written as a backslash and n, as the script does at
            // its end. One column then stays one line, and splitting the script's output gives one
            // entry per column.
            expected << field.name + '\t' + QString(value).replace("\n", "\\n");
            // LibreOffice keeps a logical cell of an Excel 5.0 workbook as a formula, TRUE() or
            // FALSE(), whose value it writes as 1 or 0.
            const bool is_logical = field.type.kind == Kind::Logical;
            // Grows in step with expected, so the two lists differ only in the logical columns.
            expected_of_formulas << (is_logical ? field.name + '\t' + (value == "T" ? "1" : "0")
                                                : expected.last());
        }
    }

    /// What the reader says of a file that it refuses stands in place of the rows, so that each
    /// format is judged by itself.
    QStringList read(const char* kind, const QString& path) const {
        try {
            return python(readers, {kind, path}).split('\n', Qt::SkipEmptyParts);
        } catch (const Error& refused) {
            return {refused.text()};
        }
    }

    // AsShown takes a cell's text as its format displays it, Values takes what is stored behind
    // the format.
    enum class Cells { AsShown, Values };

    /// The first sheet of a workbook or a table, as LibreOffice writes it as CSV.
    QString libreoffice_csv(const QString& path, Cells cells,
                            const QString& input_filter = {}) const {
        const bool as_shown = cells == Cells::AsShown;
        // A folder for each file ending: zakazka.xls and zakazka.dbf both turn into zakazka.csv
        // and would overwrite each other in a shared one.
        const QString out = folder / QFileInfo(path).suffix();
        // A profile of its own keeps the run apart from the user's settings and from an office
        // that is already open.
        QStringList arguments{"-env:UserInstallation=file://" + folder / "office", "--headless"};
        if (!input_filter.isEmpty())
            arguments << "--infilter=" + input_filter;
        // The option string starts with the codes of the comma and the double quote, the defaults
        // of the script's CSV reader. Its last entry switches between shown text and stored
        // values.
        arguments << "--convert-to"
                  << QString("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,%1")
                         .arg(as_shown ? "true" : "false")
                  << "--outdir" << out << path;
        const Outcome converted = run("soffice", arguments);
        EXPECT_EQ(converted.status, 0) << converted.err.toStdString();
        return out + "/" + QFileInfo(path).completeBaseName() + ".csv";
    }

    const TempFolder folder;
    Dataexcel excel;
    QStringList expected;
    QStringList expected_of_formulas;
};
ON_BOTH_ENGINES(ForeignReaders);

TEST_P(ForeignReaders, ReadEveryValueOfAnOrderAsTheCompanyHasIt) {
    // Guards the comparisons below: if the order or its time were missing from expected, matching
    // lists would prove little.
    ASSERT_THAT(expected, testing::Contains("datum\t2026-12-02 08:00:00"));
    const auto exported = [&](const char* format, const char* file) {
        // The format XLS serves both kinds of workbook; the file's ending decides through
        // lopenexcel whether the new or the old one is written.
        excel.ctypexportu = format;
        excel.lopenexcel = QString(file).endsWith("xlsx");
        excel.cmenosub = folder / file;
        EXPECT_TRUE(excel.export_data()) << file;
        return folder / file;
    };
    EXPECT_EQ(read("xlsx", exported("XLS", "zakazka.xlsx")), expected);
    // The sheet as people see it: its formats show the time.
    EXPECT_EQ(read("csv", libreoffice_csv(exported("XLS", "zakazka.xls"), Cells::AsShown)),
              expected_of_formulas);
    EXPECT_EQ(read("xml", exported("XML", "zakazka.xml")), expected);
    const QString dbf = exported("DBF", "zakazka.dbf");
    EXPECT_EQ(read("dbf", dbf), expected);
    // The table's own types show the time; 33 is Windows-1250 to LibreOffice.
    EXPECT_EQ(read("csv", libreoffice_csv(dbf, Cells::Values, "dBase:33")), expected);
}

TEST_F(Export, AFileThatIsNoWorkbookIsNotImportedAndSaysSo) {
    write_file(folder / "vypis.xls", "no workbook");
    Dataexcel back(context);
    back.ccursorimp = "nacitane";
    back.cpolia = "a";
    back.cmenosub = folder / "vypis.xls";
    EXPECT_FALSE(back.imp_xls());
    EXPECT_THAT(dialogs.take(), testing::ElementsAre(Mentions("Import sa nepodaril")));
    // The cursor exists even after the refusal, but it is empty: a failed import leaves no
    // half-read rows.
    EXPECT_EQ(workspace["nacitane"].count(), 0);
}

TEST_F(Export, AWorkbookToBeShownGoesToTheDesktopsProgramOrSaysThatThereIsNone) {
    excel.ctypexportu = "XLS";
    excel.lopenexcel = true;
    excel.lzobrazexcel = true;
    excel.cmenosub = folder / "vypis.xlsx";
    const QString tools = folder / "bin";
    make_folder(tools);
    // Its PATH holds nothing else: the shell's own echo writes what it was given.
    write_file(tools + "/xdg-open", ("#!/bin/sh\necho \"$1\" > '" + tools + "/opened'\n").toUtf8());
    // Without the right to execute, the search through PATH would pass over the script.
    QFile::setPermissions(tools + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Set up before PATH is changed, so that a failed ASSERT, which leaves the test at once, also
    // restores it.
    const auto back = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", tools.toUtf8());
    ASSERT_TRUE(excel.export_data());
    ASSERT_TRUE(wait_until_file(tools + "/opened"));
    EXPECT_EQ(read_file(tools + "/opened").trimmed(), (folder / "vypis.xlsx").toUtf8());
    // Here the opened program takes the place of the usual confirmation, so no dialog may appear.
    EXPECT_THAT(dialogs.take(), testing::IsEmpty());

    // A folder that does not exist, so no xdg-open is found. The export itself still counts as
    // done, and only the message tells that nothing can show the file.
    qputenv("PATH", (folder / "nic").toUtf8());
    ASSERT_TRUE(excel.export_data());
    EXPECT_THAT(dialogs.take(), testing::ElementsAre(Mentions("nemá program, ktorý ho otvorí")));
}

}  // namespace
}  // namespace ravik
