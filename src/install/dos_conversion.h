#pragma once

// `pdata`: takes a firm's data from the older DOS edition into a freshly installed company. The
// DOS tables are converted into a conversion folder (`_dosconvdbf`), the register of documents,
// the stock documents and the payroll master are built there (`_dosimport`, `_dossklad`,
// `_dosmzdy`), and then each converted table that the company has replaces its rows
// (`_dosappend`). Every stage throws when it fails; the company changes only in the last one,
// and there all of its tables or none.

#include "frame/context.h"
#include "install/dos_tables.h"

#include <optional>
#include <vector>

namespace ravik {

class Pdata {
public:
    /// Takes the bookkeeping kind, the processing year and the company's folder.
    explicit Pdata(const Context& context);
    ~Pdata();

    /// Copies and converts each DOS table that the conversion table names.
    void _dosconvdbf();
    /// Puts a converted code list in the order of its codes and gives each row its tree columns.
    void _dosconvtree(const QString& code_column, const QString& table);
    /// Gives the converted single-entry chart of accounts `josnova` its tree and flags.
    void _dosjosnconv();
    /// Replaces the company's tables by the converted ones, their duplicate keys aside.
    void _dosappend();
    /// Takes the later rows of each key out of a converted copy, into "del" + its name.
    void _doskonduplicity(WorkTable& zdroj, const QString& table, const QString& key);

    /// The register of documents and the ids of their lines: `_dosdoklconv`, then `_doszapisid`.
    void _dosimport();
    /// Builds the register from the invoice books, the journal and the VAT book.
    void _dosdoklconv();
    /// Numbers the register and writes the ids into the books.
    void _doszapisid();
    /// Builds the stock documents from the movements and gives the movements their ids.
    void _dossklad();
    /// Merges the second employee table `p_kmen` of the folder into the payroll master `m_kmen`.
    void _dosmzdy(const QString& folder);

    QString _doszdroj = "D:\\zaldos";        ///< The DOS tables.
    QString _dosconvadr = "D:\\convdoswin";  ///< The conversion folder.
    QString cwinadr;                         ///< The company's folder.
    QString _dosapl = "UMSHJ";               ///< The letters of the modules to convert.
    QString _dosdata29;                      ///< Where the conversion table was read.
    int aktrok = 2000;                       ///< Earlier years are closed in the books.
    bool _dosdph = false;                    ///< A VAT book was converted.
    QString cteplomer = "Text nad pruhom";   ///< What the running stage does.
    QDate zac_ob, kon_ob;                    ///< The period, for the host.
    QString mena = "Sk";
    int _dosrok = 1999;
    /// What Windows-1250 could not hold of the DOS tables' text, which the host says.
    Replaced replaced;
    /// Told of each table that the company took: its description, the rows it took and the rows
    /// converted, which are more when later rows of a key were set aside.
    std::function<void(const QString&, qsizetype, qsizetype)> on_loaded;

    /// The progress counter and total of the running stage.
    void set_nteplomer(qint64 value);
    void set_nteplomercelkom(qint64 value);
    qint64 nteplomer() const { return nteplomer_; }
    qint64 nteplomercelkom() const { return nteplomercelkom_; }
    /// Whether the conversion folder holds that table.
    bool has_book(const QString& name) { return conversion().has_table(name); }

private:
    struct InPlay;
    /// The rows of the conversion table that apply to this company and these modules.
    std::vector<InPlay> rows_in_play();
    /// The database of the conversion folder.
    Database& conversion();
    WorkTable book(const QString& name) { return WorkTable::load(conversion(), name); }
    void start(const QString& text, qint64 total);
    /// Enters the documents of one book, open under its name, into the register `doklady_`
    /// while `_dosdoklconv` builds it.
    void _doszapisdokladu(const WorkTable& book, const QString& name);
    /// The invoices of a book dated before `aktrok`, as journal lines on that account.
    WorkTable closed_invoices(const WorkTable& book, const char* account, const char* side);
    // The steps of `_dosdoklconv`.
    /// The old payments of invoices, saved for the journal; nothing without the book.
    std::optional<WorkTable> converted_payments(const QString& name, const char* account,
                                                const char* text);
    /// The books of invoices, entered; with `lpodv_` their lines of the closed years.
    std::vector<WorkTable> convert_invoice_books();
    void convert_journal(const std::vector<WorkTable>& closed,
                         std::initializer_list<const std::optional<WorkTable>*> payments);
    void convert_vat_book();

    const Context context_;
    QString druc_;
    bool lpodv_ = true;
    qint64 nteplomer_ = 0;
    qint64 nteplomercelkom_ = 100;
    qint64 conversion_rows_ = 0;  ///< All rows of the conversion table, in play or not.
    std::shared_ptr<Database> conversion_;
    QString conversion_folder_;
    WorkTable doklady_;  ///< The register of documents, while it is built.
};

/// What the host of the conversion tells it.
struct DosConversion {
    QString source;  ///< The DOS edition's data folder.
    QString modules = "UMSHJ";
    int first_open_year = 0;  ///< 0: the processing year.
    /// As `Pdata::on_loaded`.
    std::function<void(const QString&, qsizetype, qsizetype)> on_loaded = {};
};

/// Runs every stage, each where the DOS data have its tables, with the conversion folder in the
/// company's folder. Tells the user of a failure and answers false; the company is then as it was.
bool convert_dos_company(const Context& context, const DosConversion& conversion);

}  // namespace ravik
