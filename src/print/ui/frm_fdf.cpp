/*
 * Lets the user export a tax form as a filled PDF, as XML or through the eDane client. The
 * constructor opens a template package, copies the template rows of the wanted category into
 * `rows_` and fills the form list; when that fails it sets `lukonc`, which the caller has to check
 * before running the dialog. A change of format goes through `format_handling` and a change of
 * form through `form_handling`, which copies the chosen row into the public fields and `exp_fdf`.
 * `akcia` then exports from those fields and from the folder and name boxes.
 */
#include "print/ui/frm_fdf.h"

#include "frame/form_registry.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "schema/environment.h"
#include "schema/tax_forms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace ravik {
namespace {

constexpr auto title = "Export daňových priznaní";
/// The shared template package, run when the application type has none of its own.
constexpr auto shared_package = "dpimages";

/// The template packages of the accounting and the payroll application.
QString package_of(const QString& ctypapl) {
    // Other types give a null string, which `open_templates` treats as having no package and
    // replaces with the shared one.
    return ctypapl == "M" ? "dpimagem" : ctypapl == "U" ? "dpimageu" : QString();
}

QString temporary_folder() {
    return QDir(QDir::tempPath()).filePath("RAVIK_PDF");
}

}  // namespace

// Builds the table `vzor` with one row. An open `vzor` is left as it is, so a second call neither
// adds a second row nor overwrites values changed there since.
void fill_fdf_sample(const Context& context) {
    using namespace types;
    if (context.workspace.is_open("vzor"))
        return;
    Cursor& rows = context.workspace.create(Table{"vzor",
                                                  {{"meno", text(40)},
                                                   {"datum", text(10)},
                                                   {"r1", number(12, 2)},
                                                   {"r10z", text(1)},
                                                   {"r10", number(12, 2)},
                                                   {"platca", text(1)}},
                                                  {}});
    // `parse` gives an optional that is dereferenced at once, so these literals have to stay valid
    // numbers.
    rows.append({{"meno", QString("Servis Žilina s.r.o.")},
                 {"datum", QString("31.12.2026")},
                 {"r1", *Decimal::parse(u"1250.50")},
                 {"r10", *Decimal::parse(u"-300")},
                 {"platca", QString("X")}});
}

void fill_fdf_list_sample(const Context& context) {
    using namespace types;
    if (context.workspace.is_open("zoznam"))
        return;
    Cursor& rows = context.workspace.create(
        Table{"zoznam", {{"firma", text(40)}, {"nazov", text(40)}, {"suma", number(12, 2)}}, {}});
    for (const auto& [nazov, suma] : {std::pair{"Výmena displeja", u"85.00"},
                                      {"Čistenie ventilátora", u"12.50"},
                                      {"Diagnostika", u"15.00"}})
        rows.append({{"firma", QString("Servis Žilina s.r.o.")},
                     {"nazov", QString(nazov)},
                     {"suma", *Decimal::parse(suma)}});
}

// Leaves early when there are no templates or no forms of the category: the form list is then
// empty and `offer_forms` has not run. `registry` is kept by reference and by pointer, so it has
// to outlive the dialog. `cvzor` must be set before `load_forms`, which filters by it, and `cobd`
// before `offer_forms`, which builds the file name with it.
Frm_fdf::Frm_fdf(const Context& context, const FormRegistry& registry, const QString& cvzor_,
                 const QString& cobd_, QWidget* parent)
    : Frm_vypocet(context, "Export výkazov", parent), exp_fdf(context), registry_(registry) {
    exp_fdf.registry = &registry;
    // The templates are kept in the template table.
    exp_fdf.lfdfvzortable = true;
    ccaptionmess = title;
    lukoncipoakcii = false;
    cedaneserver = context.settings[e_edaneserver];
    choose_folder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(
            this, "Výber adresára - Vyberte adresár, do ktorého chcete vytvoriť export", start);
    };
    // Turns the `Error` of a failed start into false, since `start_edane` decides by the result
    // whether to offer Java.
    start = [](const QString& program, const QStringList& arguments) {
        try {
            start_program({program, arguments, {}});
            return true;
        } catch (const Error&) {
            return false;
        }
    };

    build_window();
    if (!open_templates())
        return;
    cvzor = cvzor_.trimmed();
    if (!load_forms()) {
        context.dialogs.stop("Chýba predloha daňových priznaní alebo je nesprávna.\r\n"
                             "Skúste zaktualizovať aplikáciu !",
                             title);
        lukonc = true;
        cmdvypocet->setEnabled(false);
        return;
    }
    cobd = cobd_.trimmed();
    offer_forms();
}

// Creates and connects the widgets but puts in no forms and no folder; `offer_forms` does that
// once the templates are read. The member pointers have no initial value, so nothing may call
// `format_handling` or `form_handling` before this returns.
void Frm_fdf::build_window() {
    auto* form = new QWidget;
    auto* grid = new QFormLayout(form);
    auto* heading = new QLabel("Export FS SR ");
    heading->setStyleSheet("font-weight: bold");
    grid->addRow(heading);
    QHBoxLayout* options = build_formats(form);
    grid->addRow("Formát", options);
    lbl2_ = new QLabel;
    lbl3_ = new QLabel;
    grid->addRow(lbl2_);
    grid->addRow(lbl3_);
    cbovykaz_ = new QComboBox;
    cbovykaz_->setObjectName("cbovykaz");
    cbovykaz_->setMinimumWidth(420);
    grid->addRow("&Výkaz", cbovykaz_);
    grid->addRow(new QLabel("Zvoľte adresár, do ktorého chcete vytvoriť súbor"));
    auto* folder = new QHBoxLayout;
    txtdir_ = new QLineEdit;
    txtdir_->setObjectName("txtdir");
    // The folder changes through the picker or with the format, not by typing.
    txtdir_->setReadOnly(true);
    txtdir_->setEnabled(false);
    auto* cmddir = new QPushButton("...");
    cmddir->setObjectName("cmddir");
    folder->addWidget(txtdir_, 1);
    folder->addWidget(cmddir);
    grid->addRow(folder);
    txtsubor_ = new QLineEdit;
    txtsubor_->setObjectName("txtsubor");
    auto* name_label = new QLabel("&Meno cieľového súboru s údajmi");
    // The label and the box are on separate rows, so the buddy has to be set by hand for Alt+M to
    // reach the box.
    name_label->setBuddy(txtsubor_);
    grid->addRow(name_label);
    grid->addRow(txtsubor_);
    add(form, 1);
    cmdtlac_ = add_button(
        {}, [this] { do_tlac(); }, "print");
    cmdtlac_->setObjectName("cmdtlac");
    // The pages to edit, which only forms that have page-editing forms show.
    auto* pages = new QHBoxLayout;
    cbostrany_ = new QComboBox;
    cbostrany_->setObjectName("cbostrany");
    cmdedit_ = new QPushButton("&Upraviť");
    cmdedit_->setObjectName("cmdedit");
    pages->addWidget(cbostrany_);
    pages->addWidget(cmdedit_);
    pages->addStretch();
    grid->addRow(pages);
    // Hidden until `fill_pages` finds page-editing forms for the chosen form; `offer_forms` reads
    // this state to decide whether the export has to wait.
    cbostrany_->hide();
    cmdedit_->hide();
    connect(cmdedit_, &QPushButton::clicked, this, [this] { upravit(); });

    connect(cmddir, &QPushButton::clicked, this, [this] { pick_folder(); });
    connect(cbovykaz_, &QComboBox::currentIndexChanged, this, [this] { form_handling(); });
}

QHBoxLayout* Frm_fdf::build_formats(QWidget* form) {
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(form);
    pdf_ = new QRadioButton("&PDF");
    xml_ = new QRadioButton("&XML");
    edane_ = new QRadioButton("&eDane");
    pdf_->setObjectName("pdf");
    xml_->setObjectName("xml");
    edane_->setObjectName("edane");
    pdf_->setToolTip("Vygeneruje údaje do originálneho PDF formulára ");
    xml_->setToolTip("Export do XML formátu pre import do systémov DR SR");
    edane_->setToolTip("Spustenie daňového priznania v aplikácii eDane ");
    for (QRadioButton* option : {pdf_, xml_, edane_}) {
        group->addButton(option);
        options->addWidget(option);
    }
    options->addStretch();
    // Checked before the connection below is made: `set_format` writes to labels and a folder box
    // that `build_window` creates only after this method returns.
    pdf_->setChecked(true);
    xml_->setEnabled(false);
    edane_->setEnabled(false);
    // A change of choice toggles two buttons, one off and one on. Only the one turned on sets the
    // format, so `set_format` runs once.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* button, bool on) {
        if (on)
            set_format(button == xml_     ? Format::Xml
                       : button == edane_ ? Format::Edane
                                          : Format::Pdf);
    });
    return options;
}

// A template table that is already open is closed first, since the `dpimages` program keeps an
// open one and would leave the rows of an earlier package in place. Type "M" tries `dpimagem`;
// when the registry lacks it, or for a type such as "S" that has no package, `dpimages` is used.
bool Frm_fdf::open_templates() {
    // The templates come from the package of the application type, or else the shared one.
    if (context().workspace.is_open(fdf_vzory::table))
        context().workspace.close(fdf_vzory::table);
    QString package = package_of(context().oapp.ctypapl);
    if (package.isEmpty() || !registry_.has(package))
        package = shared_package;
    if (!registry_.has(package)) {
        context().dialogs.stop("Chýba súbor s predlohami daňových priznaní ('DPIMAGES.APP')",
                               title);
        lukonc = true;
        return false;
    }
    registry_.open(package, context(), {QString("FDF_VZORY")});
    return true;
}

// Both sides of the category comparison are trimmed. False covers three cases alike: no open
// template table, no row of the category, and an `Error` while reading.
bool Frm_fdf::load_forms() {
    // The forms of the category, in the order of the template table.
    try {
        Cursor* table = context().workspace.find(fdf_vzory::table);
        if (table)
            table->first();
        for (; table && !table->at_end(); table->next()) {
            const auto text = [&](const Column<QString>& column) {
                return table->value(column).as<QString>().trimmed();
            };
            if (text(fdf_vzory::kategoria) != cvzor)
                continue;
            // The values are given by position, so their order has to match `FdfForm`; two swapped
            // texts would still compile.
            rows_.push_back(
                {text(fdf_vzory::nazov), text(fdf_vzory::kategoria), text(fdf_vzory::formular),
                 text(fdf_vzory::vzor), text(fdf_vzory::prgstru), text(fdf_vzory::czozstran),
                 text(fdf_vzory::calias), text(fdf_vzory::transtable), text(fdf_vzory::creports),
                 text(fdf_vzory::xmlprg), text(fdf_vzory::edane), text(fdf_vzory::edanej),
                 table->value(fdf_vzory::strany).as<Decimal>().to_int(),
                 table->value(fdf_vzory::npocalias).as<Decimal>().to_int(),
                 table->value(fdf_vzory::lciupper).as<bool>()});
        }
    } catch (const Error&) {
        // A failure halfway drops the rows already read, so a partial list is never offered.
        rows_.clear();
    }
    return !rows_.empty();
}

// Rows without a template name are left out of the list, yet they still count when the XML and
// eDane choices are enabled here; `form_handling` then narrows these choices to the chosen form.
void Frm_fdf::offer_forms() {
    bool xml_only = false;
    for (const Row& row : rows_) {
        if (!row.xmlprg.isEmpty())
            xml_->setEnabled(true);
        if (!row.edane.isEmpty() && !row.xmlprg.isEmpty())
            edane_->setEnabled(true);
        // One template name with "_xml" in it is enough to start the whole dialog in XML.
        xml_only = xml_only || row.vzor.contains("_xml");
    }
    cdirvzor = QDir(context().oapp.program_folder()).filePath("DRSR_VZORY");
    make_folder(temporary_folder());
    if (cdirexp.isEmpty())
        cdirexp = company_folder("DU_TLACIVA");
    // The first `addItem` would make that item current and signal it. `form_handling` is called
    // below instead, once the list is complete and the format is known.
    const QSignalBlocker quiet(cbovykaz_);
    for (const Row& row : rows_)
        if (!row.vzor.isEmpty())
            cbovykaz_->addItem(row.nazov, row.vzor);
    if (xml_only) {
        pdf_->setEnabled(false);
        format_ = Format::Xml;
        const QSignalBlocker still(xml_);
        xml_->setChecked(true);
    }
    format_handling();
    form_handling();
    // The folder depends on `lpdfreport`, which `form_handling` derives from the form. For a first
    // form with "_PRINT" in its name, the first pass still sees false and shows the temporary
    // folder; this second pass shows `DU_TLACIVA`.
    if (lpdfreport)
        format_handling();
    // A form with page editing is exported once a page has been edited.
    if (cmdedit_->isVisibleTo(this))
        cmdvypocet->setEnabled(false);
}

Frm_fdf::~Frm_fdf() {
    // Runs before the tables are closed, so the host's function can still read them.
    if (fdf_after)
        fdf_after();
    for (const QString& alias : {QString(fdf_vzory::table), exp_fdf.calias.trimmed()})
        if (!alias.isEmpty() && context().workspace.is_open(alias))
            context().workspace.close(alias);
}

// The radio buttons call this; a direct call does not move their mark.
void Frm_fdf::set_format(Format format) {
    format_ = format;
    format_handling();
}

// Throws `Error` for a template that is not in the list. `setCurrentIndex` signals only a real
// change, so `form_handling` is called here for a form that is already current; after a change it
// merely runs again with the same values.
void Frm_fdf::choose_form(const QString& vzor) {
    const int at = cbovykaz_->findData(vzor);
    if (at < 0)
        throw Error("Výkaz " + vzor + " nie je v zozname.");
    cbovykaz_->setCurrentIndex(at);
    form_handling();
}

QString Frm_fdf::company_folder(const char* name) const {
    return QDir(context().oapp.current_folder()).filePath(name);
}

// PDF forms composed from reports go to the company's `DU_TLACIVA`, other PDF forms to the
// temporary folder. eDane shares `DU_XML` with XML, as it too starts from a written XML file.
QString Frm_fdf::folder_for_format() const {
    if (format_ == Format::Pdf)
        return lpdfreport ? company_folder("DU_TLACIVA") : temporary_folder();
    return company_folder("DU_XML");
}

// The folder is computed anew, so one picked by hand is lost when the format changes.
// `form_handling` is run again because it reads different columns of the row for PDF than for the
// other formats.
void Frm_fdf::format_handling() {
    cdirexp = folder_for_format();
    show_folder(cdirexp);
    if (format_ == Format::Pdf) {
        noznamkoniec = EndNotice::Passing;
        coznamkoniec = "FDF súbor bol vytvorený...";
        cmdvypocet->setText("Export PDF");
        lbl2_->setText("vygeneruje údaje do originálnych PDF vzorov");
        lbl3_->setText("a spustí aplikáciu Acrobat Reader");
    } else {
        // `cxmlfile` is the file of the last XML export, empty before the first; `akcia` puts the
        // new path in once the file is written.
        coznamkoniec = "XML súbor bol vytvorený ('" + cxmlfile + "')";
        lbl2_->setText("vygeneruje údaje do XML formátu");
        if (format_ == Format::Xml) {
            cmdvypocet->setText("Export XML");
            noznamkoniec = EndNotice::Message;
            lbl3_->setText("pre import do systémov FS");
        } else {
            noznamkoniec = EndNotice::Passing;
        }
    }
    if (cbovykaz_->currentIndex() >= 0)
        form_handling();
    // Comes after `form_handling`, because `cedane`, which decides the captions, is read there.
    edane_captions();
}

void Frm_fdf::show_folder(const QString& folder) {
    // The box cannot be scrolled: a long folder is read whole in its tip.
    txtdir_->setText(folder);
    txtdir_->setToolTip(folder);
}

void Frm_fdf::edane_captions() {
    if (format_ != Format::Edane)
        return;
    // An empty `cedane` stands for the Java client; `start_edane` goes by the same test.
    const bool windows = !cedane.isEmpty();
    cmdvypocet->setText(windows ? "eDane/Win" : "eDane/Java");
    lbl3_->setText(windows ? "a spustí aplikáciu eDane/Win" : "a spustí aplikáciu eDane/Java");
}

// Gives the first row with exactly this template name. `with_xml` passes over rows without an XML
// program, so with two rows of one template the second may be the answer. The pointer leads into
// `rows_` and holds as long as the vector is not changed.
const Frm_fdf::Row* Frm_fdf::row_of(const QString& vzor, bool with_xml) const {
    for (const Row& row : rows_)
        if (row.vzor == vzor && (!with_xml || !row.xmlprg.isEmpty()))
            return &row;
    return nullptr;
}

// With `csubvzor` "dph-c.fdf" and `cobd` "2026" this gives "dph_2026". A name without "-c.fdf" is
// only extended: "dph_xml" gives "dph_xml2026".
QString Frm_fdf::proposed_name() const {
    return QString(csubvzor).replace("-c.fdf", "_").trimmed() + cobd;
}

// Copies the row of the current form into the fields that the export, the report button and the
// page list use; without a current form it changes nothing. A file name typed by the user is
// replaced when the form has a row for the format.
void Frm_fdf::form_handling() {
    if (cbovykaz_->currentIndex() < 0)
        return;
    const QString vzor = cbovykaz_->currentData().toString().trimmed();
    if (format_ == Format::Pdf) {
        csubvzor = vzor;
        lpdfreport = vzor.contains("_PRINT");
        // With `lfdfvzortable` set the writer gets the bare template name, otherwise a path under
        // `cdirvzor`.
        exp_fdf.fdf_vzor = exp_fdf.lfdfvzortable ? vzor : QDir(cdirvzor).filePath(vzor);
        exp_fdf.fdf_print = printable_pdf_of(exp_fdf.fdf_vzor);
        // Reset first, since the row below can only turn it on; otherwise the setting of the
        // previous form would stay.
        exp_fdf.lupper = false;
        txtsubor_->setText(proposed_name());
        if (const Row* row = row_of(vzor, false)) {
            nstrany = row->strany;
            czozstran = row->czozstran;
            // `page_form` builds its names from this; the category stands in when the row has no
            // form code.
            ckateg = row->formular.isEmpty() ? row->kategoria : row->formular;
            cprgtable = row->prgstru;
            exp_fdf.transtable = row->transtable;
            if (!row->calias.isEmpty()) {
                exp_fdf.calias = row->calias;
                exp_fdf.npoctables = row->npocalias;
                // "A" makes `export_pdf` require prepared data tables; with "O" it skips that
                // check.
                exp_fdf.cspvytv = "A";
            } else {
                exp_fdf.cspvytv = "O";
            }
            creports = row->creports;
            if (row->lciupper)
                exp_fdf.lupper = true;
            xml_->setEnabled(!row->xmlprg.isEmpty());
            // eDane needs an XML program besides a client key, because the client is handed the
            // XML file.
            edane_->setEnabled(!(row->edane.isEmpty() && row->edanej.isEmpty()) &&
                               xml_->isEnabled());
        }
        fill_pages();
    } else if (const Row* row = row_of(vzor, true)) {
        cprgxml = row->xmlprg;
        cedane = row->edane;
        cedanej = row->edanej;
        csubvzor = row->vzor;
        txtsubor_->setText(proposed_name());
        pdf_->setEnabled(!row->vzor.isEmpty());
        edane_->setEnabled(!(row->edane.isEmpty() && row->edanej.isEmpty()));
        edane_captions();
    } else {
        // The fields still hold the values of the previous form; clearing them keeps its XML
        // program from being run for this one.
        cprgxml.clear();
        cedane.clear();
        cedanej.clear();
    }
    cmdtlac_->setVisible(!creports.isEmpty());
}

void Frm_fdf::pick_folder() {
    // A cancelled picker answers nothing: the folder stays as it was.
    const QString chosen = choose_folder(txtdir_->text());
    if (chosen.isEmpty())
        return;
    // `akcia` takes the folder from the text box, so the box has to change together with
    // `cdirexp`.
    cdirexp = chosen;
    show_folder(chosen);
}

void Frm_fdf::do_tlac() {
    // The reports of the form print its data.
    const QString rows = data_table();
    // An empty alias means that `data_table` has already told the user. The arguments go by
    // position: the report catalogue, the reports, the alias of the data.
    if (!rows.isEmpty())
        registry_.open(cmenoformrepo, context(), {crepodaba.trimmed(), creports.trimmed(), rows});
}

QString Frm_fdf::data_table() {
    // Taken before the tables are prepared, so that the message below can name the missing one.
    const QString first = exp_fdf.first_data_table();
    if (exp_fdf.prepare_data(cprgtable))
        return first;
    context().dialogs.stop("Výkaz " + cbovykaz_->currentText() +
                               " nemá pripravené údaje: chýba jeho tabuľka " + first + ".",
                           title);
    return {};
}

// Type "U", code "DPPO" and page " 3" give "U_DPPO_3". An empty page gives the prefix "U_DPPO_",
// which `fill_pages` searches for.
QString Frm_fdf::page_form(const QString& page) const {
    return context().oapp.ctypapl + "_" + ckateg.trimmed() + "_" + page.trimmed();
}

void Frm_fdf::fill_pages() {
    // The pages are offered when the form has page-editing forms.
    const QString prefix = page_form({}).toLower();
    const QStringList names = registry_.names();
    // The prefix is in lower case and the comparison is exact, so a registry name matches only if
    // it begins in lower case. An empty `ckateg` is ruled out first, as its prefix, such as "u__",
    // would name no form.
    const bool shown = !ckateg.trimmed().isEmpty() &&
                       std::any_of(names.begin(), names.end(),
                                   [&](const QString& name) { return name.startsWith(prefix); });
    cbostrany_->setVisible(shown);
    cmdedit_->setVisible(shown);
    if (!shown)
        return;
    cbostrany_->clear();
    // With `nstrany` at zero the list stays empty and the controls are visible but disabled. Above
    // zero, a list in `czozstran` takes precedence over the count: "1,3" offers pages 1 and 3
    // whatever `nstrany` is.
    if (nstrany > 0) {
        if (!czozstran.trimmed().isEmpty()) {
            for (const QString& page : czozstran.split(',', Qt::SkipEmptyParts))
                cbostrany_->addItem("Strana " + page.trimmed(), page.trimmed());
        } else {
            for (int page = 1; page <= nstrany; ++page) {
                // Padded to two characters: page 3 is " 3" and page 12 is "12". `page_form` trims
                // the space again.
                const QString number = QString::number(page).rightJustified(2);
                cbostrany_->addItem("Strana " + number, number);
            }
        }
    }
    cbostrany_->setEnabled(nstrany > 0);
    cmdedit_->setEnabled(nstrany > 0);
}

// Prepares the data and then opens the form of the chosen page. An `Error` in these steps is shown
// and leaves the export button as it was.
void Frm_fdf::upravit() {
    window()->move(screen() ? screen()->availableGeometry().topLeft() : QPoint());
    try {
        // The data program builds the data tables when they are not there, and fills their dates.
        if (!cprgtable.isEmpty() && !exp_fdf.calias.trimmed().isEmpty() &&
            !context().workspace.is_open(exp_fdf.calias.trimmed()))
            registry_.open(cprgtable, context(), {true});
        // Runs also right after the tables were built, so the data program may be called twice:
        // first with true, then with "DAT".
        if (!cprgtable.isEmpty())
            registry_.open(cprgtable, context(), {QString("DAT")});
        Values arguments{QString::number(height() - 5)};
        if (!cprgtable.isEmpty())
            arguments.emplace_back(cprgtable);
        registry_.open(page_form(cbostrany_->currentData().toString()), context(), arguments);
    } catch (const Error& error) {
        context().dialogs.stop(error.text(), title);
        return;
    }
    // Reached only when the page form was opened without an `Error`. This lifts the lock set by
    // `offer_forms` or after a written PDF.
    cmdvypocet->setEnabled(true);
}

// Missing templates and missing data are told apart for the user, while `NotWritten` ends here
// without a message.
bool Frm_fdf::reportbatchtopdf() {
    using enum ExportFdf::Composed;
    switch (
        exp_fdf.compose_pdf(txtdir_->text().trimmed(), txtsubor_->text(), csubvzor, cprgtable)) {
    case NoPages: rvmessagebox(context(), {"chyba pri načítaní predlôh...", {}, Icon::None}); break;
    case NoData:
        context().dialogs.stop("Výkaz " + csubvzor + " nemá pripravené údaje žiadnej strany.",
                               title);
        break;
    case NotWritten: break;
    case Written:
        // Done: the next export waits for a page to be edited again.
        cmdvypocet->setEnabled(false);
        return true;
    }
    return false;
}

// The folder is read from the box and made before the formats part, since both branches write into
// it.
bool Frm_fdf::akcia() {
    const QString folder = txtdir_->text().trimmed();
    make_folder(folder);
    if (format_ == Format::Pdf)
        return lpdfreport ? reportbatchtopdf() : export_pdf(folder);
    const Notice notice(context().dialogs, "Generovanie XML súboru...");
    const ExportFdf::XmlExport xml =
        exp_fdf.export_xml(cprgxml, folder, txtsubor_->text().trimmed());
    using enum ExportFdf::XmlExport::Outcome;
    switch (xml.outcome) {
    case NoProgram:
        context().dialogs.stop("Výkaz " + cbovykaz_->currentText() + " nemá program XML.", title);
        return false;
    case NoData:
        context().dialogs.stop("Program " + cprgxml + " nedal žiadne údaje XML.", title);
        return false;
    case NotWritten:
        if (!xml.error.isEmpty())
            context().dialogs.stop(xml.error, title);
        return false;
    case Written: break;
    }
    // Kept so that `format_handling` can rebuild the same closing message after a change of
    // format.
    cxmlfile = xml.path;
    coznamkoniec = "XML súbor bol vytvorený ('" + xml.path + "')";
    // A client that does not start does not undo the export: the XML is written, so the result
    // stays true.
    if (format_ == Format::Edane)
        start_edane(xml.path);
    return true;
}

bool Frm_fdf::export_pdf(const QString& folder) {
    // Runs first, so that the host can still prepare data before the check below.
    if (fdf_before)
        fdf_before();
    // `data_table` has shown its own message by the time it answers with an empty alias.
    if (exp_fdf.cspvytv == "A" && data_table().isEmpty())
        return false;
    switch (exp_fdf.export_form(folder, txtsubor_->text().trimmed(), !cprgtable.isEmpty())) {
    case ExportFdf::FormExport::NoDataObject:
        context().dialogs.stop(without_data_object(cbovykaz_->currentText()), title);
        return false;
    case ExportFdf::FormExport::NotWritten: return false;
    case ExportFdf::FormExport::Written: return true;
    }
    return false;
}

void Frm_fdf::start_edane(const QString& xml) {
    const auto [program, arguments] = ExportFdf::edane_client(xml, cedane, cedanej, cedaneserver);
    // The question about Java follows only a failed start with an empty `cedane`, which is the
    // Java case.
    if (start(program, arguments) || !cedane.isEmpty())
        return;
    if (rvmessagebox(context(),
                     {"Problém so spustením programu Java, ktorý je potrebný na "
                      "zobrazenie aplikácie eDANE/Java.\r\nChcete ho teraz nainštalovať ?",
                      "Podpora Java", Icon::Stop, Buttons::YesNo, Answer::No}) == Answer::Yes)
        start("xdg-open", {context().settings[e_javaweb]});
}

}  // namespace ravik
