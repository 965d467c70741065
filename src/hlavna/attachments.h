#pragma once

#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"

namespace ravik {

/// The pictures and documents of one record, which are kept in the table itself.
class Attachments : public Frm_dialog {
public:
    Attachments(const Context& context, const QString& table, const QString& key, bool editable,
                QWidget* parent = nullptr);
    ~Attachments() override;

    void attach(const QString& path);
    void save_as(const QString& path);
    /// Stands on the signature of that kind.
    void show_signature(const QString& kind);

private:
    void choose_files();
    void choose_target();
    void remove();
    void show_current();

    Cursor rows_;
    QString key_;
    Grdgrid* grid_;
    QLabel* preview_;
};

bool has_signature(const Context& context, const QString& table, const QString& key,
                   const QString& kind);
/// Lets somebody sign with a pen or the mouse, and keeps the picture among the attachments.
bool take_signature(const Context& context, const QString& table, const QString& key,
                    const QString& kind, QWidget* parent = nullptr);

}  // namespace ravik
