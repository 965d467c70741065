#include "print/ui/frm_fdf.h"

#include "frame/form_registry.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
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
#include <QStandardPaths>

namespace ravik {
namespace {

constexpr auto title = "Export daňových priznaní";

QString temporary_folder() {
    return QDir(QDir::tempPath()).filePath("RAVIK_PDF");
}

QString current_folder(const char* name) {
    return QDir::current().filePath(name);
}

/// The file name with its extension replaced.
QString with_extension(const QString& folder, const QString& name, const QString& extension) {
    QString base = name.trimmed();
    if (const int dot = base.lastIndexOf('.'); dot > 0)
        base.truncate(dot);
    return QDir(folder).filePath(base + "." + extension);
}

}  // namespace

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
    rows.append({{"meno", QString("Servis Žilina s.r.o.")},
                 {"datum", QString("31.12.2026")},
                 {"r1", *Decimal::parse(u"1250.50")},
                 {"r10", *Decimal::parse(u"-300")},
                 {"platca", QString("X")}});
}

Frm_fdf::Frm_fdf(const Context& context, const FormRegistry& registry, const QString& cvzor_,
                 const QString& cobd_, QWidget* parent)
    : Frm_vypocet(context, "Export výkazov", parent), writer(context), registry_(registry) {
    writer.registry = &registry;
    // The templates are kept in the template table.
    writer.lfdfvzortable = true;
    ccaptionmess = title;
    lukoncipoakcii = false;
    choose_folder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(
            this, "Výber adresára - Vyberte adresár, do ktorého chcete vytvoriť export", start);
    };
    start = [](const QString& program, const QStringList& arguments) {
        try {
            start_program({program, arguments, {}});
            return true;
        } catch (const Error&) {
            return false;
        }
    };

    auto* form = new QWidget;
    auto* grid = new QFormLayout(form);
    auto* heading = new QLabel("Export FS SR ");
    heading->setStyleSheet("font-weight: bold");
    grid->addRow(heading);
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
    pdf_->setChecked(true);
    xml_->setEnabled(false);
    edane_->setEnabled(false);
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
    name_label->setBuddy(txtsubor_);
    grid->addRow(name_label);
    grid->addRow(txtsubor_);
    add(form, 1);
    cmdtlac_ = add_button(
        {}, [this] { do_tlac(); }, "print");
    cmdtlac_->setObjectName("cmdtlac");

    connect(cmddir, &QPushButton::clicked, this, [this] { pick_folder(); });
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* button, bool on) {
        if (on)
            set_format(button == xml_     ? Format::Xml
                       : button == edane_ ? Format::Edane
                                          : Format::Pdf);
    });
    connect(cbovykaz_, &QComboBox::currentIndexChanged, this, [this] { form_handling(); });

    // The forms of the category, in the order of the template table.
    cvzor = cvzor_.trimmed();
    try {
        Cursor* table = context.workspace.find(fdf_vzory::table);
        if (!table)
            table =
                &context.workspace.open(context.oapp.database_of(Home::Program), fdf_vzory::table);
        for (table->first(); !table->at_end(); table->next()) {
            const auto text = [&](const Column<QString>& column) {
                return table->value(column).as<QString>().trimmed();
            };
            if (text(fdf_vzory::kategoria) != cvzor)
                continue;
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
        rows_.clear();
    }
    if (rows_.empty()) {
        context.dialogs.stop("Chýba predloha daňových priznaní alebo je nesprávna.\r\n"
                             "Skúste zaktualizovať aplikáciu !",
                             title);
        lukonc = true;
        cmdvypocet->setEnabled(false);
        return;
    }
    bool xml_only = false;
    for (const Row& row : rows_) {
        if (!row.xmlprg.isEmpty())
            xml_->setEnabled(true);
        if (!row.edane.isEmpty() && !row.xmlprg.isEmpty())
            edane_->setEnabled(true);
        xml_only = xml_only || row.vzor.contains("_xml");
    }
    cobd = cobd_.trimmed();
    cdirvzor = QDir(context.oapp.program_folder()).filePath("DRSR_VZORY");
    QDir().mkpath(temporary_folder());
    if (cdirexp.isEmpty())
        cdirexp = current_folder("DU_TLACIVA");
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
    if (lpdfreport)
        format_handling();
}

void Frm_fdf::set_format(Format format) {
    format_ = format;
    format_handling();
}

void Frm_fdf::choose_form(const QString& vzor) {
    const int at = cbovykaz_->findData(vzor);
    if (at < 0)
        throw Error("Výkaz " + vzor + " nie je v zozname.");
    cbovykaz_->setCurrentIndex(at);
    form_handling();
}

QString Frm_fdf::folder_for_format() const {
    if (format_ == Format::Pdf)
        return lpdfreport ? current_folder("DU_TLACIVA") : temporary_folder();
    return current_folder("DU_XML");
}

void Frm_fdf::format_handling() {
    cdirexp = folder_for_format();
    txtdir_->setText(cdirexp);
    if (format_ == Format::Pdf) {
        noznamkoniec = EndNotice::Passing;
        coznamkoniec = "FDF súbor bol vytvorený...";
        cmdvypocet->setText("Export PDF");
        lbl2_->setText("vygeneruje údaje do originálnych PDF vzorov");
        lbl3_->setText("a spustí aplikáciu Acrobat Reader");
    } else {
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
    if (format_ == Format::Edane) {
        const QString client = cedane.isEmpty() ? "eDane/Java" : "eDane/Win";
        cmdvypocet->setText(client);
        lbl3_->setText("a spustí aplikáciu " + client);
    }
}

const Frm_fdf::Row* Frm_fdf::row_of(const QString& vzor, bool with_xml) const {
    for (const Row& row : rows_)
        if (row.vzor == vzor && (!with_xml || !row.xmlprg.isEmpty()))
            return &row;
    return nullptr;
}

QString Frm_fdf::proposed_name() const {
    return QString(csubvzor).replace("-c.fdf", "_").trimmed() + cobd;
}

void Frm_fdf::form_handling() {
    if (cbovykaz_->currentIndex() < 0)
        return;
    const QString vzor = cbovykaz_->currentData().toString().trimmed();
    if (format_ == Format::Pdf) {
        csubvzor = vzor;
        lpdfreport = vzor.contains("_PRINT");
        writer.fdf_vzor = writer.lfdfvzortable ? vzor : QDir(cdirvzor).filePath(vzor);
        writer.fdf_print = QString(writer.fdf_vzor).replace("-c.fdf", "-print.pdf");
        writer.lupper = false;
        txtsubor_->setText(proposed_name());
        if (const Row* row = row_of(vzor, false)) {
            nstrany = row->strany;
            czozstran = row->czozstran;
            ckateg = row->formular.isEmpty() ? row->kategoria : row->formular;
            cprgtable = row->prgstru;
            writer.transtable = row->transtable;
            if (!row->calias.isEmpty()) {
                writer.calias = row->calias;
                writer.npoctables = row->npocalias;
                writer.cspvytv = "A";
            } else {
                writer.cspvytv = "O";
            }
            creports = row->creports;
            if (row->lciupper)
                writer.lupper = true;
            xml_->setEnabled(!row->xmlprg.isEmpty());
            edane_->setEnabled(!(row->edane.isEmpty() && row->edanej.isEmpty()) &&
                               xml_->isEnabled());
        }
    } else if (const Row* row = row_of(vzor, true)) {
        cprgxml = row->xmlprg;
        cedane = row->edane;
        cedanej = row->edanej;
        csubvzor = row->vzor;
        txtsubor_->setText(proposed_name());
        pdf_->setEnabled(!row->vzor.isEmpty());
        edane_->setEnabled(!(row->edane.isEmpty() && row->edanej.isEmpty()));
    } else {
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
    cdirexp = chosen;
    txtdir_->setText(chosen);
}

void Frm_fdf::do_tlac() {
    registry_.open(cmenoformrepo, context(), {creports.trimmed(), crepodaba.trimmed()});
}

bool Frm_fdf::reportbatchtopdf() {
    // The page reports are composed by the program's own PDF output; that is not here yet.
    context().dialogs.stop("Výkaz zložený zo zostáv strán sa zatiaľ nedá vytvoriť.", title);
    return false;
}

bool Frm_fdf::akcia() {
    const QString folder = txtdir_->text().trimmed();
    QDir().mkpath(folder);
    const QString name = txtsubor_->text().trimmed();
    if (format_ == Format::Pdf) {
        if (lpdfreport)
            return reportbatchtopdf();
        // The form's data program builds its data tables when they are not there.
        if (writer.cspvytv == "A" && !cprgtable.isEmpty() &&
            !context().workspace.is_open(writer.calias))
            registry_.open(cprgtable, context(), {true});
        writer.fdf_subor = with_extension(folder, name, "fdf");
        if (writer.lfdfvzortable)
            writer.fdf_print = QDir(folder).filePath(QFileInfo(writer.fdf_print).fileName());
        return writer.fdf_vytvor();
    }
    if (cprgxml.isEmpty())
        return false;
    const QString xml = registry_.open(cprgxml, context()).as<QString>();
    if (xml.isEmpty())
        return false;
    const QString path = with_extension(folder, name, "xml");
    try {
        write_file(path, xml.toUtf8());
    } catch (const Error& error) {
        context().dialogs.stop(error.text(), title);
        return false;
    }
    if (!file_exists(path))
        return false;
    cxmlfile = path;
    coznamkoniec = "XML súbor bol vytvorený ('" + path + "')";
    if (format_ == Format::Edane) {
        if (!cedane.isEmpty()) {
            start("xdg-open", {cedaneserver + "/install/DRSR.Win.DP.DRKlient.application?" +
                               cedane + "=" + path});
        } else if (!start("javaws", {"-open", cedanej + " " + path,
                                     cedaneserver + "/install/java2014/eDane.jnlp"})) {
            if (context().dialogs.ask(
                    "Problém so spustením programu Java, ktorý je potrebný na zobrazenie "
                    "aplikácie eDANE/Java.\r\nChcete ho teraz nainštalovať ?",
                    "Podpora Java", Answer::No))
                start("xdg-open", {"https://www.java.com/download/"});
        }
    }
    return true;
}

}  // namespace ravik
