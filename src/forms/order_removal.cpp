#include "forms/order_removal.h"

#include "platform/store/cursor.h"
#include "platform/store/transaction.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"

namespace ravik {

void remove_order_dependents(Database& database, const QString& order_number) {
    const std::pair<const char*, Column<QString>> dependents[] = {
        {o_polozky::table, o_polozky::id_obj},
        {o_dokl::table, o_dokl::id_obj},
        {zakazka_pozn::table, notes::kluc},
        {zakazka_obr::table, zakazka_obr::kluc},
        {zakazka_explog::table, zakazka_explog::zakazka},
        {v_zakaz_dudaje::table, v_zakaz_dudaje::zakazka},
    };
    if (order_number.isEmpty())
        return;
    Transaction removing{database};
    for (const auto& [table, key] : dependents) {
        Cursor rows{database, table, {.buffering = Buffering::None}};
        rows.restrict_to(key == order_number);
        for (Cursor& row : rows)
            row.remove();
    }
    removing.commit();
}

}  // namespace ravik
