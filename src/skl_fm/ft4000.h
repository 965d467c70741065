#pragma once

#include "skl_fm/varos.h"

namespace ravik {

/// The FT4000 fiscal printer, on a serial line or through the shared print folder, whose lock
/// keeps the receipts of several computers apart.
class Ft4000 : public Varos {
public:
    Ft4000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {});

    bool read_row() override;
    bool test_pripojenia(bool report = true) override;
    /// The receipt of an invoice's payment or of an order's deposit.
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    /// Cash put in or taken out; an amount of zero or below is refused before anything is sent.
    bool vklad(const Decimal& hodnota, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool stav_zasuvky(DrawerFigures& efox_rozpis) override;
    /// The day's invoices' payments on paper.
    bool rozpis_platidiel() override;
    bool display_text(const QStringList& rows) override;
    bool nastav_cas() override;
    bool x_duzaver() override;
    bool kontrola_den() override;
    bool zatvor_den() override;
    bool kopia_den() override;
    bool kopia_doklad() override;
    bool intervalova_uzavierka(QDate zac_datum, QDate kon_datum) override;
    bool zapis_funkciu() override;

    /// The printer's status: over the line its status bytes, through the folder its reply.
    bool stav_ft();
    bool write_port2(QByteArrayView text);  ///< Blocks of 254 characters.
    bool print_strih();                     ///< Cuts the paper at once.

protected:
    std::optional<QByteArray> compose_receipt() override;
    bool send_nedanovy(const QByteArray& command) override;
    LineSettings line_settings() const override;
    bool raises_lines() const override { return true; }
    void after_open() override { stav_tlaciarne(); }
    bool folder_status(FmSharedFolder& folder) override;
    QByteArray serial_info_reply(FmSerialLine& line) override;
    QByteArray folder_info_reply(FmSharedFolder& folder) override;
    /// Over the line: the status, the info record, then the receipt in blocks, confirmed by the
    /// record that follows it.
    bool line_receipt(FmSerialLine& line, const QByteArray& text) override;
    /// Through the folder: the status and the record, then the receipt handed over, confirmed by
    /// the receipt's number in the record that follows it.
    bool folder_receipt(FmSharedFolder& folder, const QByteArray& text) override;
    /// Without VAT, the whole discount is at the zero rate.
    std::optional<DiscountSplit> discount_split() override;

private:
    /// Frees the lock and the progress line and closes the link: the receipt failed.
    bool fail_receipt();
    bool hand_over_receipt(FmSharedFolder& folder, const QByteArray& text);
    bool write_receipt(const QByteArray& text);
    /// Closes the link and the progress line after a receipt that went through.
    void receipt_done();
    bool info_loop();
    /// A deposit or a withdrawal of `suma`, which must be above zero.
    bool move_cash(const Decimal& suma, bool deposit);
    /// A deposit, or a withdrawal below zero.
    bool send_cash(const Decimal& hodnota);
    /// The X report and the day's invoices' payments after it; `page_end_on_line` ends its page
    /// where the printer is on its serial line.
    bool x_report(bool page_end_on_line);
    /// The reply to one of the drawer's questions, or nothing.
    QByteArray ask_figures(const char* command, const QString& text);

    /// The item's description by the register's choice of fields.
    QByteArray popis(const ReceiptLine& line) const;
    std::optional<QByteArray> tm_telo();
    std::optional<QByteArray> tm_item(ReceiptLine& line, bool last);
    std::optional<QByteArray> tlacfis_dph();
    /// Takes the print lock, or with the user's leave takes over another computer's.
    bool lock_for_receipt();
    /// The total, the payments, the change and the footer.
    QByteArray receipt_end();
};

}  // namespace ravik
