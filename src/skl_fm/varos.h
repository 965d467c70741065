#pragma once

// The family of serial fiscal modules and the fiscal printer: what the three drivers share. Each
// driver talks to its device over a serial line paced by the handshake lines, or through a shared
// folder that a print manager serves, and confirms its receipts by the device's info record.

#include "ekasa/create_skv.h"
#include "ekasa/fisk_zariadenie.h"
#include "platform/core/code_page.h"
#include "platform/serial/serial_port.h"

#include <functional>

namespace ravik {

enum class FmModel { Fm2000, Fm3000, Ft4000 };

/// The key that the user pressed since the last look, if any. A driver handed none sees no key
/// pressed.
using KeyReader = std::function<std::optional<int>()>;

/// The ten lines of the device's answer to ESC "I".
struct InfoRecord {
    QString kod_fm;                      ///< Kind code of the module.
    QString c_doklad;                    ///< The last receipt's number, four digits at least.
    QString c_duzaver;                   ///< The last daily closure's number.
    QString c_muzaver;                   ///< The last monthly closure's number.
    QString odan1, odan2, odan3, odan4;  ///< Running turnovers of the four VAT groups.
    QString zapor;                       ///< Running sum of the negative items.
    QString datumcas;                    ///< The module's clock.
};

/// The bytes of the device's commands.
namespace fm {
inline constexpr char esc = 27;
inline constexpr char etx = 3;
inline constexpr char ff = 12;
inline constexpr char cr = 13;
inline constexpr char lf = 10;
inline constexpr char rule = char(196);     ///< The frame line of the printers' DOS code page.
QByteArray escape(QByteArrayView command);  ///< ESC and the command.
/// `count` frame lines.
QByteArray rule_line(int count = 40);
/// The bytes below 32 of `text` as blanks, CR and LF kept where `keep_line_ends`.
QString without_controls(QString text, bool keep_line_ends);
inline constexpr auto nie_je_port = "Nie je otvorený komunikačný port...";
inline constexpr auto not_taken = "Pokladnica požiadavku neprevzala; skontrolujte, či je zapnutá a "
                                  "či beží program, ktorý ju obsluhuje.";
}  // namespace fm

/// What an operation shows when its command did not go out; an empty text shows nothing.
struct Failure {
    QString text;
    QString title = {};
    Icon icon = Icon::None;
};

/// One driver of the family. The three classes differ where `model` says so.
class Varos : public FiskZariadenie {
public:
    /// `keys` may end the driver's pauses early.
    Varos(FmModel model, FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys = {});
    ~Varos() override;

    FmModel model() const { return model_; }

    /// Runs one operation: an error that it raises, such as a reply that does not read, is told
    /// to the user, the link is closed, the print lock freed, and the answer is false. The callers
    /// of a driver never expect it to raise.
    bool guarded(const std::function<bool()>& operation);

    // The operations of every register's device.
    bool test_pripojenia(bool report = true) override;
    bool tlacfis(bool reprint = false) override;
    bool tlacnonfiskal() override;
    /// FT4000: the receipt of an invoice's payment or of an order's deposit.
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    /// FT4000: cash put in or taken out; an amount of zero or below is refused before anything
    /// is sent.
    bool vklad(const Decimal& hodnota, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool x_duzaver() override;
    bool z_duzaver() override;  ///< `zatvor_den`.
    bool kopia_doklad() override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool stav_zasuvky(DrawerFigures& efox_rozpis) override;
    /// FT4000: the day's invoices' payments on paper.
    bool rozpis_platidiel() override;
    bool display_text(const QStringList& rows) override;
    bool nastav_cas() override;

    // Reports, closures and copies of the family.
    bool kontrola_den();
    bool zatvor_den();
    bool zatvor_mesiac();
    bool zatvor_rok();
    bool kopia_den();
    bool kopia_mesiac();
    bool kopia_dokladu(QDate datum, const QString& cislo);
    bool intervalova_uzavierka(QDate zac_datum, QDate kon_datum);
    bool zapis_funkciu();  ///< FT4000: a fresh info record through the folder.

    // The link.
    bool port_open();
    bool port_close();
    void zisti_stav();  ///< Samples CTS, DCD and DSR into `stav`.
    bool stav_tlaciarne();
    /// A pause that shows `text`; a key ends it early. FT4000 also shows the step `progres` (above
    /// 0) or the text alone (below 0) on its progress line.
    void spomal(std::chrono::milliseconds span, const QString& text = {}, int progres = 0);
    bool write_port(QByteArrayView text);   ///< One character at a time.
    bool write_port2(QByteArrayView text);  ///< FT4000: blocks of 254 characters.
    QByteArray read_port();
    /// Hands one request over through the folder and waits for the print manager to take it.
    bool my_strtofile(QByteArrayView text);
    void zrus_pomocne_subory();  ///< FT4000: removes the folder's reply files.
    /// FT4000: takes (true) or frees (false) the print lock; answers whether it is held.
    bool set_tlacim_doklad(bool value);
    bool tlacim_doklad() const { return tlacim_doklad_; }
    /// The device's identification, or nothing when the command did not go out.
    std::optional<QByteArray> identifikacia_fm();
    /// ESC "n" + text + FF: FM2000 and FT4000 send it, FM3000 answers it for the caller to send.
    QByteArray nedanovy_doklad(const QString& text, bool* sent = nullptr);
    /// Prints `text` as a non-fiscal document, whichever of the three sends it.
    bool tlac_nedanovy(const QString& text);
    bool print_strih();  ///< FT4000: cuts the paper at once.

    // The info record and the status.
    bool info_read();
    bool info_porovnaj();
    bool stav_ft();
    bool skontroluj_odpoved();
    static QString dectobit16(qint64 word);
    static QString dectobit8(qint64 byte);

    /// Reads the register row into the properties; false when there is none.
    bool read_row();
    /// A text in the code page of `r_prcp`; FT4000 sends Windows-1250.
    QByteArray winxasc(const QString& text) const;

    // Link, state and diagnostics.
    int komunikacny_port;
    QString port_device;  ///< A device path given in `rport` in place of "COMn".
    int port_baud = 9600;
    bool share = false;
    QString rport;
    bool rdp = false;
    QString r_kasa;
    ModemLines stav;
    bool test = true;
    bool ltest = true;
    QString fiserver_odpoved;
    InfoRecord info;

    // Receipt inputs, besides `in`.
    Decimal uhrada;
    // The document discount is `in.n_zlavaperc` and `in.n_zlavasdph`; change is printed when
    // `in.n_vratit` is not 0.
    Decimal n_cbdphbezzlavy;  ///< The total without VAT before the discount.
    Decimal n_prijate2;       ///< Cash received in the second currency.
    bool luver = false, lnofm = false, lprerus = false;

    // Layout and printer options.
    QString tl_printer;
    int tl_sirka;
    int tl_typdokl = 1;
    int ndesm;
    bool tm_orez = true, tm_zahus = false, tm_bold = false;
    QString logo[4], pata[2];
    bool l_tlpokladnik = false, l_tlcas = false, l_tlodberatel = false;
    bool logo_dole = false;
    QString poltl;
    bool neodst = false;
    QString mena = "EUR";
    int eps_nriadky = 0;
    bool eps_a5 = false, eps_polstrana = false, eps_neodstrankuj = false, eps_cisklcislo = true;
    int eps_typdokl = 1, epsriadky = 0;
    CodePage code_page = CodePage::Windows1250;
    bool leasypos = false;    ///< The short item layout of the FM2000.
    bool rozpis_dph = false;  ///< FM3000: the VAT summary follows the discount lines.
    bool lhlneweu = false;    ///< The customer's VAT id is labelled "IČ DPH" in the frame.
    int sirka_stranky = 80;   ///< Characters a line at the current pitch.
    int akt_mod = 10;         ///< The current pitch in characters per inch.
    QString tl_doklad;        ///< The document's number in the FM2000's card-receipt header.

    // Running sums of the receipt being composed.
    Decimal celkom_za_pol, celkom_za_dph0, celkom_za_dph1, celkom_za_dph2;

    /// The receipt's lines; the FT4000 corrects the totals that its printer would not make.
    const Skv& skv() const { return skv_; }

protected:
    /// The receipt's command text, as the device's receipt flow composes it; nothing when the
    /// receipt is refused before anything is sent.
    virtual std::optional<QByteArray> compose_receipt() = 0;
    /// Sends and confirms the composed receipt.
    bool send_receipt(const QByteArray& text);

    /// The weight sold by the kilogram and the storage notice, where the register prints them.
    QByteArray weight_block() const;
    /// The lines of the bases and taxes of the rates that the receipt has, and the rule after them.
    QByteArray vat_summary() const;
    /// Adds one item's amount to the running sums, by the line's rate.
    void scitane_hodnoty(const ReceiptLine& line, const Decimal& amount);
    /// The document discount over the basic, reduced and zero rate; a rate without lines that
    /// take a share has none. Nothing, after a message, when no line takes a share.
    std::optional<DiscountSplit> discount_split();

    /// The pitch code of 10, 12, 17 or 20 characters per inch; records the page width.
    QByteArray cpi(int pitch);
    // The page layout of EPSON printers.
    QByteArray eps_hlavicka();
    std::optional<QByteArray> eps_telo();
    /// The item's description by the register's choice of fields, `pocet_znakov` wide.
    QByteArray vol_telo(const ReceiptLine& line, int pocet_znakov);
    /// A blank, then the fields that `rule` chooses, each with a blank after it, then the name,
    /// all in `room` characters.
    QString item_description(const ReceiptLine& line, const QString& rule, int room,
                             bool trimmed) const;

    Skv skv_;

    QString folder_path() const;  ///< `rport` as a path of this system.
    QString folder_file(const QString& name) const;
    bool folder_has(const QString& name) const;
    QByteArray folder_read(const QString& name) const;
    void folder_remove(const QString& name) const;
    bool folder_write(const QString& name, QByteArrayView bytes) const;
    /// Waits while `blocek.txt` lies in the folder: `pauses` of `span`; answers whether it went.
    bool wait_for_pickup(int pauses, std::chrono::milliseconds span, const QString& text,
                         bool drop_info_requests = false);
    /// Whether the pending request only asks for the info record or the status.
    bool pending_is_question() const;
    void zrus_progres();
    /// Sends one command over the link; false, after `failure`, when it did not go out. Through
    /// the folder it waits for a request still lying there, as a receipt does.
    bool send_command(const QByteArray& command, const Failure& failure);
    /// The same for the commands that only the serial line carries.
    bool serial_command(const QByteArray& command, const Failure& failure);
    /// The closing text of a Z closure.
    QByteArray closing_text(const QByteArray& command) const;
    bool port_is_open() const;
    void discard_input();
    void message(const QString& text, const QString& title = {}, Icon icon = Icon::None);
    bool ask(const QString& text, const QString& title, Icon icon = Icon::Question);

private:
    bool write_one_by_one(QByteArrayView text);
    /// Shows `text` for `span`; a key ends it early.
    void show_for(std::chrono::milliseconds span, const QString& text);
    bool take_lock();
    bool ft4000_receipt(const QByteArray& text);
    bool fm3000_receipt(const QByteArray& text);
    bool fm2000_receipt(const QByteArray& text);
    bool info_loop();
    /// FT4000: a deposit or a withdrawal of `suma`, which must be above zero.
    bool move_cash(const Decimal& suma, bool deposit);
    /// FT4000: a deposit, or a withdrawal below zero.
    bool send_cash(const Decimal& hodnota);
    /// Hands the status request over through the folder; a request that is not taken is told and
    /// removed.
    bool hand_over_status_request();
    /// Whether the folder's status reply says that the printer is ready; what it says otherwise
    /// is told.
    bool status_says_ready();
    bool read_info_reply(const QByteArray& reply);

    FmModel model_;
    std::unique_ptr<SerialPort> port_;
    bool tlacim_doklad_ = false;
    bool holds_lock_ = false;
    QString lock_text_;
    bool progress_shown_ = false;
    KeyReader keys_;
    std::optional<int> last_key_;
    bool request_written_ = false;  ///< Whether the last folder request could be written.
};

/// The drivers of the family by their device types: "FM2000", "FM3000" and "VAR4000".
std::unique_ptr<FiskZariadenie> make_fmvaros2000(FiskInputs inputs, KeyReader keys = {});
std::unique_ptr<FiskZariadenie> make_fmvaros3000(FiskInputs inputs, KeyReader keys = {});
std::unique_ptr<FiskZariadenie> make_ft4000(FiskInputs inputs, KeyReader keys = {});
/// Serves the three device types from now on; the drivers made read the user's keys from `keys`.
void plug_in_fiscal_modules(KeyReader keys = {});

struct RegisterOperation;
/// What the register's window offers for each of these devices.
std::vector<RegisterOperation> fmvaros2000_operations();
std::vector<RegisterOperation> fmvaros3000_operations();
std::vector<RegisterOperation> ft4000_operations();

}  // namespace ravik
