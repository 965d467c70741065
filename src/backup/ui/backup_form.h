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
    void start_where_one_can_write();
    void show_state();
    void choose_folder();
    QString chosen_folder() const;
    QString backup_folder() const;
    QString restore_folder() const;
    std::optional<QString> password() const;
    void work(const std::function<bool(const QString&)>& action,
              QString (BackupForm::*folder)() const, const QString& done);
    bool query_unload() override { return isEnabled(); }

    Context context_;
    Driven* target_;
    QLabel* found_;
    QString folder_;
    int packing_ = static_cast<int>(Packing::Cab);
    QString password_;
    bool has_restored_ = false;
};

}  // namespace ravik
