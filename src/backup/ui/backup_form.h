#pragma once

#include "backup/company_backup.h"
#include "hlavna/frm_dialog.h"
#include "platform/os/volumes.h"

namespace ravik {

class Driven;

/// Backs the open company up, and restores it.
class BackupForm : public Frm_dialog {
public:
    BackupForm(const Context& context, const Volumes& volumes, QWidget* parent = nullptr);

    bool has_restored() const { return has_restored_; }

private:
    void start_where_one_can_write(const Volumes& volumes);
    bool is_remote() const;
    /// Where the chosen target is, or comes from, with its remote end.
    BackupEnd chosen_end(QString (BackupForm::*folder)() const) const;
    void show_state();
    void choose_folder();
    QString chosen_folder() const;
    QString backup_folder() const;
    QString restore_folder() const;
    std::optional<QString> password() const;
    void work(const std::function<bool(const BackupEnd&)>& action,
              QString (BackupForm::*folder)() const, const QString& done);
    bool query_unload() override { return isEnabled(); }

    Context context_;
    /// The computer's volumes and the diskette drives.
    std::unique_ptr<Volumes> volumes_;
    Driven* target_;
    QLabel* found_;
    QWidget* remote_;
    QString folder_;
    QString server_;  ///< "host" or "host:port" of an FTP or database server.
    QString place_;   ///< The FTP server's folder, or the database.
    QString user_;
    QString server_password_;
    QString recipient_;
    QString driver_;        ///< Of the database server; by default the installation's.
    QString laid_out_for_;  ///< The target that the fields were last shown for.
    int packing_ = static_cast<int>(Packing::Cab);
    QString password_;
    bool has_restored_ = false;
};

}  // namespace ravik
