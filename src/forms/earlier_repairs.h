#pragma once

#include "frame/context.h"

namespace ravik {

/// The orders of a serial number, newest first: from `zakazka`, or failing that from the archived
/// ones in `s_zakarc`. With a maker, only its devices, in any letter case. Each row has `zakazka`,
/// `vyr_cislo`, `vyrobca`, `typ`, `druh`, `garkat` and `id_technik`; an archived one also `archiv`.
/// A server that cannot be asked knows of none.
Records zisticiuzbolo(const Context& context, const QString& serial, const QString& maker = {});

}  // namespace ravik
