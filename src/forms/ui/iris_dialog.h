#pragma once

#include "forms/iris_code.h"
#include "hlavna/frm_dialog.h"

namespace ravik {

/// `v_iris`: composes an IRIS repair code from the code tables of the guarantor's set.
class IrisDialog : public Frm_dialog {
public:
    IrisDialog(const Context& context, const QString& code, const QString& ctypiris,
               QWidget* parent = nullptr);

    /// The code as it stands when the dialog was confirmed.
    QString iris_vysl() const { return code_.iris_vytvor(); }

private:
    void compose();
    void refill_symptoms(bool keep_symptom);

    Context context_;
    QString ctypiris_;
    IrisCode code_;
    QString area_ = " ";  ///< Every area.
    QLabel* composed_;
};

/// Runs it: the code to store, or nothing when the user cancelled.
std::optional<QString> v_iris(const Context& context, const QString& code, const QString& ctypiris,
                              QWidget* parent = nullptr);

}  // namespace ravik
