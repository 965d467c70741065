#pragma once

// The printing object: it takes a report from the module's catalogue, prepares its data, resolves
// the file to run and hands the filled pages to a printer, the screen or a file.

#include "frame/context.h"
#include "platform/report/render.h"

namespace ravik {

/// What the active form offers the printing object. Each optional value is copied only when the
/// form has it; otherwise the last copy stays, as with a form that lacks the property.
struct PrintHost {
    std::optional<QString> crepodaba;  ///< The report catalogue.
    std::optional<int> ncisloreportu;  ///< The report variant.
    std::optional<QString> calias;     ///< The form's main alias.
    std::optional<QString> pfilter;    ///< Its filter, an expression over `calias`.
    std::optional<QString> porder;     ///< Its order, as for `Cursor::set_order`.
    QString creport;                   ///< The holding form's report.
    /// The form prints only this row of `calias`: its record number, or 0 for all rows. The print
    /// cursor of a report whose data the host makes (a kind outside 1 to 4) then holds this row.
    qint64 one_record = 0;
    /// Names that layouts read besides the rows, the variables and the settings: public texts such
    /// as `pxprijtext`, and the contract texts.
    Settings texts;
};

/// Where filled pages go. The windows supply one for people; the command line and the tests their
/// own. A device that this computer lacks says so by throwing `Error`.
class PrintDevices {
public:
    virtual ~PrintDevices() = default;

    struct Printer {
        QString name;         ///< Empty: the printer dialog chooses.
        bool prompt = false;  ///< Show the printer dialog first.
        int copies = 1;
    };
    /// False when the user gave up in the printer dialog.
    virtual bool print(const ReportDocument& document, const Printer& printer) = 0;
    /// Whether a printer of that name is there to print on. A device that prints elsewhere has
    /// them all.
    virtual bool has_printer(const QString& /*name*/) const { return true; }
    virtual void preview(const Context& context, const ReportDocument& document,
                         const QString& caption) = 0;
    /// Bytes as a text printer takes them, in one piece after another.
    virtual void print_raw(const std::vector<QByteArray>& pieces, const QString& printer) = 0;
    /// A read-only overview of the rows of `alias` that meet `condition`; it stays open.
    virtual void browse(const Context& context, const QString& alias, const QString& condition,
                        const QString& caption) = 0;
    /// Opens the designer on a layout file, with the print cursor to show, and returns when it is
    /// closed.
    virtual void design(const Context& context, const QString& path, const QString& alias) = 0;
    /// `e_expexcel`: lets the user export the rows of `alias`.
    virtual void export_rows(const Context& context, const QString& alias) = 0;
    /// The page-setup dialog on a report's printer setup, a "NAME=value" on each line: the setup
    /// that the user chose, or nothing when the user gave up. Without a display it says so.
    virtual std::optional<QString> page_setup(const QString& setup);
};

/// Devices for a run without people: printing, previews and designing are not available, and say
/// so; PDF files and mail still work.
class NoDevices : public PrintDevices {
public:
    bool print(const ReportDocument&, const Printer&) override;
    void preview(const Context&, const ReportDocument&, const QString&) override;
    void print_raw(const std::vector<QByteArray>&, const QString&) override;
    void browse(const Context&, const QString&, const QString&, const QString&) override;
    void design(const Context&, const QString&, const QString&) override;
    void export_rows(const Context&, const QString&) override;
};

/// `otlac`. One lives as long as its form, and works in the form's workspace.
class Otlac {
public:
    Otlac(const Context& context, PrintDevices& devices);
    /// `Destroy`: closes every print cursor it made.
    ~Otlac();
    Q_DISABLE_COPY_MOVE(Otlac)

    PrintHost host;  ///< The active form, which is also the holding one.

    // Print, preview and export: otlac.cpp

    /// Prints; `mreport` empty: the catalogue's current row names the report.
    void tlac(const std::optional<QString>& mreport = {});
    void tlpreview(const std::optional<QString>& mreport = {});  ///< Shows it on the screen.
    /// To `csubor` as PDF, or with `cmail` by e-mail, through the form `cformexport`.
    void tlexport(const std::optional<QString>& mreport, const QString& csubor,
                  const QString& cmail);
    /// Activates the report, or in direct mode resolves its file, before any output.
    void print_before(const std::optional<QString>& lcmreport);
    /// Removes the temporary copy and, outside direct mode, the print cursor; the rows selected
    /// before are selected again.
    void print_after();
    /// The hook of a failed print: unless the error is 1957 the printer dialog comes next time.
    void chybaprint(int error_number);
    /// The report as it would run now, after `print_before`. Throws `ReportError`.
    ReportDocument render_report();

    // Catalogue and data: catalogue.cpp

    /// "Activate the report": takes it from the catalogue and prepares its data; with `lenmeno`
    /// only its name and kind.
    bool aktivujreport(const std::optional<QString>& mreport, bool lenmeno = false);
    void pripravdata();       ///< "Prepare the data": makes the print cursor by the report's kind.
    void vytvorobjektprem();  ///< Fills `rvar` from the catalogue's variable lines.
    void runprikaz();         ///< Runs the catalogue's script of queries.
    /// The catalogue under the alias `reports`, on the report's row; null when it cannot be opened.
    Cursor* catalogue();

    // Report files: report_files.cpp

    /// Resolves the report's file; without `lenkomplet` the catalogue lookup comes first.
    void overreport(bool lenkomplet = false);
    /// Whether the machine's profile folder and the user copies' folder hold that file.
    void overmodif(const QString& ktoryreport);
    /// Stores the printer in the resolved file, which keeps its own orientation.
    void upravfrx();
    /// Translates the labels of the store's temporary copy and stores the printer in it.
    void upravfrxtmp();
    void printerzapdefa();  ///< Stores the current printer's setup in the resolved file.
    /// As `printerzapdefa`, with the setup that the user chooses from the report's own; nothing
    /// changes when the user gives up or the file may not be changed.
    void printerzapvyb();
    /// Edits the report in the designer and keeps the result as the user copy; `cimodif` starts
    /// from that copy, `lenorig` edits the plain file itself.
    void modirepo(bool cimodif, bool lenorig);
    void modizrus();  ///< Deletes the user copy of the catalogue's current report, after asking.
    void frxln();     ///< Turns the resolved file's labels into translated fields.
    void frxunln();   ///< Turns them back into labels.
    // The margins of the resolved file: read, shift across, undo that shift, shift down.
    void hposzistiorig();
    void hposuprav();
    void hposreset();
    void vposuprav();
    /// The user-copy folder, under the program folder.
    QString user_folder() const;

    // Text mode, overview and spreadsheet: text_mode.cpp

    void tlacasciidos();  ///< Prints the report's text layout on a text printer.
    void prehlad();       ///< Shows the report's data as a list.
    void graf();          ///< Prepares the report's data for a chart.
    void exportexcel();   ///< Lets the user export the report's data.

    // The properties, by their names.

    QString creport;            ///< The report being printed, in capitals, without extension.
    QString creporttype = "R";  ///< Its kind in the catalogue: "L" a label layout, else a report.
    int ncisloreportu = 1;      ///< The report variant: which of `report1` to `report6` is meant.
    QString cpopisrepo;         ///< Its description, for the preview's title and the export.
    QString cpredmet;           ///< The subject of an exported report's mail; empty: `cpopisrepo`.
    QString reports = "reports";      ///< The alias of the open catalogue.
    QString calias, pfilter, porder;  ///< The form's main alias, filter and order, as last copied.
    // The filter and the order as clauses: "WHERE ...", "ORDER BY ..." and the rows' "FOR ...".
    QString whereclause, orderbyclause, forclause;
    QString ctlalias;  ///< The print cursor; empty: the report runs over the selected rows.
    /// The alias that is selected: the rows a report of the form's data runs over.
    QString cselected;
    QString ccursorzavri;  ///< The print cursors made so far, by commas; closed at the end.
    // The alias selected when the preparation began, and its record then.
    QString cpovalias;
    qint64 npovzaznam = 0;
    QString cpovaliasbrowser;  ///< The browse window's alias, for the preparation programs.
    bool ltvordata = true;     ///< Prepare the data by the catalogue's kind; else the host has.
    bool lzakazwhere = false;  ///< The filter does not reach the preparation.
    // Labels from the cursor `_tllabels`: so many copies of each, or with `lqrrand` each once,
    // filtered and ordered like any source.
    bool llabels = false;
    int nlabelsdruh = 1;
    bool lqrrand = false;
    bool lcitlac = false;  ///< A print, preview or export: the preparation resolves the file.
    bool lvytvorprostredie = false;     ///< The print data are to be built.
    bool ldataok = false;               ///< The print data are ready.
    bool lciok = false;                 ///< The report is ready to run.
    bool ldirect = false;               ///< The host names the report and has prepared its data.
    bool lgraf = false;                 ///< Chart mode: no report is activated.
    QString cskreport;                  ///< The resolved report file, a path or a bare name.
    QString cextrepo = "FRX";           ///< Its extension: "FRX" or "LBX".
    QString cregion;                    ///< The region whose language variants are looked for.
    QString creport_cj;                 ///< The name of the language variant.
    bool lpreklad = true;               ///< Translate the report's labels; not those of a variant.
    QString cadrmodirepo = "USERREPO";  ///< The folder of user copies, in the program folder.
    // Whether the machine's profile folder, or the user copies' folder, holds the file.
    bool lexisthwrepo = false;
    bool lexistmodifrepo = false;
    // The margins: the report's own left offset, the user's horizontal and vertical shifts, and
    // whether the vertical one is in use.
    int norigoffset = 0, nposunoffset = 0, nposunvert = 0;
    bool lpovposunvert = false;
    bool ltlactmpreport = false;  ///< Store mode: reports come from the store as temporary copies.
    QString crepoapp = "UZOST";  ///< The report store: a folder of that name in the program folder.
    QString ctmpreport, ctmprepofrt;    ///< In store mode, the temporary copy and its companion.
    bool lrpbh9 = false;                ///< Listener mode.
    bool lciprompt = true;              ///< Show the printer dialog first.
    QString cwinprintername;            ///< The printer to print on.
    bool lprinttoxps = false;           ///< This print goes to a file, on the XPS route.
    QString cxpsdir;                    ///< The folder of those files.
    QString cxpsfile;                   ///< The file of this print on the XPS route.
    bool lzmcopies = false;             ///< `ncopies` was given another value than it had.
    bool lzakazuprfrx = false;          ///< A classic print leaves the file's printer setup alone.
    bool ltlacdos = false;              ///< Text mode.
    bool ltldosexform = false;          ///< The text printer is this object's own.
    QString cformexport = "e_repoexp";  ///< The form that exports a report.
    Settings rvar;                      ///< The report variables; layouts read them as `rvar.name`.

    /// The condition of `forclause`, without its "FOR ".
    QString for_condition() const {
        return forclause.startsWith("FOR ") ? forclause.mid(4) : forclause;
    }

    int ncopies() const { return ncopies_; }
    void set_ncopies(int copies);

    /// The date format of the output, by the region.
    QString date_format = "dd.MM.yyyy";

    const Context& context() const { return context_; }

private:
    // catalogue.cpp
    void lookup();
    void prepare_kind(int kind);
    void prepare_from_source(const QString& source);
    void prepare_query();
    void run_program(int kind);
    void make_one_row_cursor();
    bool has_column(const QString& name) const;
    Value column(const QString& name) const;
    QString variant_column() const;
    QString combined_filter() const;
    void select_into(const QString& alias, const Sql& query);

    // report_files.cpp
    std::optional<QString> plain_file(const QString& name) const;
    /// The store's file of that report, when it holds one.
    std::optional<QString> stored_file(const QString& report) const;
    void take_from_store(const QString& path);
    void remove_temporary_copy();
    void show_missing(const QString& name);
    /// A report is named by its bare name, which is looked for in the report folders alone: false,
    /// with the reason told, for one that holds a path.
    bool is_report_name(const QString& name);

    Context context_;
    PrintDevices& devices_;
    int ncopies_ = 1;
};

/// Where the shipped layouts are when no folder of the program holds them.
inline constexpr auto shipped_reports = ":/reports/";

}  // namespace ravik
