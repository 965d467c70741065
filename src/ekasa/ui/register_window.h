#pragma once

#include "ekasa/register_operations.h"
#include "hlavna/frm_dialog.h"

namespace ravik {

class Waiting;

/// Passes every message on, and counts them: a window learns whether an operation told anything.
class CountedDialogs : public Dialogs {
public:
    explicit CountedDialogs(Dialogs& shown) : shown_(shown) {}
    Answer show(const Message& message) override {
        ++told;
        return shown_.show(message);
    }
    void notice(const QString& text) override { shown_.notice(text); }

    int told = 0;

private:
    Dialogs& shown_;
};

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
    CountedDialogs dialogs_;
    Context context_;
    OperationInputs given_;
    QLabel* answer_;
};

}  // namespace ravik
