#pragma once

#include "hlavna/frm_dialog.h"

namespace ravik {

/// The note editor. In an archived company it only shows the text.
class Frmedit : public Frm_dialog {
public:
    Frmedit(const Context& context, const QString& zdrojtext, const QString& caption = {},
            bool lciedit = false, QWidget* parent = nullptr);

    /// Shows that file in place of the text, and writes to it. It need not exist yet.
    void use_file(const QString& csubor);
    /// The text as it stands, written or not.
    QString ptext() const;
    /// 1 when the text was written.
    int retval() const { return result() == Accepted; }

    QString* czdrojvariable = nullptr;  ///< Receives the text when it is written.

private:
    void show_text(const QString& text);
    bool write();

    Edtbox* text_;
    QString csubor_;  ///< The file shown in place of the text; empty for none.
};

/// Shows `text`. True when the user wrote it, and `text` is then the new one.
bool e_edit(const Context& context, QString& text, const QString& caption = {},
            bool lciedit = false, QWidget* parent = nullptr);

}  // namespace ravik
