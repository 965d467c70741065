#pragma once

#include "skl_fm/varos.h"

namespace ravik {

/// The FM2000 fiscal module in front of a receipt printer, on a serial line. Its options are the
/// register's settings.
class Fmvaros2000 : public Varos {
public:
    Fmvaros2000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {});

    bool read_row() override;
    bool stav_tlaciarne() override;
    bool zatvor_den() override;
    bool zatvor_mesiac() override;
    bool kopia_mesiac() override { return not_offered(); }
    bool kopia_dokladu(QDate, const QString&) override { return not_offered(); }

protected:
    std::optional<QByteArray> compose_receipt() override;
    bool send_receipt(const QByteArray& text) override;
    bool send_nedanovy(const QByteArray& command) override;
    void after_open() override { zisti_stav(); }

private:
    /// A closure: its command, then the end of the page.
    bool close_with_page_end(const char* command, const Failure& failure);
    QByteArray receipt_header();
    /// The cashier, the time and the customer above the items, where the register prints them.
    QByteArray people();
    QByteArray column_heads();
    std::optional<QByteArray> items();
    std::optional<QByteArray> item(const ReceiptLine& line, bool last);
    /// The discount, the VAT lines and the change after the items.
    QByteArray after_items();
    std::optional<QByteArray> compose_epson();
    /// The rounding line, the total, the footer and the end of the receipt.
    QByteArray finish(QByteArray text);

    // The page layout of EPSON printers.
    QByteArray eps_hlavicka();
    std::optional<QByteArray> eps_telo();
    std::optional<QByteArray> eps_item(const ReceiptLine& line);
    QByteArray eps_vat_lines();
};

}  // namespace ravik
