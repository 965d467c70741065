#pragma once

#include <QString>

namespace ravik {

class OrderSession;

/// Where a guarantor takes its claims.
enum class Portal { Eacem, Gspn, IGspn, Pananet, Xlift, Sony3C };

/// By the guarantor's `prgonline`; `Eacem`, the file export, when it names no portal.
Portal portal_of(const QString& prgonline);
/// What the portal button reads.
QString portal_caption(Portal portal);

/// Reads the order's status and address in the 3C portal's Sonar, and shows them on their buttons.
void sonar_refresh(OrderSession& order);

}  // namespace ravik
