#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "hlavna/frm_dialog.h"

namespace ravik {

class Waiting;

/// The register's operations for the cash desk: one button each, and what the device answered.
/// Each press makes the register's driver afresh and calls one operation; the rules are the
/// driver's.
class RegisterWindow : public Frm_dialog {
public:
    explicit RegisterWindow(const Context& context, QWidget* parent = nullptr);

private:
    void perform(const std::function<bool(FiskZariadenie&)>& operation, const QString& done);
    void show_figures(const DayFigures& x);

    Waiting* waiting_;
    Context context_;
    Decimal amount_;
    QLabel* answer_;
};

}  // namespace ravik
