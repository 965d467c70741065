/*
 * Shows a text in a dialog and stores it when the user confirms. The constructor shows the text it
 * is given and settles whether it can be edited. The caller then names the target: a string
 * through czdrojvariable, or a file through use_file, which also replaces the text shown. The
 * confirming button calls write, which stores into that target; e_edit goes this way for a string.
 */
#include "controls/frmedit.h"

#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"

#include <QPushButton>
#include <QShortcut>

namespace ravik {

Frmedit::Frmedit(const Context& context, const QString& zdrojtext, const QString& caption,
                 bool lciedit, QWidget* parent)
    : Frm_dialog(context, caption.isEmpty() ? "Poznámka" : caption, parent), text_(new Edtbox) {
    // An archive overrides the caller's wish to edit.
    const bool editable = lciedit && !context.oapp.larchiv;
    add(text_, 1);
    show_text(zdrojtext);
    text_->set_editable(editable);
    setMinimumSize(363, 138);
    resize(560, 340);
    remember_position(context, "frmedit");
    if (!editable) {
        // The only button of a read-only text rejects the dialog, so write is never reached.
        QPushButton* close = add_ok("Koniec", [this] { return reject(), false; });
        text_->setFocusPolicy(Qt::StrongFocus);  // So that a long text can be scrolled by keys.
        close->setFocus();
        return;
    }
    QPushButton* cmduloz = add_ok("Zapísať", [this] { return write(); });
    cmduloz->setToolTip("Ctrl+Enter");
    add_cancel("Storno");
    // Enter alone starts a new line in the text, so confirming by keyboard takes Ctrl.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(Qt::CTRL | enter, this, cmduloz, &QPushButton::click);
    text_->setFocus();
}

void Frmedit::show_text(const QString& text) {
    text_->set_value(text);
    text_->moveCursor(QTextCursor::End);
}

void Frmedit::use_file(const QString& csubor) {
    csubor_ = csubor;
    // A file that does not exist yet starts as an empty text.
    show_text(file_exists(csubor) ? decode(read_file(csubor)) : QString());
}

QString Frmedit::ptext() const {
    return text_->value().as<QString>();
}

bool Frmedit::write() {
    // A file takes precedence over a string. With neither set nothing is stored, and the dialog
    // still closes as confirmed.
    if (!csubor_.isEmpty())
        write_file(csubor_, encode(ptext()).bytes);
    else if (czdrojvariable)
        *czdrojvariable = ptext();
    return true;
}

bool e_edit(const Context& context, QString& text, const QString& caption, bool lciedit,
            QWidget* parent) {
    Frmedit editor(context, text, caption, lciedit, parent);
    // The string is written only on confirming, so a cancel leaves it as it was.
    editor.czdrojvariable = &text;
    return editor.run();
}

}  // namespace ravik
