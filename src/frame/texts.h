#pragma once

// Lists held in one text, amounts for printed forms, account numbers and the text cipher.

#include "platform/core/decimal.h"

#include <QStringList>

namespace ravik {

/// The list with `item` at its end. The delimiter "CRLF" means a line break.
QString addtostring(const QString& item, const QString& list, const QString& delimiter = ",");
/// The trimmed pieces of a list, empty ones included; none for a blank text.
QStringList aretaz(const QString& list, const QString& delimiter = ",");

/// The whole part of an amount: empty for zero, "-0" for -0.50.
QString u_convinttostr(Decimal amount);
/// Its hundredths in two digits; with `beznul`, empty for zero.
QString u_convdestostr(Decimal amount, bool beznul = false);

/// The IBAN of a Slovak account ("19-8742637541") at a bank; empty when they are no such numbers.
QString e_convucettoiban(const QString& account, const QString& bank_code);

/// Enciphers under the installation's cipher key (`e_sifra`), which must not be empty. The empty
/// text stays empty.
QString q_encrypt(const QString& text, const QString& key);
/// Throws `WrongKey`.
QString q_decrypt(const QString& enciphered, const QString& key);

}  // namespace ravik
