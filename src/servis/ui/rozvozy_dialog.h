#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/rozvozy.h"

class QTabWidget;
class QTableWidget;

namespace ravik {

/// "Plánovanie rozvozov": the day's runs and the lists from which stops are planned, read-only.
class RozvozyDialog : public Frm_dialog {
public:
    explicit RozvozyDialog(const Context& context, QWidget* parent = nullptr);

    /// Reads the lists of the chosen day; false, having said why, on a local company.
    bool natiahni();
    Txtdatum& day() const { return *day_; }
    /// The list of a tab, by its caption.
    QTableWidget* list(const QString& caption) const;

protected:
    bool load() override { return natiahni(); }

private:
    const Context& context_;
    Rozvozy rozvozy_;
    Txtdatum* day_;
    QDate day_value_;
    QTabWidget* tabs_;
};

}  // namespace ravik
