#pragma once

// The tax-form writer: the values of prepared data written into the field entries of a form's FDF
// template, with the printable PDF beside it.

#include "frame/context.h"

#include <functional>
#include <set>

namespace ravik {

class FormRegistry;

/// Says that the form's data object is prepared by a form of the accounting or payroll module,
/// which this program does not have.
QString without_data_object(const QString& form);

/// The printable PDF of the form `form`, a name or a path: "-c.fdf" becomes "-print.pdf", and any
/// other extension, or none, ".pdf", so that it never names the FDF itself.
QString printable_pdf_of(const QString& form);

/// `export_fdf`. The template's bytes pass through unchanged apart from the values written into
/// its empty field entries, the page entries made from its page template and a few fixed texts.
/// The answer is true only when the FDF (and, from the template table, the PDF) are written;
/// otherwise nothing is left behind.
class ExportFdf {
public:
    /// Opens `fdf_code` in the context's workspace when it is not open there.
    explicit ExportFdf(const Context& context);
    ~ExportFdf();
    Q_DISABLE_COPY_MOVE(ExportFdf)

    /// From the template table: its name (`vzor`); from a file: the file's path.
    QString fdf_vzor;
    QString fdf_subor;  ///< The FDF to write.
    QString fdf_print;  ///< The printable PDF: written there, or named there by a file's FDF.
    QString calias = "skuska";
    int npoctables = 1;
    QString cspvytv = "O";  ///< "A": the data tables; otherwise the data object.
    bool lfdfvzortable = false;
    QString transtable;
    bool lspustiacrobat = true;
    bool lajnuly = false;
    bool lupper = false;
    bool ldescisla = false;
    QString cdescisla = "d";
    bool lzdroj_tv = false;
    bool lnospaces = false;
    QString cjazyk;
    /// The data object: its properties in the order they were added, with their values.
    std::optional<std::vector<std::pair<QString, Value>>> ofdf;
    /// Where the payroll module's own writers of special forms are found; without one they are
    /// unknown.
    const FormRegistry* registry = nullptr;
    /// Hands the written FDF to the desktop; the default uses the desktop's opener.
    std::function<bool(const QString& path)> open_file;

    bool fdf_vytvor();
    bool fdf_vytvalias();
    bool fdf_vytvobj();
    /// The fields of the current record of data table `ntable` (0: of a page or record entry)
    /// written into the working text.
    void zapisstring(int ntable);
    /// The text fit for an FDF value: by the codes of `fdf_code`, or, when it holds a character
    /// that has none, as a Unicode string.
    QByteArray upravznaky(const QString& text) const;

    const QByteArray& working_text() const { return text_; }

    // What a window that offers the forms of the template table asks of the writer.

    /// The form's first data table, `calias`, or "_1" after it when the form has more.
    QString first_data_table() const;
    /// Runs `data_program`, when there is one, unless the first data table is open; false when it
    /// is not open then.
    bool prepare_data(const QString& data_program);
    enum class FormExport { Written, NotWritten, NoDataObject };
    /// The FDF written as `name` (its extension replaced) in `folder`, and from the template table
    /// the PDF beside it. A form with neither data tables nor a data object nor `data_program`, as
    /// one that the user loaded, is written as its template stands, to be filled in the PDF reader.
    FormExport export_form(const QString& folder, const QString& name, bool has_data_program);
    enum class Composed { Written, NoPages, NoData, NotWritten };
    /// The form composed from its page reports into one PDF, written as `name` (its extension
    /// replaced) in `folder`, titled `form`, and handed to `open_file`: the translation table
    /// pairs each page's report `<calias>_<page>.FRX` with its data table `<calias>_<table>`, in
    /// the order of the pages. `data_program` builds the data tables when they are not there.
    /// Throws `Error` when a page's report is missing.
    Composed compose_pdf(const QString& folder, const QString& name, const QString& form,
                         const QString& data_program);
    struct XmlExport {
        enum class Outcome { Written, NoProgram, NoData, NotWritten } outcome;
        QString path;   ///< Of the file written.
        QString error;  ///< Why it could not be written.
    };
    /// The text of the form's XML program written as `name` (its extension replaced) in `folder`.
    XmlExport export_xml(const QString& xml_program, const QString& folder, const QString& name);
    /// The tax authority's eDane client that takes the XML at `path`: the Windows client when the
    /// form has its key `windows_key`, else the Java client with the form's `java_form`.
    static std::pair<QString, QStringList> edane_client(const QString& path,
                                                        const QString& windows_key,
                                                        const QString& java_form,
                                                        const QString& server);

private:
    struct Template {
        QByteArray fdf, pdf, page, record;
        int records_per_page = -1;
    };
    bool choose_template(Template& chosen);
    /// The page entries of the data table's records, `per_page` of them on a page (0: one
    /// record a page, written straight into the page template), each page numbered.
    QByteArray page_entries(Cursor& rows, const Template& chosen, int per_page,
                            const QByteArray& page_field);
    /// Says so when the text is not a whole FDF with field entries.
    bool is_fdf(const QByteArray& text);
    /// Says so when a page or record template is not a whole run of entries.
    bool are_entries(const QByteArray& text, const char* what);
    /// A fresh working text, whose values are all the template's.
    void start_text(const QByteArray& text);
    void open_translations();
    /// The translation row's name and zero rule for a field of data table `ntable` (-1: of any
    /// table; 0, a page or record entry, takes the rows without a table number); empty name when
    /// there is none.
    std::pair<QString, std::optional<bool>> translated(const QString& field, int ntable) const;
    /// A field's value as the FDF takes it: whole, or with `ldescisla` as the units and the
    /// hundredths, which are empty for a zero that is not mandatory.
    struct FieldText {
        QString whole;
        std::optional<std::pair<QString, QString>> split;
    };
    FieldText field_text(const Field& field, const Value& value, bool is_sign, bool zero_mandatory,
                         QChar decimal_point, bool century) const;
    /// Into the first entry of the field that the working text has.
    void write_field(const QString& fdf_name, bool is_translated, const FieldText& text);
    void insert_before(const QByteArray& pattern, const QByteArray& value);
    void insert_after(const QByteArray& pattern, const QByteArray& value);
    bool write_files(const QByteArray& fdf, const QByteArray* pdf);
    bool fail(const QString& message);
    /// A file's FDF names its PDF by the file's name alone: it is given the whole path.
    void name_print_file();

    Context context_;
    bool opened_codes_ = false;
    QByteArray text_;
    /// The patterns that have had a value written into the working text: the first value
    /// replaces the template's, and a further one follows it.
    std::set<QByteArray> written_;
    QString data_alias_;
    bool sign_ = false;
    bool has_translations_ = false;
    std::vector<std::pair<QString, QString>> codes_;
};

}  // namespace ravik
