/*
 * Shows which DOS data lies in a folder and converts it into the open company, listing the
 * progress row by row. A refresh describes the folder through a short-lived DosRestore; convert()
 * checks the input and then runs a FormEngine, whose overrides report back into the form's list.
 * Only the last row is ever updated, so zmenikonu() marks the row that zmentext() wrote last.
 */
#include "backup/ui/dos_form.h"

#include "backup/dos_restore.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "platform/os/files.h"
#include "schema/dos_edition.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace ravik {
namespace {

constexpr auto title = "Prevod z verzie pre DOS";

/// The icons of the lines, by the engine's names.
const std::pair<const char*, const char*> line_icons[] = {{"ok", "check"}, {"vykr", "warning"}};

// Builds an engine only to let it work out the source folder from the text typed; nothing is
// converted. The time is added only when the marker has one, and an Error becomes the text shown,
// so a refresh does not fail on it.
QString describe(const Context& context, const QString& folder) {
    try {
        DosRestore source(context);
        source.zdroj = folder;
        const auto marker = DosMarker::read(resolve_path(source.source_folder(), "DATZAL.MEM"));
        if (!marker)
            return translated("Nie je tu záloha údajov verzie pre DOS.");
        return translated("Sú tu údaje uložené dňa %1").arg(marker->datzal) +
               (marker->datcas.isEmpty() ? QString() : " o " + marker->datcas) + ".";
    } catch (const Error& error) {
        return error.text();
    }
}

/// The engine, which shows its lines in the window.
class FormEngine : public DosRestore {
public:
    FormEngine(const Context& context, DosForm& form) : DosRestore(context), form_(form) {}
    // The engine passes only the text, so the label of the row comes from the current progress
    // state.
    void zmentext(const QString& text) override {
        form_.zmentext(context_.progress.state().text, text);
    }
    void zmenikonu(const QString& icon) override { form_.zmenikonu(icon); }

private:
    DosForm& form_;
};

}  // namespace

DosForm::DosForm(const Context& context, QWidget* parent)
    : Frm_dialog(context, title, parent), context_(context), folder_(context[e_doszdroj]),
      found_(make_label({})), lines_(new QTreeWidget) {
    found_->setWordWrap(true);
    found_->setMinimumHeight(2 * found_->fontMetrics().lineSpacing() + 4);
    lines_->setColumnCount(2);
    lines_->setHeaderLabels({translated("Tabuľka"), translated("Prenesené")});
    lines_->setRootIsDecorated(false);
    lines_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lines_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lines_->setMinimumSize(520, 260);

    Binder& f = fields();
    add((new Group("Údaje verzie pre DOS"))
            ->row({f.variable("folder", folder_, new Txttextbox, {.label = "Zložka", .width = 44}),
                   f.button(
                       "browse", {}, [this] { choose_folder(); }, "folder", "Vybrať zložku")})
            ->wide(found_)
            ->row({f.variable(
                "whole", whole_firm_, new Chkcheckbox("Celá firma aj s dokladmi, skladom a mzdami"),
                {.tooltip = "Pre novú firmu: vytvorí aj doklady a skladové doklady."})}));
    add((new Group("Priebeh"))->wide(lines_), 1);
    cmdprevod_ = add_button(
        "&Previesť", [this] { convert(); }, "restore");
    add_cancel("Zavrieť");
    // Set before the first refresh, so the folder taken from the settings is described as soon as
    // the form opens.
    f.on_refresh = [this] { show_state(); };
    f.refresh();
}

void DosForm::choose_folder() {
    if (const QString chosen = QFileDialog::getExistingDirectory(
            this, translated("Vyberte adresár z dátami"), folder_);
        !chosen.isEmpty())
        folder_ = chosen;
}

void DosForm::show_state() {
    const QString folder = folder_.trimmed();
    found_->setText(folder.isEmpty() ? translated("Zvoľte zložku.") : describe(context_, folder));
}

void DosForm::zmentext(const QString& table, const QString& text) {
    QTreeWidgetItem* line = lines_->topLevelItemCount() > 0
                                ? lines_->topLevelItem(lines_->topLevelItemCount() - 1)
                                : nullptr;
    // A new row starts when the list is empty, the label changes, or the last row already has its
    // icon. So "X" with "10" and then "X" with "20" share one row, but after zmenikonu("ok")
    // another "X" opens a second one.
    if (!line || line->text(0) != table || !line->icon(0).isNull())
        line = new QTreeWidgetItem(lines_, {table, {}});
    line->setText(1, text);
    lines_->scrollToItem(line);
}

// Marks the last row, and thereby closes it for zmentext(). A name that is not in line_icons
// changes nothing, and neither does a call before the first row.
void DosForm::zmenikonu(const QString& icon) {
    if (lines_->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* line = lines_->topLevelItem(lines_->topLevelItemCount() - 1);
    for (const auto& [name, picture] : line_icons) {
        if (icon == name) {
            line->setIcon(0, line_icon(picture));
            // The engine's name is stored beside the picture, because lines() cannot read it back
            // from an icon.
            line->setData(0, Qt::UserRole, icon);
        }
    }
}

// Gives each row as "label|text|icon name"; the last part is empty while the row has no icon.
QStringList DosForm::lines() const {
    QStringList all;
    for (int at = 0; at < lines_->topLevelItemCount(); ++at) {
        const QTreeWidgetItem* line = lines_->topLevelItem(at);
        all << line->text(0) + '|' + line->text(1) + '|' + line->data(0, Qt::UserRole).toString();
    }
    return all;
}

void DosForm::convert() {
    if (!fields().finish())
        return;
    // The access level is checked before the engine is built, so a user below administrator
    // changes nothing.
    if (context_.oapp.cpristup < administrator_level)
        throw BadValue("Údaje smie obnoviť len správca.");
    const QString folder = folder_.trimmed();
    FormEngine engine(context_, *this);
    // Must be set before from_diskettes() is asked, which decides below whether the folder has to
    // exist.
    engine.zdroj = folder;
    engine.lciprevoddat = false;
    // A diskette drive stands for a folder of its own.
    if (!engine.from_diskettes() && (!QDir::isAbsolutePath(folder) || !folder_exists(folder)))
        throw BadValue("Zvoľte existujúcu zložku.");
    // Cleared only after all checks have passed, so a refused attempt leaves the rows of the
    // previous run on view.
    lines_->clear();
    setEnabled(false);
    // Runs on success, on failure and on an exception. The button is set last, after the window is
    // enabled and the fields refreshed, and stays available for another try as long as
    // has_converted_ is false.
    const auto enable = qScopeGuard([this] {
        setEnabled(true);
        fields().refresh();
        // A conversion runs once: the company now holds the data it took.
        cmdprevod_->setEnabled(!has_converted_);
    });
    // The check box picks the entry point: prevod_firmy() for the whole firm, obnova() otherwise.
    // Only a true answer sets has_converted_ and shows the message.
    const bool done = whole_firm_ ? engine.prevod_firmy() : engine.obnova();
    if (done) {
        has_converted_ = true;
        rvmessagebox(context_, "Údaje verzie pre DOS boli prevedené.", Icon::Information, title);
    }
}

}  // namespace ravik
