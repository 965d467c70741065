#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "ekasa/register_operations.h"
#include "ekasa/vendor_libraries.h"

namespace ravik {

/// `euro`: a EURO register, reached through its maker's library over a serial line at 38400
/// bauds or TCP. Every operation connects, works and disconnects; an open receipt is closed
/// before the link, whatever happened.
class Euro : public FiskZariadenie {
public:
    explicit Euro(FiskInputs inputs);

    bool test_pripojenia(bool report = true) override {
        return operation([&] { return connect_euro(report); });
    }
    bool tlacfis(bool reprint = false) override;
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    bool vklad(const Decimal& suma, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool z_duzaver() override;
    bool kopia_doklad() override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool getstate(Ekasa& ekasa) override;

    /// Makes the library's functions available; false after a message when it cannot.
    bool declare_dll();
    /// Connects; with `test` tells the outcome and disconnects. `lconnected` keeps the state.
    bool connect_euro(bool test = false);
    /// Fills `err_name` and `err_text` for the library's error `number`.
    void erp_zisti_err(int number);
    /// Reads `nplucount` from the register's PLU table.
    bool getplucount();
    /// Loads the register's PLU table with `euro_te`, or with the stock cards when that is empty.
    /// False when a card was refused: the cards before it are loaded.
    bool posli_polozky();
    /// Reads the PLU sales into `akt_eute` and `skv`, keeps a copy of them in `backup_file`, and
    /// then clears the register's PLU counters: "OK", "EMPTY" when nothing was sold, "ERR" when
    /// the sales could not all be read or kept (then the counters stay, and so does `skv`) or
    /// the counters could not be cleared.
    QString predaj_poloziek();
    /// Turns `akt_eute` into the lines of `skv`; a sale that cannot be booked is left out.
    void prev_skv();
    /// Appends to `lines` a line for each sale of `akt_eute`, and answers, one sentence each, the
    /// sales that cannot be booked: those of no quantity and those whose card is not found.
    QStringList book_sales(Skv& lines) const;
    /// Writes `akt_eute` into a new table of BACKUP_PLU_Z and answers its path; throws when it
    /// cannot.
    QString keep_copy() const;
    /// One PLU's sales from the register's readout record (name; EAN; tax id; quantity; amount);
    /// nothing when none was sold. A record that does not read whole throws `BadValue`.
    static std::optional<PluSale> read_sale_record(const QString& record);
    /// The size of the PLU table in the register's answer to "programmable"; 0 for none.
    static int read_table_size(const QString& answer);
    /// The card's promotional price; this register knows none.
    Decimal zistiakccenu(const QString&) const { return {}; }

    /// What the register's window offers for this device.
    static RegisterOperations operations();

    QString com_port = "COM21";
    int nid_orp = 362;
    int nplucount = 23000;
    bool doplnujuci = false;
    int pocet_znakov = 40;
    QString ckasy, sklad, polia_tl;
    bool lconnected = false;
    int nvysl = 0;
    QString err_name, err_text;
    bool lparujean = false;   ///< PLUs are keyed by the card's EAN code.
    bool lposliskup = false;  ///< The item group's first digit is the PLU's department.
    int cenuroven = 1;        ///< The price level loaded: 1, 2 or 3.
    int pocet_plu = 0;        ///< The cards taken from the stock: 0 is `nplucount`.
    QString pfilter;          ///< Narrows the cards taken from the stock, an expression over them.
    std::vector<PluCard> euro_te;
    std::vector<PluSale> akt_eute;
    QString backup_file;  ///< Where the last readout's sales were kept.

private:
    // The steps of `predaj_poloziek`.
    /// Reads the sales of the PLUs into `akt_eute`; false, after saying so, with nothing read.
    bool read_plu_sales(const std::vector<std::pair<int, PluCard>>& cards);
    void abandon_plu_sales();
    /// Keeps a copy of the sales and clears the register's counters: "OK" or "ERR".
    QString close_plu_day();
    /// The link of one operation: connected at its start, and at its end the open receipt closed
    /// and the link closed, however the operation ends.
    class Connection {
    public:
        explicit Connection(Euro& driver, bool test = false)
            : driver_(driver), connected_(driver.connect_euro(test) && !test) {}
        ~Connection() {
            if (receipt_open)
                driver_.dll_->CloseReceipt();
            if (connected_)
                driver_.dll_->Disconnect();
        }
        Q_DISABLE_COPY_MOVE(Connection)

        explicit operator bool() const { return connected_; }
        bool receipt_open = false;

    private:
        Euro& driver_;
        bool connected_;
    };
    /// A command within an open receipt of `kind`; false after the message when one is refused.
    bool receipt(const char* kind, const std::vector<std::pair<QByteArray, QByteArray>>& commands);
    /// The message of a refused command, from the library's last answer.
    void refused();
    QString device_info(const char* key);
    int plu_table_size();
    /// The stock cards by their number; `filtered`, only those of `pfilter`.
    Records stock_cards(bool filtered) const;
    /// The stock cards whose PLU number lies between 1 and `limit`, with that number.
    std::vector<std::pair<int, PluCard>> numbered_cards(int limit, bool filtered = false) const;
    QByteArray plu_record(const PluCard& card) const;

    std::unique_ptr<EuroLibrary> dll_;
};

}  // namespace ravik
