#pragma once

#include "hlavna/frm_dialog.h"

namespace ravik {

/// How an action dialog tells that it is done.
enum class EndNotice { None = 0, Passing = 1, Message = 2 };

/// The action dialog: a few lines that explain, any fields, and a button that runs `akcia`.
class Frm_vypocet : public Frm_dialog {
public:
    Frm_vypocet(const Context& context, const QString& caption, QWidget* parent = nullptr);

    /// `Lbl1` to `Lbl4`, which are read as one paragraph.
    void set_explanation(const QStringList& lines);
    /// What the action button does.
    void vypocet();

    QPushButton* const cmdvypocet;  ///< The action button.
    QPushButton* const cmdstorno;   ///< The cancel button.
    QString ccaptionmess;           ///< The title of the closing notices.
    QString coznamkoniec;           ///< The notice of success; may be empty.
    QString coznamneuspech;         ///< The notice of failure; may be empty.
    /// How the closing notices are given.
    EndNotice noznamkoniec = EndNotice::Message;
    bool lukoncipoakcii = true;  ///< Success closes the dialog; a failure keeps what was typed.
    bool retval = false;         ///< The last action succeeded.

protected:
    /// The work; true for success. An `Error` is shown and counts as a failure.
    virtual bool akcia() = 0;
    /// Runs after it, before the notice.
    virtual void akcia_after() {}
    /// The action button: a form may check and ask before it calls `vypocet`.
    virtual void cmdvypocet_click() { vypocet(); }
    bool query_unload() override { return !working_; }

    const Context& context() const { return context_; }

private:
    void announce();

    Context context_;
    QLabel* explanation_;
    bool working_ = false;
};

}  // namespace ravik
