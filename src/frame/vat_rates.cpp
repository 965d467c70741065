#include "frame/vat_rates.h"

#include "frame/startapp.h"
#include "schema/frame_tables.h"

namespace ravik {

bool e_dphset(const Context& context, QDate day) {
    using namespace sadzbydph;
    // An archive may lack the table, and the live company's covers its years too.
    Database& database =
        context.database().has_table(table) ? context.database() : context.oapp.sqlhndl();
    if (!database.has_table(table))
        return false;
    const QDate valid_on = day.isValid() ? day : context.clock.today();
    const Records periods = database.select(table, platnost <= valid_on);
    if (periods.empty())
        return false;
    const Record rates = std::ranges::max(periods, {}, [](auto& row) { return row.get(platnost); });
    context.settings.set(dph1, rates.get(znizena));
    context.settings.set(dph2, rates.get(zakladna));
    return true;
}

}  // namespace ravik
