#pragma once

// Settings of the sales that the register drivers read.

#include "platform/core/settings.h"

namespace ravik {

inline constexpr Setting<bool> s_eob{"s_eob", false, "Returnable packaging is sold.",
                                     "Vratné obaly"};
inline constexpr Setting<QString> s_cob{"s_cob", "", "Stock group of returnable packaging.",
                                        "Skupina vratných obalov"};
inline constexpr Setting<QString> s_rpeskl{"s_rpeskl", "", "Stock number of the recycling fee.",
                                           "Recyklačný poplatok"};
inline constexpr Setting<bool> s_zltl{"s_zltl", false, "Receipts note an item's discount.",
                                      "Tlačiť zľavu položky"};
inline constexpr Setting<int> s_pmcd{"s_pmcd", 2, "Decimals of a unit price on receipts.",
                                     "Desatinné miesta ceny"};

}  // namespace ravik
