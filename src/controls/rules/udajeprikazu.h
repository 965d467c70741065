#pragma once

#include "platform/core/value.h"

namespace ravik {

/// The data of a bank payment order.
struct Udajeprikazu {
    QString c_predlozil;              ///< Who submits it.
    QString c_miesto;                 ///< Where.
    QString c_rodcislo;               ///< The personal identification number.
    QString c_typpr;                  ///< The kind of order.
    QString c_cislopr;                ///< Its number.
    QDate dsplatnost;                 ///< When it is due.
    QDate dvyst;                      ///< When it was issued.
    QString ckodbanky;                ///< The bank's code.
    QString cbanka;                   ///< The bank's name.
    QString cucet;                    ///< The account number.
    QString cmena;                    ///< The currency.
    Decimal ncelkom;                  ///< The total.
    QString ciban = "IBAN kod uctu";  ///< The account's IBAN.
    QString cbic = "BIC";             ///< The bank's BIC.
    QString cswift;                   ///< Its SWIFT code.
};

}  // namespace ravik
