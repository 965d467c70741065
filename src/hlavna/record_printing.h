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
};

/// How a record form reaches the printing object. The program plugs it in.
class RecordPrinting {
public:
    virtual ~RecordPrinting() = default;

    /// For the form's current row. False when the user gave up; a failure is thrown.
    virtual bool print(PrintAction action, RecordForm& form, const FormReports& reports) = 0;
};

}  // namespace ravik
