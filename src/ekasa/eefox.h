#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "ekasa/register_operations.h"
#include "ekasa/vendor_libraries.h"

#include <functional>

namespace ravik {

/// `eefox`: an EFOX register, reached through its maker's library over USB or TCP. A command
/// goes with its fields joined by TAB and answers 0 or an error number; its reply is read
/// afterwards. The link stays open from one operation to the next where the operation says so,
/// and is closed when the driver goes.
class Eefox : public FiskZariadenie {
public:
    explicit Eefox(FiskInputs inputs);
    ~Eefox() override;

    bool test_pripojenia(bool report = true) override {
        return operation([&] { return port_open(report); });
    }
    bool tlacfis(bool reprint = false) override;
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    bool vklad(const Decimal& suma, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool x_duzaver() override;
    bool z_duzaver() override;
    bool kopia_doklad() override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool getstate(Ekasa& ekasa) override;
    bool stav_zasuvky(DrawerFigures& efox_rozpis) override;
    bool tlacnonfiskal() override;
    bool nastav_cas() override;
    bool display_text(const QStringList& rows) override;
    bool rozpis_platidiel() override;

    /// With `test`, the connection test; without, opens the link for work.
    bool port_open(bool test = false);
    void port_close();
    /// The property's value; nothing when the link cannot be opened, "" when the command fails.
    std::optional<QString> get_property(const QString& number);
    // Readers of the device's answers, which are outside bytes.
    /// The value of property `number` in the answer to "getProperty", which repeats the number.
    static QString property_value(QString reply, const QString& number);
    /// The characters of a printed line, from property 15; 0 for none.
    static int read_line_width(const QString& value);
    /// A figure of "getData", "getTotalizer" or "getCounter"; throws `BadValue` naming `field`.
    static Decimal read_figure(const QString& answer, const QString& field);
    /// The last 14 digits DDMMYYYYhhmmss of an answer, as "DD.MM.YYYY hh:mm:ss".
    static QString shown_clock(const QString& reply);
    bool set_property(const QString& number, const QString& value);
    bool resetprinter();
    bool pipnutie();
    bool zisti_servis();
    bool zisti_info_maxpocznakov();
    bool zisti_info_c_doklad();
    /// The error text of the library's error `number`, with the number in brackets.
    QString popis_chybu(int number);
    QString gettranasactionid();
    QString format_textu(const QString& text, int mode, bool znak = false);
    /// The library is never fetched: false, after saying that the administrator installs it.
    bool tahaj_dll(bool aktualizuj = false);
    void ukonc_err();
    QString vol_telo(const ReceiptLine& line, int pocet_znakov) const;

    bool period_obdobie(const QDate& od, const QDate& po);
    bool nacitaj_datum();
    bool nacitaj_obchodny_den();
    bool read_zurnal();
    bool read_zurnal_sd(const QDate& datum_zurnal);
    QString read_zurnal_jsm(const QString& typ_zurnalu);
    bool display_xy(std::optional<int> riadok = {}, std::optional<int> stlpec = {},
                    const QString& text = {});

    /// What the register's window offers for this device.
    static RegisterOperations operations();

    int hndl_fp = 0;
    int typ_pripojenia = 1;
    QString komunikacny_port, tcpipaddress, rport, _r_kasa;
    int _pocetznakov = 52;
    bool platidla = true;
    bool test = true;
    QString efox_protocolversion, efox_firmwareversion, efox_productmodeldescription,
        efox_serialnumber, efox_printvariant, efox_chduversion;
    QString cglogoh, cglogod, poltl;
    int tl_typdokl = 0;
    QString crektext1, crektext2;
    bool doplnujuci = false, ltextecr = false;
    QString reg_datcas, reg_dokl, reg_fsstatus, ekasa_err, ekasa_errtxt;
    QString info_c_doklad, info_datumcas, zurnal_txt;
    QDate info_obchodnyden;
    Decimal platena_suma, celkova_zlava;
    QString transaction_id, err_text;
    int nvysl = 0;

private:
    bool open_link();
    /// Runs `work` with the link open and answers what it answers. A link that was open already
    /// stays open for its opener; one opened here is closed after the work, also when it throws.
    bool with_link(const std::function<bool()>& work);
    int send(const char* command, const QStringList& fields);
    /// The reply of the last command, NULs and outer blanks removed; nothing when it failed.
    std::optional<QString> reply(int size = 250);
    /// Sends; a refusal shows the error text under `title`.
    bool command(const char* command, const QStringList& fields, const QString& title = {});
    /// False only for state "7"; any other state but "1" resets the printer.
    bool state_check();
    /// The device's state, "1" to "7", with its notice.
    QString read_state();
    bool message(int kind, const QString& text);
    bool lines(int kind, const QString& text);
    Decimal figure(const char* command, const QStringList& fields);
    /// Adds the journal's lines from `line` on to `text`, each ended by CR, until the register
    /// has no further one; an error ends the text with its description.
    void journal_lines(const char* command, const QStringList& fields, int& line, QString& text);
    // The steps of a sale or refund.
    /// Fills in each line's total; false, after saying so, for a discount no line takes part in.
    bool take_lines(Skv& skv, bool discounted);
    /// Opens the link and reads the receipt number that the receipt must move on.
    bool open_receipt_link(const Skv& skv);
    void send_logos();
    bool begin_sale();
    QString line_name(const ReceiptLine& line) const;
    /// The fields of "printRecItem", or of "printRecItemRefund" for a negative quantity.
    QStringList line_fields(const ReceiptLine& line) const;
    bool print_sale_line(const ReceiptLine& line, const Skv& skv);
    /// Keeps the refused line's fields and the receipt's lines for the service, and tells.
    void refuse_line(const QStringList& fields, const Skv& skv);
    bool tlacfis_dph(const Skv& skv);
    bool pay_sale();
    bool end_sale();
    /// The registration's result, or nothing of it when it cannot be read.
    void take_registration();
    /// Closes the link; false, after saying so, when the register's receipt number stayed.
    bool registered_after(const QString& number_before);
    QByteArray bytes(const QString& text) const;
    QString means(int code) const;
    QString vat_code(const Decimal& rate) const;
    /// A deposit ("3") or a withdrawal ("4") of the signed `amount`.
    bool cash_receipt(const char* kind, const Decimal& amount, const QString& popis);
    /// Records a movement that the register has registered; a failure to record it is told, and
    /// does not undo what the register did.
    void record_movement(int kind, const QString& receipt, const Decimal& amount,
                         const QString& invoice_text, const QString& note);

    std::unique_ptr<EfoxLibrary> dll_;
    QString load_failure_;
    int transactions_ = 0;
};

}  // namespace ravik
