#pragma once

#include "hlavna/frm_dialog.h"

class QTreeWidget;

namespace ravik {

/// "Prevod z verzie pre DOS": picks the folder of the DOS edition's data, shows its marker, and
/// converts the data into the open company, a line for each table.
class DosForm : public Frm_dialog {
public:
    explicit DosForm(const Context& context, QWidget* parent = nullptr);

    bool has_converted() const { return has_converted_; }

    /// A line of the progress: what the engine says, and its icon, "ok" or "vykr".
    void zmentext(const QString& table, const QString& text);
    void zmenikonu(const QString& icon);
    /// The lines as they stand: table, text and icon, divided by "|".
    QStringList lines() const;

private:
    void choose_folder();
    void show_state();
    void convert();
    bool query_unload() override { return isEnabled(); }

    Context context_;
    QString folder_;
    bool whole_firm_ = false;
    QLabel* found_;
    QTreeWidget* lines_;
    QPushButton* cmdprevod_;
    bool has_converted_ = false;
};

}  // namespace ravik
