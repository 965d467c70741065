#pragma once

#include "print/printing.h"

class QWidget;

namespace ravik {

class FormRegistry;

/// Printers, the preview, the designer, the overview and the export dialog as windows.
class WindowDevices : public PrintDevices {
public:
    explicit WindowDevices(QWidget* parent = nullptr) : parent_(parent) {}

    bool print(const ReportDocument& document, const Printer& printer) override;
    bool has_printer(const QString& name) const override;
    /// In the preview host window `e_previw`, which is released when the user closes it.
    void preview(const Context& context, const ReportDocument& document,
                 const QString& caption) override;
    /// Through the system's print spooler, untouched; it says so when there is none.
    void print_raw(const std::vector<QByteArray>& pieces, const QString& printer) override;
    void browse(const Context& context, const QString& alias, const QString& condition,
                const QString& caption) override;
    void design(const Context& context, const QString& path, const QString& alias) override;
    void export_rows(const Context& context, const QString& alias) override;
    /// The printer, the paper and the orientation; the setup's other lines stay as they were.
    std::optional<QString> page_setup(const QString& setup) override;

private:
    QWidget* parent_;
};

/// The printing of a program with windows: the program makes one and plugs it into the record
/// forms (`Frm_hlavni::otlac`), the lists (`BrowseSetup::otlac`) and `register_print_forms`. It
/// must outlive them.
class WindowPrinting : public Printing {
public:
    explicit WindowPrinting(QWidget* parent = nullptr);

private:
    WindowDevices devices_;
};

/// "e_reposa": arguments [0] the catalogue, [1] the kinds of report, [2] the alias to print from;
/// "e_repodesign": [0] the catalogue, [1] the report, [2] "O" to edit the plain file itself;
/// "e_expexcel": [0] the alias to export;
/// "dpimages": the shared package of tax-form templates, which opens `fdf_vzory`;
/// "fdf_nacitaj": [0] the folder whose tax-form templates are loaded, answering how many.
/// The forms that print, design or export do so through `printing`, which must outlive `registry`
/// and finds the catalogue's preparation programs in it.
void register_print_forms(FormRegistry& registry, Printing& printing);

}  // namespace ravik
