#pragma once

// The family of serial fiscal modules and the fiscal printer: what the three drivers share. Each
// driver talks to its device over a serial line paced by the handshake lines, or through a shared
// folder that a print manager serves, and confirms its receipts by the device's info record. The
// drivers themselves are in `drivers.h`, one file each.

#include "ekasa/create_skv.h"
#include "ekasa/fisk_zariadenie.h"
#include "platform/core/code_page.h"
#include "skl_fm/serial_line.h"
#include "skl_fm/shared_folder.h"

#include <functional>

namespace ravik {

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

/// Where the three devices differ by a value rather than by a flow: each driver's file holds its
/// row.
struct FmTraits {
    int port = 3;      ///< The COM number before the row names one.
    int width = 80;    ///< `tl_sirka` before the layout sets it.
    int decimals = 3;  ///< `ndesm` before the row sets it.
    /// The code page that the device takes whatever `r_prcp` says; nothing: the setting's.
    std::optional<CodePage> code_page;
    const char* notice = "moment ...";  ///< A pause's notice; "%1" stands for the pause's text.
    /// The caption before a step on the progress line; none where the device shows no progress.
    const char* progress = "";
    bool row_before_link = false;       ///< The row is read again whenever the link opens.
    bool row_before_operation = false;  ///< The row is read again before a report or a copy.
    bool needs_dsr = true;              ///< A text goes out only while DSR is up.
    bool samples_before_write = false;  ///< The lines are sampled before a text goes out.
    Pacing pacing;
    const char* busy_port = " pravdepodobne používa iné zariadenie a snímač nebude aktivovaný...";
    const char* reading = "čítam dáta z portu";  ///< The notice while a reply is awaited.
    bool escape_aborts = false;                  ///< Escape may end the wait for a reply.
    const char* status = "stav tlačiarne";       ///< The notice while the status is asked.
    /// The wait for the print manager to finish before the record is read again.
    std::optional<FmWait> printing;
    bool cuts_reports = true;  ///< A report's page ends with a cut.
    Failure misfiled = {"Chyba pri zápise do FM\rskontrolujte si vytlačený doklad",
                        "Chyba pri zaradení dokladu do FM", Icon::Stop};
    bool tells_bad_record = false;  ///< A record that does not read is shown, where it tests.
    /// A request through the folder never overwrites a receipt or a command still waiting.
    bool keeps_pending = false;
};

/// How the driver reaches its device, as the register row says. Whether it goes through the
/// print folder is the way that the driver holds (`Varos::transport`).
struct FmLink {
    int komunikacny_port = 3;
    QString port_device;  ///< A device path given in `rport` in place of "COMn".
    int port_baud = 9600;
    QString rport;  ///< The serial port ("COMn" or a device path), or the print folder.
    /// The print folder lies on the drive of a remote desktop's client ("tsclient" in `rport`):
    /// the FT4000 then leaves the client's own reply files alone, asks no status before a
    /// receipt and shows nothing on its display.
    bool rdp = false;
    QString r_kasa;
    /// Diagnostic mode: the link tells why it failed (a port that cannot be opened, a port that
    /// is not open, a line that stays blocked, a record that does not read). The operations' own
    /// messages are shown either way.
    bool test = true;
    /// The serial writer notices a line that stays down before it goes on with the next
    /// character.
    bool ltest = true;
    QString fiserver_odpoved;  ///< Why the last reply was not read, in words.
};

/// What a receipt needs besides `in`.
struct FmReceiptInputs {
    Decimal uhrada;
    // The document discount is `in.n_zlavaperc` and `in.n_zlavasdph`; change is printed when
    // `in.n_vratit` is not 0.
    Decimal n_cbdphbezzlavy;  ///< The total without VAT before the discount.
    Decimal n_prijate2;       ///< Cash received in the second currency.
    bool luver = false, lnofm = false, lprerus = false;
};

/// The layout and the printer's options.
struct FmLayout {
    QString tl_printer;
    int tl_sirka = 80;
    int tl_typdokl = 1;
    int ndesm = 3;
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
};

/// What the three drivers share. An operation that a device does not offer is refused by the
/// default of its virtual; a device that does it overrides it in its own class.
class Varos : public FiskZariadenie, public FmLink, public FmReceiptInputs, public FmLayout {
    // The ways carry the talk with the device, through the driver's traits, pauses and hooks.
    friend class FmSerialLine;
    friend class FmSharedFolder;

public:
    ~Varos() override;

    /// Runs one operation: an error that it raises, such as a reply that does not read, is told
    /// to the user, the link is closed, the print lock freed, and the answer is false. The callers
    /// of a driver never expect it to raise.
    bool guarded(const std::function<bool()>& operation);

    // The operations of every register's device.
    bool test_pripojenia(bool report = true) override;
    bool tlacfis(bool reprint = false) override;
    bool tlacnonfiskal() override;
    bool x_duzaver() override;
    bool z_duzaver() override;  ///< `zatvor_den`.
    bool kopia_doklad() override;
    bool kopia_den() override;
    bool kopia_mesiac() override;
    bool kopia_dokladu(QDate datum, const QString& cislo) override;
    bool tlac_nedanovy(const QString& text) override;
    /// The info record under the captions of the register's panel, and the serial line's states.
    std::optional<QString> info_zaznam() override;
    bool tells_printed() override;
    /// A sale by card (`luver`) is paid whole by card and opens no drawer; the FM2000 prints it
    /// on the card slips' printer.
    void set_card_payment(bool by_card) override { luver = by_card; }

    // Reports and closures of the family; a device without one refuses it.
    virtual bool kontrola_den();
    virtual bool zatvor_den();
    /// FT4000: a fresh info record through the folder; the others have nothing to do.
    virtual bool zapis_funkciu();

    // The link.
    bool port_open();
    bool port_close();
    void zisti_stav();  ///< Samples CTS, DCD and DSR into `stav`.
    /// The handshake lines as last sampled.
    const ModemLines& stav() const { return serial_->lines(); }
    virtual bool stav_tlaciarne();
    /// A pause that shows `text`; a key ends it early. FT4000 also shows the step `progres` (above
    /// 0) or the text alone (below 0) on its progress line.
    void spomal(std::chrono::milliseconds span, const QString& text = {}, int progres = 0);
    bool write_port(QByteArrayView text);  ///< One character at a time over the serial line.
    /// What the device sent over the serial line.
    QByteArray read_port();
    /// Sends one request the way that the row chose; through the folder it waits for the print
    /// manager to take it.
    bool my_strtofile(QByteArrayView text);
    /// Takes (true) or frees (false) the print lock; answers whether it is held.
    bool set_tlacim_doklad(bool value);
    bool tlacim_doklad() const { return tlacim_doklad_; }

    // The info record and the status.
    bool info_read();
    bool info_porovnaj();
    bool skontroluj_odpoved();
    static QString dectobit16(qint64 word);
    static QString dectobit8(qint64 byte);

    /// Reads the register row into the properties; false when there is none.
    virtual bool read_row();
    /// A text in the code page of `r_prcp`, or in the device's own.
    QByteArray winxasc(const QString& text) const;

    InfoRecord info;

    // Running sums of the receipt being composed.
    Decimal celkom_za_pol, celkom_za_dph0, celkom_za_dph1, celkom_za_dph2;

    /// The receipt's lines; the FT4000 corrects the totals that its printer would not make.
    const Skv& skv() const { return skv_; }

protected:
    /// `keys` may end the driver's pauses early.
    Varos(const FmTraits& traits, FiskInputs inputs, std::unique_ptr<SerialPort> port,
          KeyReader keys = {});

    const FmTraits& traits() const { return traits_; }
    /// The way to the device that the row chose.
    FmTransport& transport() { return *way_; }
    const FmTransport& transport() const { return *way_; }
    /// The serial line, for what only it does: the FT4000's blocks.
    FmSerialLine& serial() { return *serial_; }
    /// From now on the device is on its serial line, at the port of `rport`.
    void use_line();

    /// The receipt's command text, as the device's receipt flow composes it; nothing when the
    /// receipt is refused before anything is sent.
    virtual std::optional<QByteArray> compose_receipt() = 0;
    /// Sends and confirms the composed receipt, on either way; a device whose flow differs by the
    /// way overrides `line_receipt` and `folder_receipt` instead.
    virtual bool send_receipt(const QByteArray& text);
    /// Sends the command of a non-fiscal document.
    virtual bool send_nedanovy(const QByteArray& command);

    // How the serial line is opened, and what the device is asked once it is.
    virtual LineSettings line_settings() const;
    virtual bool raises_lines() const { return false; }
    virtual void after_open();

    // What a device does differently on one way: the way in use calls the hook for itself.
    /// The status through the folder; the FM3000 asks none there.
    virtual bool folder_status(FmSharedFolder& folder);
    /// The reply to ESC "I" over the serial line, and through the folder.
    virtual QByteArray serial_info_reply(FmSerialLine& line);
    virtual QByteArray folder_info_reply(FmSharedFolder& folder);
    /// The receipt over the serial line, and through the folder: `send_receipt` on both unless
    /// the device's flow differs.
    virtual bool line_receipt(FmSerialLine& line, const QByteArray& text);
    virtual bool folder_receipt(FmSharedFolder& folder, const QByteArray& text);

    // Steps of reading the row.
    void read_totals();
    /// The logo, the footer and what is printed of the cashier; false, after a message, when the
    /// row names no register.
    bool read_logos(const Record& row);
    void read_print_options(const Record& row);
    void read_link(const Record& row);
    /// Reads the row, where it names a register, for its link before any operation reads it again.
    void read_link_early();

    /// The weight sold by the kilogram and the storage notice, where the register prints them.
    QByteArray weight_block() const;
    /// The lines of the bases and taxes of the rates that the receipt has, and the rule after them.
    QByteArray vat_summary() const;
    /// Adds one item's amount to the running sums, by the line's rate.
    void scitane_hodnoty(const ReceiptLine& line, const Decimal& amount);
    /// The document discount over the basic, reduced and zero rate; a rate without lines that
    /// take a share has none. Nothing, after a message, when no line takes a share.
    virtual std::optional<DiscountSplit> discount_split();

    /// The pitch code of 10, 12, 17 or 20 characters per inch; records the page width.
    QByteArray cpi(int pitch);
    /// The item's description by the register's choice of fields, `pocet_znakov` wide.
    QByteArray vol_telo(const ReceiptLine& line, int pocet_znakov);
    /// A blank, then the fields that `rule` chooses, each with a blank after it, then the name,
    /// all in `room` characters.
    QString item_description(const ReceiptLine& line, const QString& rule, int room,
                             bool trimmed) const;

    Skv skv_;

    /// Sends one command over the link; false, after `failure`, when it did not go out. Through
    /// the folder it waits for a request still lying there, as a receipt does.
    bool send_command(const QByteArray& command, const Failure& failure);
    /// The same for the commands that only the serial line carries.
    bool serial_command(const QByteArray& command, const Failure& failure);
    /// The closing text of a Z closure.
    QByteArray closing_text(const QByteArray& command) const;
    /// A closure of the day, month or year with its closing text; the link is closed after it.
    bool close_period(const char* command, const Failure& failure);
    /// Opens the drawer, by itself or after the TM300's pulse.
    bool open_drawer();
    /// The command that sets the device's clock to now.
    QByteArray clock_command() const;
    /// Sends `command` and prints the end of the page and a cut after it.
    bool report_and_cut(const QByteArray& command, const Failure& failure);
    bool port_is_open() const;
    void discard_input();
    void zrus_progres();
    /// Shows `text` for `span`; a key ends it early.
    void show_for(std::chrono::milliseconds span, const QString& text);
    void message(const QString& text, const QString& title = {}, Icon icon = Icon::None);
    bool ask(const QString& text, const QString& title, Icon icon = Icon::Question);

    /// Ends a receipt that took no lock.
    void drop_print_flag() { tlacim_doklad_ = false; }

private:
    bool read_info_reply(const QByteArray& reply);

    const FmTraits& traits_;
    std::unique_ptr<FmSerialLine> serial_;
    std::unique_ptr<FmSharedFolder> folder_;
    FmTransport* way_ = nullptr;
    bool tlacim_doklad_ = false;
    bool progress_shown_ = false;
    KeyReader keys_;
    std::optional<int> last_key_;
};

}  // namespace ravik
