#pragma once

// The closing of a module's period: the data are copied into the period's archive, the module
// closes the period, and the program ends so that the closed data are stored safely.

#include "hlavna/frm_vypocet.h"
#include "install/o_instalaciafirmy.h"

namespace ravik {

/// `frm_uzav`, "Uzávierka": the common frame that a module's closing form derives from. The module
/// supplies `uzavapl` and the period `cmesrok`, and may refuse in `before_uzav`.
class Frm_uzav : public Frm_vypocet {
public:
    explicit Frm_uzav(const Context& context, QWidget* parent = nullptr);

    QString capl = "S";             ///< The module being closed.
    QString cmesrok;                ///< The period that names the archive: year and month, "2612".
    QString cdabakont = "doklady";  ///< Nobody else may have it open while the closing starts.
    QString caktpath;               ///< The company folder.
    QString cmenoadr;               ///< The archive folder.
    QString cdatabase;              ///< The company's database on the server,
    QString cdatabarc;              ///< and that of the archive.

    O_instalaciafirmy O_instal;

protected:
    /// False refuses the closing.
    virtual bool before_uzav() { return true; }
    /// The module's own closing; its answer is the form's.
    virtual bool uzavapl() = 0;

    bool akcia() override;
    void akcia_after() override;
    void cmdvypocet_click() override;
};

/// The closing of the service module: its archive is an ARCHIV/SER folder or a "_V" database,
/// and the period closed is kept in the service's settings.
class ServiceClosing : public Frm_uzav {
public:
    explicit ServiceClosing(const Context& context, QWidget* parent = nullptr);

    int month = 0;  ///< As typed.
    int year = 0;

protected:
    bool before_uzav() override;
    bool uzavapl() override;
};

}  // namespace ravik
