#pragma once

#include "data/record_form.h"

namespace ravik {

enum class PrintAction {
    Print,    ///< `tlac`: the form's own report, on paper.
    Preview,  ///< `tlpreview`: the same on the screen.
    Choose,   ///< `do_tlac`: any report of the catalogue's group.
    Export,   ///< `tlexport`: the form's own report, as a file or by mail.
};

/// What a record form prints.
struct FormReports {
    QString crepodaba;   ///< The report catalogue; empty when the form prints nothing.
    QString creport;     ///< The form's own report.
    QString creports;    ///< The group of reports to choose from.
    QString cpopisrepo;  ///< The mail's subject, whatever the catalogue calls the report.
    QString cemail;      ///< Where an export is mailed.
    /// A print goes to this printer without asking; empty: the form's own printer rules.
    QString printer;
};

/// How a record form reaches the printing object. The program plugs it in.
class RecordPrinting {
public:
    virtual ~RecordPrinting() = default;

    /// For the form's current row. False when the user gave up; a failure is thrown.
    virtual bool print(PrintAction action, RecordForm& form, const FormReports& reports) = 0;
};

/// What a list screen prints.
struct ListReports {
    QString creports;   ///< The kinds of report to choose from.
    QString crepodaba;  ///< The report catalogue.
    QString pfilter;    ///< The condition of the rows to print.
    QString e_tlpodm;   ///< That condition for people, for the report's head.
};

/// How a list screen reaches the printing object.
class ListPrinting {
public:
    virtual ~ListPrinting() = default;

    /// The report picker, which prints, previews or exports. It may move and filter `rows`.
    virtual void e_reposa(const Context& context, Cursor& rows, const ListReports& reports) = 0;
};

}  // namespace ravik
