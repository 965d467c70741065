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

    bool test_pripojenia(bool report = true) override { return connect_euro(report); }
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

private:
    class Session;
    /// A command within an open receipt of `kind`; false after the message when one is refused.
    bool receipt(const char* kind, const std::vector<std::pair<QByteArray, QByteArray>>& commands);
    /// The message of a refused command, from the library's last answer.
    void refused();
    QString device_info(const char* key);
    int plu_table_size();

    std::unique_ptr<EuroLibrary> dll_;
};

}  // namespace ravik
