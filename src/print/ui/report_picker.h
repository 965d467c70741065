#pragma once

#include "hlavna/frm_dialog.h"
#include "print/printing.h"

class QListWidget;

namespace ravik {

/// `e_reposa`: the reports of a catalogue that the caller's kinds offer, and what to do with one.
class ReportPicker : public Frm_dialog {
public:
    ReportPicker(const Context& context, const QString& crepodaba, const QString& kinds,
                 QWidget* parent = nullptr);

    std::optional<ReportChoice> choice() const { return choice_; }

private:
    void choose(ReportChoice::Output output);

    QListWidget* list_;
    std::optional<ReportChoice> choice_;
};

}  // namespace ravik
