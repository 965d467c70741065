/*
 * Declares what the suite may ask of the accounting module's settings: currency symbols, languages
 * of journal texts, and the accounts for exchange differences, retention and VAT. Each constant
 * carries a key, a default and a description, never the value in force. `declare_books` lists them
 * by address under `ucetini`, so a setting added here has to be added there too.
 */
#pragma once

// The settings of the accounting module that this suite's documents and journal texts follow.

#include "platform/core/settings.h"

namespace ravik {

// A document's currency symbols.
inline constexpr Setting<QString> u_symeur{"u_symeur", "",
                                           "Euros as letters (T) or as a sign (G)."};
inline constexpr Setting<QString> u_symskk{"u_symskk", "", "Crowns as SKK (T), otherwise as Sk."};

// Journal texts in other languages.
inline constexpr Setting<bool> u_cjazyk{"u_cjazyk", false, "Journal texts have translations."};
// Journal lines have columns for English, German and Italian only, so another language named here
// would have no column of its own.
inline constexpr Setting<QString> u_jazyky{"u_jazyky", "", "The languages of those translations."};
inline constexpr Setting<QString> u_cjdefa{"u_cjdefa", "", "The default one among them."};

// How documents are posted into the journal.
inline constexpr Setting<bool> u_kurzro{"u_kurzro", false, "Exchange differences are posted."};
inline constexpr Setting<QString> u_kstra{"u_kstra", "", "The account of exchange losses."};
inline constexpr Setting<QString> u_kzisk{"u_kzisk", "", "The account of exchange gains."};
// These four accounts cross the side with the maturity: `zof` customer, `zdf` supplier, a final
// `d` after a year, a final `k` within one. An invoice has three retained amounts with a date
// each, so one invoice can need both accounts of its side.
inline constexpr Setting<QString> u_zofud{"u_zofud", "", "Customer retention due after a year."};
inline constexpr Setting<QString> u_zofuk{"u_zofuk", "", "Customer retention due within a year."};
inline constexpr Setting<QString> u_zdfud{"u_zdfud", "", "Supplier retention due after a year."};
inline constexpr Setting<QString> u_zdfuk{"u_zdfuk", "", "Supplier retention due within a year."};
inline constexpr Setting<bool> u_dpreu{"u_dpreu", false,
                                       "The VAT of acquisitions in the Union and of domestic "
                                       "reverse charge is posted."};
// In the VAT accounts a final 1 is the reduced rate and 2 the standard one. An account `u_dez..`
// pairs with the `u_ded..` of the same ending: `u_dezp1` has `u_dedp1` as its contra account.
inline constexpr Setting<QString> u_dezp1{"u_dezp1", "", "Union VAT account, reduced rate."};
inline constexpr Setting<QString> u_dezp2{"u_dezp2", "", "Union VAT account, standard rate."};
inline constexpr Setting<QString> u_dedp1{"u_dedp1", "", "Its contra account, reduced rate."};
inline constexpr Setting<QString> u_dedp2{"u_dedp2", "", "Its contra account, standard rate."};
inline constexpr Setting<QString> u_dezd1{"u_dezd1", "", "The same for VAT code 04, reduced."};
inline constexpr Setting<QString> u_dezd2{"u_dezd2", "", "The same for VAT code 04, standard."};
inline constexpr Setting<QString> u_dedd1{"u_dedd1", "", "Its contra account, reduced rate."};
inline constexpr Setting<QString> u_dedd2{"u_dedd2", "", "Its contra account, standard rate."};
inline constexpr Setting<QString> u_dezt1{"u_dezt1", "", "Reverse-charge VAT account, reduced."};
inline constexpr Setting<QString> u_dezt2{"u_dezt2", "", "Reverse-charge VAT account, standard."};
inline constexpr Setting<QString> u_dedt1{"u_dedt1", "", "Its contra account, reduced rate."};
inline constexpr Setting<QString> u_dedt2{"u_dedt2", "", "Its contra account, standard rate."};
// From here the pairs are not contra accounts but two stages of the same VAT: `u_dnn1` before the
// claim, `u_dnv1` after it.
inline constexpr Setting<QString> u_dnn1{"u_dnn1", "", "Input VAT not yet claimed, reduced."};
inline constexpr Setting<QString> u_dnv1{"u_dnv1", "", "Input VAT claimed, reduced rate."};
inline constexpr Setting<QString> u_dnn2{"u_dnn2", "", "Input VAT not yet claimed, standard."};
inline constexpr Setting<QString> u_dnv2{"u_dnv2", "", "Input VAT claimed, standard rate."};
inline constexpr Setting<QString> u_dndn1{"u_dndn1", "", "Import VAT not yet claimed, reduced."};
inline constexpr Setting<QString> u_dndv1{"u_dndv1", "", "Import VAT claimed, reduced rate."};
inline constexpr Setting<QString> u_dndn2{"u_dndn2", "", "Import VAT not yet claimed, standard."};
inline constexpr Setting<QString> u_dndv2{"u_dndv2", "", "Import VAT claimed, standard rate."};

}  // namespace ravik
