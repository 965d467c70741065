#pragma once

#include "skl_fm/varos.h"

namespace ravik {

/// The FM2000 fiscal module in front of a receipt printer, on a serial line. Its options are the
/// register's settings.
class Fmvaros2000 : public Varos {
public:
    Fmvaros2000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {})
        : Varos(FmModel::Fm2000, std::move(inputs), std::move(port), std::move(keys)) {}

protected:
    std::optional<QByteArray> compose_receipt() override;

private:
    std::optional<QByteArray> compose_epson();
    /// The rounding line, the total, the footer and the end of the receipt.
    QByteArray finish(QByteArray text);
};

/// The FM3000 fiscal module, on a serial line or through the shared print folder.
class Fmvaros3000 : public Varos {
public:
    Fmvaros3000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {})
        : Varos(FmModel::Fm3000, std::move(inputs), std::move(port), std::move(keys)) {}

    int ndesmcena = 3;  ///< Decimals of unit prices in two-line items.

protected:
    std::optional<QByteArray> compose_receipt() override;

private:
    QByteArray tm_hlavicka();
    std::optional<QByteArray> tm_telo();
    std::optional<QByteArray> tlacfis_dph();
    /// The payment lines of a receipt.
    QByteArray rozpis_platidiel_text();
    QByteArray pata_paragon();
};

/// The FT4000 fiscal printer, on a serial line or through the shared print folder, whose lock
/// keeps the receipts of several computers apart.
class Ft4000 : public Varos {
public:
    Ft4000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {})
        : Varos(FmModel::Ft4000, std::move(inputs), std::move(port), std::move(keys)) {}

protected:
    std::optional<QByteArray> compose_receipt() override;

private:
    /// The item's description by the register's choice of fields.
    QByteArray popis(const ReceiptLine& line) const;
    std::optional<QByteArray> tm_telo();
    std::optional<QByteArray> tlacfis_dph();
};

}  // namespace ravik
