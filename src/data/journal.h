#pragma once

// What a document form hands the journal builder of the form data object.

#include "platform/core/decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ravik {

/// The calling form's variables for one build of a document's journal lines.
struct JournalDocument {
    QString vstup;                 ///< "DOD" a supplier document, "ODB" a customer document.
    Decimal pcenacel;              ///< The total with VAT.
    Decimal pdevcena;              ///< The same in the foreign currency.
    QString pucet, psuvucet;       ///< The accounts of the first and second line.
    QString pnazov, pmena;         ///< Text and currency of the lines.
    QString pnazovcj1, pnazovcj2;  ///< The text in the languages `cjazyk1` and `cjazyk2`.
    Decimal p_dan5, p_dan23;       ///< VAT at the two rates; the amounts used, after the build.
    std::optional<Decimal> p_dan5pr, p_dan23pr;    ///< VAT that replaces the VAT record's.
    std::optional<Decimal> p_dan5dev, p_dan23dev;  ///< VAT in the foreign currency.
    int dphdf = 0;  ///< A supplier document's VAT mode; above 1 VAT may be transferred.

    std::optional<QString> ckatdph;  ///< The host's VAT category, where it has one.
    QDate txtdatumzdpln;             ///< The date of the taxable supply.
    QString crgendphvy;              ///< The VAT generation code.

    // From the active form, where it has them.
    std::optional<bool> lprevoddph;
    std::optional<Decimal> nkurzrozdiel;
    QString ccouhradit;  ///< What a payment settles; "DH" changes reverse-charge amounts.

    bool is_customer() const { return vstup == "ODB"; }
};

}  // namespace ravik
