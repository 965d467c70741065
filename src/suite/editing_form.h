#pragma once

#include "hlavna/frm_dialog.h"

namespace ravik {

/// A form whose entries are stored only by its save button: closing it any other way after
/// something was changed asks first.
class EditingForm : public Frm_dialog {
public:
    EditingForm(const Context& context, const QString& caption, QWidget* parent = nullptr);

    /// The default button. `save` answers true once all is stored, and the form closes.
    QPushButton* add_save(const QString& caption, std::function<bool()> save);
    bool is_changed() { return changed_ || fields().has_drafts(); }

protected:
    bool query_unload() override;

private:
    bool changed_ = false;
    bool saved_ = false;
};

}  // namespace ravik
