#pragma once

#include "ekasa/s_penfauhr.h"
#include "hlavna/frm_vypocet.h"

namespace ravik {

class Waiting;

/// `s_penfauhr`: an invoice's payment or an order's deposit through this computer's register.
/// While the register is asked, the dialog shows that it waits and takes no clicks.
class PaymentDialog : public Frm_vypocet {
public:
    PaymentDialog(const Context& context, S_penfauhr::OutsideForms outside_forms,
                  const Values& arguments, QWidget* parent = nullptr);

    /// What the opener is handed; null when the user left without paying.
    Value result() const;
    const S_penfauhr& payment() const { return *payment_; }

private:
    bool akcia() override;
    void show_customer();

    Waiting* waiting_;
    Context context_;
    std::unique_ptr<S_penfauhr> payment_;
    QLabel* customer_;
};

}  // namespace ravik
