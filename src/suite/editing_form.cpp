/*
 * Remembers whether a field was changed and whether saving succeeded, so that closing asks only
 * when changes would be lost.
 */
#include "suite/editing_form.h"

namespace ravik {

EditingForm::EditingForm(const Context& context, const QString& caption, QWidget* parent)
    : Frm_dialog(context, caption, parent) {
    fields().on_leave = [this](const QString&, bool changed) {
        changed_ = changed_ || changed;
        return true;
    };
}

QPushButton* EditingForm::add_save(const QString& caption, std::function<bool()> save) {
    // The assignment is also the answer to the button: after a failed save, closing still asks.
    return add_ok(caption, [this, save = std::move(save)] { return saved_ = save(); });
}

bool EditingForm::query_unload() {
    return saved_ || !is_changed() ||
           dialogs().ask("Skutočne chcete opustiť formulár bez uloženia zmien ?", "Pozor",
                         Answer::No);
}

}  // namespace ravik
