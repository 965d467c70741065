#pragma once

// The older, simpler numbering: the next key and numbers straight from a table's template row,
// without look-ups or reservations. Call `pridajcislo` right after a new row has been appended,
// and `zapiscislo` once it is saved.

#include "frame/context.h"

namespace ravik {

/// Which template row numbers which table. Without `cpredloha` the row of `dabacis` for the table.
struct NumberTemplate {
    QString cktalias;   ///< The numbered table, open in the workspace with its new row current.
    QString cpole;      ///< The key column of another template table.
    QString cpredloha;  ///< Another template table.
    QString ckey;       ///< The key of its row.
};

/// Writes the next key and numbers into the current row, and the new key into the template.
void pridajcislo(const Context& context, const NumberTemplate& which);
/// Records the numbers of the current row as the template's last ones.
void zapiscislo(const Context& context, const NumberTemplate& which);

}  // namespace ravik
