#pragma once

// The tax-form export dialog: a prepared tax return written as the filled PDF form, as XML, or
// handed to the tax authority's eDane client.

#include "hlavna/frm_vypocet.h"
#include "print/fdf_forms.h"

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ravik {

class FormRegistry;

/// `frm_fdf`, "Export výkazov". Its outside forms and programs are looked up in the registry.
class Frm_fdf : public Frm_vypocet {
public:
    using Format = FdfFormat;

    /// Runs the template package of the application type, or the shared one, which opens
    /// `fdf_vzory`; without either it says so and `lukonc` is set.
    Frm_fdf(const Context& context, const FormRegistry& registry, const QString& cvzor,
            const QString& cobd, QWidget* parent = nullptr);
    /// Runs `fdf_after` and closes the templates and the writer's base table.
    ~Frm_fdf() override;

    QString cvzor, cobd, cdirexp, cdirvzor, csubvzor, czozstran, cprgtable, ckateg, creports;
    QString cmenoformrepo = "e_reposa";
    QString crepodaba = "ucetrepo";
    QString cprgxml, cedane, cedanej, cxmlfile;
    QString cedaneserver;  ///< From the setting `e_edaneserver`.
    int nstrany = 0;
    bool lpdfreport = false;
    bool lukonc = false;

    ExportFdf exp_fdf;  ///< The FDF writer, with its templates from the template table.
    /// The folder picker; an empty answer is a cancelled one.
    std::function<QString(const QString& start)> choose_folder;
    /// Before the FDF is built, and when the dialog goes; a host form of the dialog fills them.
    std::function<void()> fdf_before, fdf_after;
    /// Starts a program by its argument vector without waiting; false when it cannot start.
    std::function<bool(const QString& program, const QStringList& arguments)> start;

    Format format() const { return format_; }
    void set_format(Format format);
    /// The form list's choice, by template name.
    void choose_form(const QString& vzor);
    void pick_folder();
    /// The chosen form composed from its page reports into one PDF; true only when it is written.
    bool reportbatchtopdf();
    void do_tlac();
    /// Opens the page-editing form of the chosen page.
    void upravit();
    /// The name of a page's editing form: the application type, the form's code and the page.
    QString page_form(const QString& page) const;

protected:
    bool akcia() override;

private:
    using Row = FdfForm;
    void build_window();
    /// The choice of the format.
    QHBoxLayout* build_formats(QWidget* form);
    /// The templates of the application type's package, or else of the shared one.
    bool open_templates();
    /// The forms of the category, in the order of the template table; false when there is none.
    bool load_forms();
    /// The forms in the list, the formats that they offer and the first form chosen.
    void offer_forms();
    void format_handling();
    /// The eDane client's captions, by whether the chosen form has its Windows key.
    void edane_captions();
    void show_folder(const QString& folder);
    void form_handling();
    void fill_pages();
    const Row* row_of(const QString& vzor, bool with_xml) const;
    QString proposed_name() const;
    /// The form's first data table, built by its data program when it is not there; empty, once
    /// said, when there is none.
    QString data_table();
    bool export_pdf(const QString& folder);
    /// Hands the written XML to the eDane client, and offers to install Java when it is missing.
    void start_edane(const QString& xml);

    const FormRegistry& registry_;
    std::vector<Row> rows_;
    Format format_ = Format::Pdf;
    QRadioButton* pdf_;
    QRadioButton* xml_;
    QRadioButton* edane_;
    QLabel* lbl2_;
    QLabel* lbl3_;
    QComboBox* cbovykaz_;
    QLineEdit* txtdir_;
    QLineEdit* txtsubor_;
    QPushButton* cmdtlac_;
    QComboBox* cbostrany_;
    QPushButton* cmdedit_;
};

}  // namespace ravik
