/*
 * Lets the user pick a target, shows which backup lies there, and starts a backup or a restore.
 * The picker in target_ decides nearly everything: each refresh runs show_state(), which shows the
 * fields that the target needs and describes the folder found. Both buttons go through work(),
 * which has chosen_end() turn the picker and the fields into a BackupEnd, then runs the action
 * with the window disabled. Diskette drives travel through the form as "A:" or "B:" and become
 * real folders only in on_disk().
 */
#include "backup/ui/backup_form.h"

#include "backup/folders.h"
#include "backup/marker.h"
#include "backup/ui/driven.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "platform/os/files.h"
#include "schema/backups.h"

#include <QDir>
#include <QFileDialog>
#include <QScopeGuard>

namespace ravik {
namespace {

constexpr auto title = "Záloha a obnova údajov";

// The values are the numbers of Packing; the backup button casts packing_ back to that type, so
// each choice must stay a valid enumerator.
Choices packings() {
    return {{"Bez komprimácie", static_cast<int>(Packing::None)},
            {"Archív CAB", static_cast<int>(Packing::Cab)},
            {"Archív ZIP (s heslom je šifrovaný)", static_cast<int>(Packing::Zip)}};
}

/// A path on "A:" or "B:" as the folder that stands for the drive.
QString on_disk(const Context& context, const QString& path) {
    if (!path.startsWith("A:", Qt::CaseInsensitive) && !path.startsWith("B:", Qt::CaseInsensitive))
        return path;
    const QString drive =
        context.settings[path.startsWith('A', Qt::CaseInsensitive) ? e_disketaa : e_disketab];
    // mid(3) drops the drive, the colon and the slash: "A:/data" becomes "data" below the folder
    // set for drive A, and a bare "A:" becomes that folder itself. A drive without a setting gives
    // an empty path.
    return drive.trimmed().isEmpty() ? QString() : resolve_path(drive.trimmed(), path.mid(3));
}

// Answers a sentence to show in every outcome: the date and time of the backup, that there is
// none, or the text of the error. An Error is caught because this runs on each refresh, where an
// unreadable marker should not interrupt the form.
QString describe(const Context& context, const QString& folder) {
    try {
        const auto marker = Marker::read(on_disk(context, folder) + '/' + Marker::file_name);
        return marker ? translated("Je tu záloha z %1 o %2.")
                            .arg(date_text(marker->datzal), marker->datcas)
                      : translated("Zatiaľ tu nie je žiadna záloha.");
    } catch (const Error& error) {
        return error.text();
    }
}

/// The computer's volumes, and the diskette drives that the installation's settings name, as the
/// drives "A" and "B".
class WithDiskettes : public Volumes {
public:
    // Keeps references only, so the volumes and the context must both outlive it. The form passes
    // its own context_, which is declared before volumes_ and so is destroyed after it.
    WithDiskettes(const Volumes& volumes, const Context& context)
        : volumes_(volumes), context_(context) {}

    std::vector<Volume> mounted() const override {
        std::vector<Volume> all;
        const std::pair<const char*, const Setting<QString>*> drives[] = {{"A", &e_disketaa},
                                                                          {"B", &e_disketab}};
        for (const auto& [letter, setting] : drives) {
            // The settings are read on each call, and a drive is listed only while its setting is
            // not blank.
            if (!context_.settings[*setting].trimmed().isEmpty())
                all.push_back({letter, Volume::Kind::Removable});
        }
        const std::vector<Volume> mounted = volumes_.mounted();
        all.insert(all.end(), mounted.begin(), mounted.end());
        return all;
    }
    QString current() const override { return volumes_.current(); }

private:
    const Volumes& volumes_;
    const Context& context_;
};

bool is_diskette_drive(const QString& drive) {
    return drive == "A" || drive == "B";
}

}  // namespace

// The member order matters: volumes_ refers to context_, and target_ is built on volumes_. The
// caller's volumes are kept by reference too, so they must live as long as the form.
BackupForm::BackupForm(const Context& context, const Volumes& volumes, QWidget* parent)
    : Frm_dialog(context, title, parent), context_(context),
      volumes_(std::make_unique<WithDiskettes>(volumes, context_)), target_(new Driven(*volumes_)),
      found_(make_label({})) {
    target_->lnetdir = target_->lemail = target_->lftp = target_->lsql = target_->lremote = true;
    target_->Init();
    start_where_one_can_write(volumes);
    driver_ = context_.oapp.server_login(context_.oapp, {}).driver;
    // The folder shows the disk chosen, so that what is typed there starts from it.
    const auto show_disk = [this] {
        const QString drive = target_->vdrive();
        // A choice that is neither an absolute path nor a diskette drive leaves folder_ as it was,
        // so switching to a remote target and back does not lose what was typed.
        if (QDir::isAbsolutePath(drive) || is_diskette_drive(drive))
            folder_ = is_diskette_drive(drive) ? drive + ':' : drive;
    };
    // Called once by hand, because the picker's handler is installed only on the next line and has
    // not seen the choice made so far.
    show_disk();
    target_->zmenahodnoty = [=, this] {
        show_disk();
        fields().refresh();
    };
    found_->setWordWrap(true);
    // Room for the folder and what it holds from the start, so that nothing below moves when the
    // one line of "choose a folder" gives way to them.
    found_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    found_->setMinimumHeight(2 * found_->fontMetrics().lineSpacing() + 4);

    Binder& f = fields();
    // A folder typed or picked is the target, whatever the disk chosen before.
    const auto folder_chosen = [this] {
        // A remote target is left alone: for mail the folder field stays visible and names where
        // the received attachments lie, so typing there must not switch the target away from mail.
        if (target_->vdrive() != Driven::chosen_folder && !is_remote())
            target_->vdrive_assign(Driven::chosen_folder);
    };
    add((new Group("Umiestnenie zálohy"))
            ->row({f.bind("target", target_, {}, {}, {.label = "Disk"})})
            ->row({f.variable("folder", folder_, new Txttextbox,
                              {.label = "Zložka",
                               .width = 44,

                               .on_change = folder_chosen}),
                   f.button(
                       "browse", {},
                       [=, this] {
                           choose_folder();
                           folder_chosen();
                       },
                       "folder", "Vybrať zložku")})
            ->wide(found_));
    remote_ =
        (new Group("Vzdialená záloha"))
            ->row({f.variable("recipient", recipient_, new Txttextbox,
                              {.label = "Adresát", .width = 44})})
            ->row({f.variable("server", server_, new Txttextbox,
                              {.label = "Server",
                               .width = 44,
                               .tooltip = "Názov alebo adresa servera, prípadne :port"})})
            ->row({f.variable("place", place_, new Txttextbox, {.label = "Zložka", .width = 44})})
            ->row({f.variable("user", user_, new Txttextbox, {.label = "Používateľ", .width = 44})})
            ->row({f.variable("server_password", server_password_,
                              new Txttextbox(0, InputRule::Password),
                              {.label = "Heslo", .width = 44})})
            ->row({f.variable("driver", driver_, new Txttextbox,
                              {.label = "Ovládač ODBC", .width = 44})});
    add(remote_);
    add((new Group("Spôsob zálohy"))
            ->row({f.variable("packing", packing_, new Cbocombobox(packings()),
                              {.label = "Komprimácia"})})
            ->row({f.variable("password", password_, new Txttextbox(0, InputRule::Password),
                              {.label = "Heslo ZIP",
                               .tooltip = "Prázdne: platí heslo z nastavení prostredia."})}));

    // The ZIP password goes along only for a target that is not remote; its field is disabled for
    // remote ones but may still hold text typed earlier.
    const auto back_up = [this](const BackupEnd& end) {
        return back_up_company(context_, end, static_cast<Packing>(packing_),
                               is_remote() ? std::nullopt : password());
    };
    // The && sets has_restored_ only after restore_company() answered true. The flag is not
    // cleared again, so a later failed restore does not hide that the company's data was replaced.
    const auto restore = [this](const BackupEnd& end) {
        return restore_company(context_, end, is_remote() ? std::nullopt : password()) &&
               (has_restored_ = true);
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
    // Installed before the first refresh, which thereby sets up the fields for the initial target.
    f.on_refresh = [this] { show_state(); };
    f.refresh();
}

/// The picker's own choice stays when it is a folder, a diskette or a disk that a backup may be
/// proposed on; otherwise the program folder, beside the company's data, where every station
/// writes already, takes its place.
void BackupForm::start_where_one_can_write(const Volumes& volumes) {
    const QString drive = target_->vdrive();
    if (drive == Driven::chosen_folder || is_diskette_drive(drive) ||
        may_propose_disk(drive, volumes.current()))
        return;
    // Here folder_ is assigned before the picker is switched, and the constructor calls
    // show_disk() afterwards, which leaves this folder in place unless the picker reports a disk.
    folder_ = context_.oapp.program_folder();
    target_->vdrive_assign(Driven::chosen_folder);
}

// Mail counts as remote although it also uses a folder on a restore; code that means only FTP and
// the database server uses the narrower is_server in show_state().
bool BackupForm::is_remote() const {
    const QString drive = target_->vdrive();
    return drive == Driven::ftp || drive == Driven::server || drive == Driven::mail;
}

void BackupForm::show_state() {
    const QString drive = target_->vdrive();
    // The fields that another target shows or hides leave no gap behind.
    const auto fit = qScopeGuard([&] {
        // As a scope guard this also runs on the early return for servers, after the fields have
        // been switched. The exchange remembers the target even while the window is hidden, and
        // the size is adjusted only when the target differs from the last one.
        if (std::exchange(laid_out_for_, drive) != drive && isVisible())
            adjustSize();
    });
    const bool is_server = drive == Driven::ftp || drive == Driven::server;
    remote_->setVisible(is_remote());
    fields().set_visible("recipient", drive == Driven::mail);
    for (const char* id : {"server", "place", "user", "server_password"})
        fields().set_visible(id, is_server);
    fields().set_visible("driver", drive == Driven::server);
    // One field serves two targets: place_ is the database for the server and the folder for FTP,
    // so its label follows the target.
    if (Control& place = fields()["place"]; place.label)
        place.label->setText(translated(drive == Driven::server ? "Databáza" : "Zložka"));
    // Mail brings the volumes to a folder, from which they are restored.
    for (const char* id : {"folder", "browse"})
        fields().set_visible(id, !is_server);
    // A remote target is packed as CAB volumes, or not at all for a server.
    for (const char* id : {"packing", "password"})
        fields().set_enabled(id, !is_remote());
    // Nothing is looked up on a server; returning here keeps the folder description below for
    // targets that have a folder.
    if (is_server) {
        found_->setText(drive == Driven::ftp
                            ? translated("Záloha pôjde na FTP server, zabalená do archívu CAB.")
                            : translated("Záloha pôjde do prenosových tabuliek databázy."));
        return;
    }
    // Describes the folder that a restore would read, which may differ from the one that a backup
    // would write.
    const QString folder = restore_folder();
    found_->setText(folder.isEmpty() ? translated("Zvoľte zložku.")
                                     : folder + '\n' + describe(context_, folder));
}

void BackupForm::choose_folder() {
    if (const QString chosen = QFileDialog::getExistingDirectory(this, translated(title), folder_);
        !chosen.isEmpty())
        folder_ = chosen;
}

/// Empty until there is one: a folder that was typed must exist, so that a typing error or a disk
/// that is not plugged in cannot send the backup somewhere else. A diskette drive is "A:" or "B:".
QString BackupForm::chosen_folder() const {
    // For "A" it tests the folder that the settings give the drive, yet answers "A:", so later
    // code still sees a diskette. Mail and a chosen folder take the text of folder_, any other
    // choice is itself the path. A relative or missing path gives an empty string, which callers
    // treat as "nothing chosen".
    const QString drive = target_->vdrive();
    if (is_diskette_drive(drive))
        return folder_exists(on_disk(context_, drive + ":/")) ? drive + ':' : QString();
    const bool is_folder = drive == Driven::chosen_folder || drive == Driven::mail;
    const QString chosen = is_folder ? folder_.trimmed() : drive;
    return QDir::isAbsolutePath(chosen) && folder_exists(chosen) ? chosen : QString();
}

QString BackupForm::backup_folder() const {
    const QString chosen = chosen_folder();
    return chosen.isEmpty() ? chosen : backup_folder_in(context_, chosen);
}

QString BackupForm::restore_folder() const {
    const QString chosen = chosen_folder();
    // A diskette uses the same folder rule for restoring as for backing up; restore_folder_in() is
    // asked for the other folders only.
    if (chosen.isEmpty() || is_diskette_drive(target_->vdrive()))
        return chosen.isEmpty() ? chosen : backup_folder_in(context_, chosen);
    return restore_folder_in(context_, chosen);
}

// Turns the fields into the end that the engine works with, or throws BadValue with what is still
// to be filled in. The member pointer does two jobs: it computes the folder, and comparing it with
// backup_folder tells a backup from a restore.
BackupEnd BackupForm::chosen_end(QString (BackupForm::*folder_for)() const) const {
    const QString drive = target_->vdrive();
    const QString server = server_.trimmed();
    if (drive == Driven::ftp) {
        if (server.isEmpty())
            throw BadValue("Zadajte FTP server.");
        BackupEnd end;
        FtpProperties ftp;
        ftp.lcserver = server.section(':', 0, 0);
        // "host:2121" gives server "host" and port 2121; "host" alone gives port 21, the usual one
        // for FTP.
        ftp.nftpport = server.contains(':') ? server.section(':', 1).toInt() : 21;
        // A blank user name becomes "anonymous", the customary FTP login without an account.
        ftp.lcusername = user_.trimmed().isEmpty() ? "anonymous" : user_.trimmed();
        ftp.lcpassword = server_password_;
        ftp.lcadresar = place_.trimmed();
        ftp.ldelsource = true;
        end.ftp = ftp;
        return end;
    }
    if (drive == Driven::server) {
        if (server.isEmpty() || place_.trimmed().isEmpty())
            throw BadValue("Zadajte server a databázu.");
        BackupEnd end;
        end.server = ServerLogin{.driver = driver_.trimmed(),
                                 .server = server,
                                 .user = user_.trimmed(),
                                 .password = server_password_,
                                 .database = place_.trimmed()};
        return end;
    }
    const QString folder = (this->*folder_for)();
    if (drive == Driven::mail) {
        // Only a backup needs a recipient; a restore reads attachments that were already saved.
        if (recipient_.trimmed().isEmpty() && folder_for == &BackupForm::backup_folder)
            throw BadValue("Zadajte adresáta.");
        // A backup by mail starts with an empty folder, while a restore takes the typed one and
        // must find it existing, as checked below.
        BackupEnd end(folder_for == &BackupForm::backup_folder ? QString() : folder_.trimmed());
        end.mail = recipient_.trimmed();
        end.received_mail = folder_for != &BackupForm::backup_folder;
        if (end.received_mail && !folder_exists(end.folder))
            throw BadValue("Zvoľte zložku, do ktorej ste uložili prijaté prílohy.");
        return end;
    }
    // Reached only by targets on a folder or a disk. Empty means that chosen_folder() found
    // nothing usable, and the message depends on whether a diskette was picked.
    if (folder.isEmpty())
        throw BadValue(is_diskette_drive(drive) ? "Disketová mechanika nie je dostupná."
                                                : "Zvoľte existujúcu zložku.");
    return BackupEnd(folder);
}

// An empty field becomes nullopt, not an empty password, so that the engine can tell "none given"
// from a value.
std::optional<QString> BackupForm::password() const {
    return password_.isEmpty() ? std::nullopt : std::optional(password_);
}

/// The target is read once the fields are finished, so that a folder still being typed counts.
void BackupForm::work(const std::function<bool(const BackupEnd&)>& action,
                      QString (BackupForm::*folder_for)() const, const QString& done) {
    if (!fields().finish())
        return;
    // Runs before the window is disabled, so a BadValue thrown here leaves the form ready for
    // correction.
    const BackupEnd end = chosen_end(folder_for);
    // Besides blocking input, this keeps the window open during the run, since query_unload()
    // answers isEnabled(). The guard enables it again on every way out, exceptions included, and
    // its refresh shows the backup as it now stands.
    setEnabled(false);
    const auto enable = qScopeGuard([this] {
        setEnabled(true);
        fields().refresh();
    });
    // An action that answers false ends without the message of success.
    if (action(end))
        rvmessagebox(context_, done, Icon::Information, title);
}

}  // namespace ravik
