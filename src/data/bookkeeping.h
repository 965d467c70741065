#pragma once

#include "platform/core/settings.h"

namespace ravik {

/// The properties of the form data object that concern journal lines, VAT records and balances.
struct Bookkeeping {
    /// Takes the VAT rates and the language of journal texts from the settings in force.
    explicit Bookkeeping(const Settings& settings);

    Decimal dph1, dph2;                            ///< The reduced and standard VAT rate, per cent.
    QString cucetdph1 = "343", cucetdph2 = "343";  ///< Their accounts.
    QString cucetdphd1, cucetdphd2;                ///< Their accounts for imports.
    QString cjazyk1, cjazyk2;                      ///< Language suffixes of journal texts.

    QString pdennik = "pdennik";   ///< The alias of the journal lines.
    QString pdoklady = "doklady";  ///< The alias of the document register.
    /// The work cursors for the journal, VAT, the control statement and the invoice.
    QString xdennik, xdph, xdphkv, xfakt;
    QString czoznampakdbf;  ///< The tables to pack, divided by commas.

    QString caktpdoklad;           ///< The id of the document being written.
    QString cstredisko, czakazka;  ///< The cost centre and order of its journal lines.
    bool nuluj_0 = true;           ///< Lines with neither debit nor credit are dropped.
    bool ldphtp = false;           ///< It is a domestic reverse-charge supply.
    bool lprevoddph = false;       ///< It transfers VAT instead of booking it.
    bool llendph = false;          ///< Only its VAT is booked.
    bool ldovoz = false;           ///< It is an import.
    bool ldpheu = false;           ///< It is an acquisition within the Union.
    bool lsumvydaj = false;        ///< Issues are summed when internal documents are posted.
    /// The rows of `predpis` that a posting read are removed from its table in the posting's own
    /// transaction, so that a posting stored is a posting handed over: for a host whose `predpis`
    /// is a stored table that others may add to meanwhile.
    bool erase_posted = false;
    qint64 posted = 0;  ///< The rows of `predpis` that the last posting posted.

    Decimal nuhradask, nuhradadev;  ///< An invoice's payments so far, at home and abroad.
    Decimal nkurzrozdiel;           ///< A payment's exchange difference.
    Decimal ndphdf5, ndphdf23;      ///< A reverse-charge payment's VAT at the two rates.
    Decimal ndphzakl, ndphdan;      ///< Base and VAT of the last total that was split.

    bool ldf_splat = true;   ///< Supplier invoices count in balances only when due.
    bool lof_splat = false;  ///< Customer invoices count only when overdue beyond `ntolerspl`.
    int ntolerspl = 3;       ///< Days after the due date.
    Decimal npohlpospl;      ///< The overdue balance of the last partner asked about.
};

}  // namespace ravik
