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

    /// `mreport` empty: the catalogue's current row names the report.
    void tlac(const std::optional<QString>& mreport = {});
    void tlpreview(const std::optional<QString>& mreport = {});
    /// To `csubor` as PDF, or with `cmail` by e-mail, through the form `cformexport`.
    void tlexport(const std::optional<QString>& mreport, const QString& csubor,
                  const QString& cmail);
    void print_before(const std::optional<QString>& lcmreport);
    void print_after();
    void chybaprint(int error_number);
    /// The report as it would run now, after `print_before`. Throws `ReportError`.
    ReportDocument render_report();

    // Catalogue and data: catalogue.cpp

    bool aktivujreport(const std::optional<QString>& mreport, bool lenmeno = false);
    void pripravdata();
    void vytvorobjektprem();
    void runprikaz();
    /// The catalogue under the alias `reports`, on the report's row; null when it cannot be opened.
    Cursor* catalogue();

    // Report files: report_files.cpp

    /// Without `lenkomplet` the catalogue lookup comes first.
    void overreport(bool lenkomplet = false);
    void overmodif(const QString& ktoryreport);
    void upravfrx();
    /// Translates the labels of the store's temporary copy and stores the printer in it.
    void upravfrxtmp();
    void printerzapdefa();
    /// As `printerzapdefa`, with the setup that the user chooses from the report's own; nothing
    /// changes when the user gives up or the file may not be changed.
    void printerzapvyb();
    void modirepo(bool cimodif, bool lenorig);
    void modizrus();
    void frxln();
    void frxunln();
    void hposzistiorig();
    void hposuprav();
    void hposreset();
    void vposuprav();
    /// The user-copy folder, under the program folder.
    QString user_folder() const;

    // Text mode, overview and spreadsheet: text_mode.cpp

    void tlacasciidos();
    void prehlad();
    void graf();
    void exportexcel();

    // The properties, by their names.

    QString creport;
    QString creporttype = "R";
    int ncisloreportu = 1;
    QString cpopisrepo;
    QString cpredmet;  ///< The subject of an exported report's mail; empty: `cpopisrepo`.
    QString reports = "reports";
    QString calias, pfilter, porder;
    QString whereclause, orderbyclause, forclause;
    QString ctlalias;
    QString
        cselected;  ///< The alias that is selected: the rows a report of the form's data runs over.
    QString ccursorzavri;
    QString cpovalias;
    qint64 npovzaznam = 0;
    QString cpovaliasbrowser;
    bool ltvordata = true;
    bool lzakazwhere = false;
    bool llabels = false;
    int nlabelsdruh = 1;
    bool lqrrand = false;
    bool lcitlac = false;
    bool lvytvorprostredie = false;
    bool ldataok = false;
    bool lciok = false;
    bool ldirect = false;
    bool lgraf = false;
    QString cskreport;
    QString cextrepo = "FRX";
    QString cregion;
    QString creport_cj;
    bool lpreklad = true;
    QString cadrmodirepo = "USERREPO";
    bool lexisthwrepo = false;
    bool lexistmodifrepo = false;
    int norigoffset = 0, nposunoffset = 0, nposunvert = 0;
    bool lpovposunvert = false;
    bool ltlactmpreport = false;  ///< Store mode: reports come from the store as temporary copies.
    QString crepoapp = "UZOST";  ///< The report store: a folder of that name in the program folder.
    QString ctmpreport, ctmprepofrt;
    bool lrpbh9 = false;
    bool lciprompt = true;
    QString cwinprintername;
    bool lprinttoxps = false;
    QString cxpsdir;
    QString cxpsfile;  ///< The file of this print on the XPS route.
    bool lzmcopies = false;
    bool lzakazuprfrx = false;
    bool ltlacdos = false;
    bool ltldosexform = false;  ///< The text printer is this object's own.
    QString cformexport = "e_repoexp";
    Settings rvar;  ///< The report variables; layouts read them as `rvar.name`.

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

    Context context_;
    PrintDevices& devices_;
    int ncopies_ = 1;
};

/// Where the shipped layouts are when no folder of the program holds them.
inline constexpr auto shipped_reports = ":/reports/";

}  // namespace ravik
