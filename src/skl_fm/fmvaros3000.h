#pragma once

#include "skl_fm/varos.h"

namespace ravik {

/// The FM3000 fiscal module, on a serial line or through the shared print folder.
class Fmvaros3000 : public Varos {
public:
    Fmvaros3000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {});

    int ndesmcena = 3;  ///< Decimals of unit prices in two-line items.

    bool read_row() override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool nastav_cas() override;
    bool zatvor_mesiac() override;
    bool zatvor_rok() override;

protected:
    std::optional<QByteArray> compose_receipt() override;
    bool send_receipt(const QByteArray& text) override;
    QByteArray serial_info_reply(FmSerialLine& line) override;

private:
    QByteArray tm_hlavicka();
    std::optional<QByteArray> tm_telo();
    std::optional<QByteArray> tlacfis_dph();
    /// The payment lines of a receipt.
    QByteArray rozpis_platidiel_text();
    QByteArray pata_paragon();

    // The page layout of EPSON printers.
    QByteArray eps_hlavicka();
    std::optional<QByteArray> eps_telo();
    std::optional<QByteArray> eps_item(const ReceiptLine& line, std::size_t at, bool two_lines);
};

}  // namespace ravik
