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
inline constexpr Setting<QString> u_jazyky{"u_jazyky", "", "The languages of those translations."};
inline constexpr Setting<QString> u_cjdefa{"u_cjdefa", "", "The default one among them."};

}  // namespace ravik
