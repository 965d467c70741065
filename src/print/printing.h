#pragma once

// How the suite's forms and lists reach the printing object.

#include "data/record_printing.h"
#include "print/otlac.h"

namespace ravik {

/// What a person chose in the report picker.
struct ReportChoice {
    enum class Output { Print, Preview, Pdf, Mail, Spreadsheet, Overview };
    QString report;  ///< The catalogue's name of it.
    Output output = Output::Print;
    QString target;  ///< The PDF file, or the mail's address.
};

/// The program's printing: a record form's print, preview, report choice and export, and a list's
/// report picker, all through `Otlac` in the caller's workspace.
///
/// A sheet prints exactly the row that its form stands on, whatever the form's filter.
class Printing : public RecordPrinting, public ListPrinting {
public:
    /// `devices` must outlive it.
    explicit Printing(PrintDevices& devices) : devices_(devices) {}

    /// `e_reposa`: offers the catalogue's reports of the given kinds; nothing when the user gave up.
    std::function<std::optional<ReportChoice>(const Context& context, const QString& crepodaba,
                                              const QString& kinds)>
        choose;
    /// Asks where a PDF file goes, suggesting a name; empty when the user gave up.
    std::function<QString(const QString& suggested)> choose_file;

    bool print(PrintAction action, RecordForm& form, const FormReports& reports) override;
    void e_reposa(const Context& context, Cursor& rows, const ListReports& reports) override;

    PrintDevices& devices() const { return devices_; }

private:
    bool print_order(PrintAction action, RecordForm& form, const FormReports& reports);
    /// `variant` names the report that prints for one chosen in the picker.
    bool run(Otlac& otlac, PrintAction action, const QString& report, const FormReports& reports,
             const std::function<QString(const QString& chosen)>& variant = {});

    PrintDevices& devices_;
};

/// Whether the report picker of a form that offers these kinds of reports offers one of the
/// catalogue's `group`. A report of no group is offered to every form, and a form of no kinds
/// offers every report.
bool report_group_offered(const QString& group, const QString& kinds);

/// `ravik print`: one order's report into a PDF file. False, after one message, when the report,
/// the order or the file fails, or when the order's own form does not offer the report.
bool print_order_to_pdf(const Context& context, const QString& report, const QString& order,
                        const QString& pdf);

}  // namespace ravik
