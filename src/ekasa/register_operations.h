#pragma once

// The operations that the register's window offers for a device type. Each type lists its own,
// so a new driver brings its operations with it and the window needs no code of its own for it.

#include "ekasa/fisk_zariadenie.h"

#include <QDate>
#include <functional>

namespace ravik {

/// What the window's fields hold when an operation is chosen.
struct OperationInputs {
    Decimal suma;      ///< Put in or taken out.
    QString zakazka;   ///< The order whose lines are sold or given back.
    QString uid_ret;   ///< The UID of the receipt given back; a sale leaves its own here.
    QDate od, po;      ///< A period.
    QString text;      ///< For the customer display.
    QDate datum;       ///< The day of the receipt to copy.
    QString cislo;     ///< The number of the receipt to copy.
    QString nedanovy;  ///< The text of a non-fiscal receipt, lines ending in CR LF.
};

/// The fields of `OperationInputs` that an operation reads.
enum Needs : unsigned {
    needs_nothing = 0,
    needs_suma = 1,
    needs_zakazka = 2,
    needs_uid = 4,
    needs_period = 8,
    needs_text = 16,
    needs_receipt = 32,  ///< `datum` and `cislo`.
    needs_nedanovy = 64,
};

/// Nothing when the operation failed (the driver has said why), else what to show.
using OperationOutcome = std::optional<QString>;

struct RegisterOperation {
    QString caption;
    QString tooltip;
    unsigned needs = needs_nothing;
    /// The driver is made afresh for each operation; the context is the window's.
    std::function<OperationOutcome(FiskZariadenie&, const Context&, OperationInputs&)> run;
};
using RegisterOperations = std::vector<RegisterOperation>;

/// Makes the driver of a device type whose folder lies above this one.
using DriverMaker = std::function<std::unique_ptr<FiskZariadenie>(FiskInputs)>;
/// The program plugs in such a driver for `typfm`, with what the window offers for it, once
/// before any window asks for one. A type of the table whose driver was not plugged in refuses
/// every operation.
void plug_in_driver(const QString& typfm, DriverMaker make,
                    RegisterOperations (*operations)() = nullptr);

/// What the window offers for the device type `typfm`; nothing for a type without a device.
RegisterOperations register_operations(const QString& typfm);

/// The operations that every driver offers: connection test, copy, deposit, withdrawal, and the
/// sale and the refund of an order's lines. A driver's list begins with them.
RegisterOperations common_operations();
/// How a family of devices sells an order's lines and gives them back.
struct OrderSales {
    /// A refund names the UID of the receipt that it gives back, and a sale tells its UID and OKP
    /// and leaves its UID in the window for a refund. Without, a refund is a receipt of the lines
    /// with their quantities negated.
    bool with_uid = true;
    /// Told how the receipt is paid, before it is printed.
    std::function<void(FiskZariadenie&, bool by_card)> before;
};
/// "Predaj v hotovosti", "Predaj kartou" and "Vrátenie" of the window's order, which say on
/// success the receipt's number and amount.
RegisterOperations order_sales(OrderSales how);
/// "Vklad" and "Výber" of the window's Suma; zero or a negative amount is refused before the
/// driver is asked.
RegisterOperation cash_deposit();
RegisterOperation cash_withdrawal();
/// The X report and the daily closure, for the drivers that offer both.
RegisterOperations closures();
/// "Stav zásuvky" through `x_datastate`.
RegisterOperation day_figures();
/// "Stav zásuvky" through `stav_zasuvky`.
RegisterOperation drawer_figures();

/// Prints the receipt of an order's lines, sold or given back with their quantities negated,
/// after telling the user what is missing. True only when the device registered it.
bool print_order_lines(FiskZariadenie& driver, const Context& context, const QString& order,
                       bool by_card, bool refund, const QString& uid_ret = {});

/// A success that says `text`.
inline OperationOutcome done(bool ok, const char* text) {
    return ok ? OperationOutcome(text) : std::nullopt;
}

}  // namespace ravik
