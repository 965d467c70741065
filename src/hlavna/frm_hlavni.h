#pragma once

#include "data/record_printing.h"
#include "hlavna/frm_dialog.h"

#include <QKeySequence>

class QToolBar;

namespace ravik {

/// The record form: a toolbar over fields that mirror a `RecordForm`, which holds all the rules.
/// Set that form's properties first, lay the fields out with `fields()` and `add`, then `Init`.
///
/// Enter goes to the next field, Ctrl+S saves, and Escape cancels the editing or else closes.
class Frm_hlavni : public Frm_dialog {
public:
    /// `form` must outlive the window, which takes over its `on_change`.
    Frm_hlavni(RecordForm& form, const QString& caption, QWidget* parent = nullptr);

    /// Starts the form; false when the window is to stay closed. Follow it by `run` or `show`.
    bool Init(Opening cinnost = Opening::Show, const Value& key = {});

    RecordForm& form() const { return form_; }
    QToolBar* toolbar() const { return toolbar_; }
    /// A button of the toolbar, enabled while `enabled` holds. An `Error` from it is shown.
    QAction* add_action(const QString& caption, const QString& icon, const QKeySequence& keys,
                        std::function<void()> action, std::function<bool()> enabled);
    /// Shows the form's state as it is now.
    void mirror();

    bool uloz();  ///< Takes the drafts and saves.
    bool spat();  ///< Cancels, asking first when anything was typed.
    virtual bool print(PrintAction action);

    void zobrazpoznamku(bool editable);  ///< The record's internal notes.
    void zobrazpictures();               ///< Its pictures and documents.
    void zobrazhistoriu();               ///< Its change history.
    bool lsigned() const;                ///< It has a signature of the kind `csignident`.
    bool signcreate();                   ///< Takes a signature.
    void signview();                     ///< Shows it.

    RecordPrinting* otlac = nullptr;  ///< Without it, printing says that it is not available.
    FormReports reports;
    QString cdbfpicture;            ///< The table of pictures and documents; empty for none.
    QString csignident;             ///< The kind of signature that the form takes.
    QString cadding;                ///< The id of the first field of a new record.
    QString* ptext = nullptr;       ///< Holds the note of a record that is not saved yet.
    bool lautotlac = false;         ///< A new record is printed once it is saved.
    bool ltlachned = false;         ///< The next save is followed by printing.
    bool ltlexport = false;         ///< The next save is followed by the export.
    bool closes_when_done = false;  ///< A save or a cancel closes the window.

    QPushButton* const cmdzapis;   ///< The save button.
    QPushButton* const cmdstorno;  ///< The cancel button, which closes while browsing.

protected:
    /// `Refresh`: runs in `mirror`, for whatever the binder does not show.
    virtual void refresh_display() {}
    bool query_unload() override { return spat(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Command {
        QAction* action;
        std::function<bool()> enabled;
    };

    void add_editing_commands();
    void add_moving_commands();
    void add_side_commands();
    void mirror_toolbar();
    void cancel_or_close();
    bool is_stored() const;
    QString key() const;

    RecordForm& form_;
    QToolBar* toolbar_;
    StateLabel* mode_label_;
    std::vector<Command> commands_;
    std::vector<QAction*> printing_;
    QAction* notes_ = nullptr;
    QAction* pictures_ = nullptr;
    QAction* history_ = nullptr;
    FormMode shown_mode_ = FormMode::Browsing;
};

}  // namespace ravik
