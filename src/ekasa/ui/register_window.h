#pragma once

#include "ekasa/register_operations.h"
#include "hlavna/frm_dialog.h"
#include "platform/core/counting_dialogs.h"

namespace ravik {

class Waiting;

/// The register's operations for the cash desk: one button for each operation that its device
/// type offers, the fields those operations read, and what the device answered. Each press makes
/// the register's driver afresh and calls one operation; the rules are the driver's.
class RegisterWindow : public Frm_dialog {
public:
    explicit RegisterWindow(const Context& context, QWidget* parent = nullptr);

private:
    void add_fields(unsigned needs, const RegisterOperations& operations);
    /// The buttons of the operations whose first group of fields is `group`.
    QWidget* buttons_of(const RegisterOperations& operations, unsigned group);
    void perform(const RegisterOperation& operation);

    Waiting* waiting_;
    CountingDialogs dialogs_;
    Context context_;
    OperationInputs given_;
    QLabel* answer_;
};

}  // namespace ravik
