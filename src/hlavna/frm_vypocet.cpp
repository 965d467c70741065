/*
 * Runs one action behind a button and reports how it ended. The button reaches `vypocet` through
 * `cmdvypocet_click`; `akcia` runs first, then `akcia_after`, then the closing notice, and last
 * the dialog closes if the action succeeded and `lukoncipoakcii` is set. An `Error` ends the run
 * before `akcia_after`.
 */
#include "hlavna/frm_vypocet.h"

#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"

#include <QPushButton>
#include <QScopedValueRollback>

namespace ravik {

Frm_vypocet::Frm_vypocet(const Context& context, const QString& caption, QWidget* parent)
    : Frm_dialog(context, caption, parent), cmdvypocet(add_ok("Vykonať",
                                                              [this] {
                                                                  cmdvypocet_click();
                                                                  // False keeps the dialog open; `vypocet` closes it
                                                                  // by itself with `accept`.
                                                                  return false;
                                                              })),
      cmdstorno(add_cancel()), ccaptionmess(caption), context_(context),
      explanation_(make_label({})) {
    explanation_->setWordWrap(true);
    explanation_->setMinimumWidth(380);
    explanation_->hide();
    add(explanation_);
}

void Frm_vypocet::set_explanation(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines)
        shown << translated(line);
    explanation_->setText(shown.join(' ').simplified());
    explanation_->setVisible(!explanation_->text().isEmpty());
}

void Frm_vypocet::vypocet() {
    if (working_)
        return;
    retval = false;
    {
        // While this is set, `query_unload` refuses to close and a second call returns at once.
        const QScopedValueRollback busy(working_, true);
        if (!attempt(dialogs(), [this] { retval = akcia(); }))
            return;  // The error was the notice.
    }
    akcia_after();
    announce();
    if (retval && lukoncipoakcii)
        accept();
}

void Frm_vypocet::announce() {
    const QString& text = retval ? coznamkoniec : coznamneuspech;
    if (text.isEmpty() || noznamkoniec == EndNotice::None)
        return;
    // A failure is given as a warning even when `noznamkoniec` is `Passing`.
    if (!retval)
        dialogs().warn(text, ccaptionmess);
    else if (noznamkoniec == EndNotice::Message)
        dialogs().inform(text, ccaptionmess);
    else
        dialogs().notice(text);
}

}  // namespace ravik
