#include "backup/ui/backup_form.h"

#include "backup/marker.h"
#include "backup/ui/driven.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "platform/os/files.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

namespace ravik {
namespace {

constexpr auto title = "Záloha a obnova údajov";

Choices packings() {
    return {{"Bez komprimácie", static_cast<int>(Packing::None)},
            {"Archív CAB", static_cast<int>(Packing::Cab)},
            {"Archív ZIP (s heslom je šifrovaný)", static_cast<int>(Packing::Zip)}};
}

QString describe(const QString& folder) {
    try {
        const auto marker = Marker::read(folder + '/' + Marker::file_name);
        return marker ? translated("Je tu záloha z %1 o %2.")
                            .arg(date_text(marker->datzal), marker->datcas)
                      : translated("Zatiaľ tu nie je žiadna záloha.");
    } catch (const Error& error) {
        return error.text();
    }
}

}  // namespace

BackupForm::BackupForm(const Context& context, const Volumes& volumes, QWidget* parent)
    : Frm_dialog(context, title, parent), context_(context), target_(new Driven(volumes)),
      found_(make_label({})) {
    target_->lnetdir = true;
    target_->Init();
    start_where_one_can_write();
    target_->zmenahodnoty = [this] { fields().refresh(); };
    found_->setWordWrap(true);
    // Room for the folder and what it holds from the start, so that nothing below moves when the
    // one line of "choose a folder" gives way to them.
    found_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    found_->setMinimumHeight(2 * found_->fontMetrics().lineSpacing() + 4);

    Binder& f = fields();
    add((new Group("Umiestnenie zálohy"))
            ->row({f.bind("target", target_, {}, {}, {.label = "Disk"})})
            ->row({f.variable("folder", folder_, new Txttextbox, {.label = "Zložka", .width = 44}),
                   f.button(
                       "browse", {}, [this] { choose_folder(); }, "folder", "Vybrať zložku")})
            ->wide(found_));
    add((new Group("Spôsob zálohy"))
            ->row({f.variable("packing", packing_, new Cbocombobox(packings()),
                              {.label = "Komprimácia"})})
            ->row({f.variable("password", password_, new Txttextbox(0, InputRule::Password),
                              {.label = "Heslo ZIP",
                               .tooltip = "Prázdne: platí heslo z nastavení prostredia."})}));

    const auto back_up = [this](const QString& folder) {
        return back_up_company(context_, folder, static_cast<Packing>(packing_), password());
    };
    const auto restore = [this](const QString& folder) {
        return restore_company(context_, folder, password()) && (has_restored_ = true);
    };
    add_button(
        "&Zálohovať",
        [=, this] { work(back_up, &BackupForm::backup_folder, "Údaje boli zálohované."); },
        "backup");
    add_button(
        "&Obnoviť",
        [=, this] { work(restore, &BackupForm::restore_folder, "Údaje boli obnovené zo zálohy."); },
        "restore");
    add_cancel("Zavrieť");
    f.on_refresh = [this] { show_state(); };
    f.refresh();
}

/// The picker's own choice stays when the user may write there; a root such as "/" that only the
/// system may write gives way to the program folder, where every station writes already.
void BackupForm::start_where_one_can_write() {
    const QString drive = target_->vdrive();
    if (drive == Driven::chosen_folder || QFileInfo(drive).isWritable())
        return;
    folder_ = context_.oapp.program_folder();
    target_->vdrive_assign(Driven::chosen_folder);
}

void BackupForm::show_state() {
    for (const char* id : {"folder", "browse"})
        fields().set_enabled(id, target_->vdrive() == Driven::chosen_folder);
    const QString folder = restore_folder();
    found_->setText(folder.isEmpty() ? translated("Zvoľte zložku.")
                                     : folder + '\n' + describe(folder));
}

void BackupForm::choose_folder() {
    if (const QString chosen = QFileDialog::getExistingDirectory(this, translated(title), folder_);
        !chosen.isEmpty())
        folder_ = chosen;
}

/// Empty until there is one: a folder that was typed must exist, so that a typing error or a disk
/// that is not plugged in cannot send the backup somewhere else.
QString BackupForm::chosen_folder() const {
    const QString chosen =
        target_->vdrive() == Driven::chosen_folder ? folder_.trimmed() : target_->vdrive();
    return QDir::isAbsolutePath(chosen) && folder_exists(chosen) ? chosen : QString();
}

QString BackupForm::backup_folder() const {
    const QString chosen = chosen_folder();
    return chosen.isEmpty() ? chosen : backup_folder_in(context_, chosen);
}

QString BackupForm::restore_folder() const {
    const QString chosen = chosen_folder();
    return chosen.isEmpty() ? chosen : restore_folder_in(context_, chosen);
}

std::optional<QString> BackupForm::password() const {
    return password_.isEmpty() ? std::nullopt : std::optional(password_);
}

/// The folder is asked for once the fields are finished, so that a folder still being typed counts.
void BackupForm::work(const std::function<bool(const QString&)>& action,
                      QString (BackupForm::*folder_for)() const, const QString& done) {
    if (!fields().finish())
        return;
    const QString folder = (this->*folder_for)();
    if (folder.isEmpty())
        throw BadValue("Zvoľte existujúcu zložku.");
    setEnabled(false);
    const auto enable = qScopeGuard([this] {
        setEnabled(true);
        fields().refresh();
    });
    if (action(folder))
        rvmessagebox(context_, done, Icon::Information, title);
}

}  // namespace ravik
