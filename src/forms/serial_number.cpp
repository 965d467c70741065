// The serial number: what the guarantor, the black list and the earlier orders say of the device.

#include "forms/earlier_repairs.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/guarantors.h"
#include "schema/service_registers.h"

namespace ravik {
namespace {

using namespace control;

constexpr auto title = "Kontrola výrobného čísla";
constexpr auto no_connection = 5;

/// The guarantor's verdict on a serial number. A routine that nothing answers to is as good as a
/// server that cannot be reached.
int guarantors_verdict(OrderSession& order, const QString& serial) {
    const QString kind =
        order.get(zakazka::typzaropr).trimmed() == warranty_kind::pre_sale ? "P" : "Z";
    return order
        .ask_guarantor({Value(serial), Value(date_text(order.context().clock.today())), Value(kind),
                        Value("VYRCIS")})
        .value_or(no_connection);
}

void verify_with_guarantor(OrderSession& order, const QString& serial) {
    if (order.type() != repair_type::warranty || order.flags.terms.cprgkvyrcis.isEmpty())
        return;
    const std::map<int, QString> messages = {
        {1, "Nesprávne výrobné číslo !!!"},
        {2, "Zariadenie je mimo záruky výrobcu !!!"},
        {3, "Nesprávne výrobné číslo !!!"},
        {no_connection, "Overenie sa nepodarilo, chyba pripojenia na server..."}};
    if (const auto message = messages.find(guarantors_verdict(order, serial));
        message != messages.end())
        order.dialogs().warn(message->second, "Kontrola správnosti VČ");
}

bool refuse_empty(OrderSession& order, const QString& caption) {
    order.dialogs().stop("Výrobné číslo zariadenia musí byť zadané !", caption);
    return false;
}

void warn_of_black_list(OrderSession& order, const QString& serial) {
    if (!order.database().exists(v_clist::table, v_clist::vyr_cislo.equals_trimmed(serial)))
        return;
    order.host().beep();
    order.host().beep();
    order.dialogs().stop("Zariadenie s týmto výrobným číslom sa nachádza na čiernej listine !!!",
                         title);
    // The entry is only shown; the serial number is taken whether or not it can be.
    try {
        order.host().run("v_cierlistdet", {Value("P"), Value(serial)});
    } catch (const Error& error) {
        order.dialogs().warn(error.text(), title);
    }
}

/// A stored order whose serial number is unchanged is its own first earlier row, so its entries
/// stay and no other order's device data comes in, even while it is completed as a new one.
void take_over_earlier_device(OrderSession& order, const QString& serial) {
    const Records earlier = zisticiuzbolo(order.context(), serial);
    order.flags.lexistzar = !earlier.empty();
    const bool is_unchanged =
        !order.lcipridaj &&
        order.row().old_value(zakazka::vyr_cislo).text().trimmed() == serial.trimmed();
    const bool is_own_first = is_unchanged && std::ranges::any_of(earlier, [&](const Record& row) {
                                  return row.get(zakazka::zakazka).trimmed() == order.number();
                              });
    if (order.flags.lexistzar && (order.counts_as_new() || !is_unchanged)) {
        if (!is_own_first) {
            const Record& first = earlier.front();
            Record device;
            for (const ColumnInfo& column :
                 {ColumnInfo(zakazka::typ), ColumnInfo(zakazka::id_technik),
                  ColumnInfo(zakazka::vyrobca), ColumnInfo(zakazka::garkat),
                  ColumnInfo(zakazka::druh)})
                device.set(Cell(column.name(), first.value(column)));
            order.put(device);
        }
        order.put(zakazka::uzopr, true);
        order.host().beep();
        order.dialogs().inform("Zariadenie s týmto výrobným číslom už v oprave bolo !", title);
    } else if (!order.flags.lexistzar && order.counts_as_new()) {
        order.put(zakazka::uzopr, false);
    }
}

bool serial_number_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje() || order.type() == repair_type::material)
        return true;
    QString serial = order.get(zakazka::vyr_cislo);
    if (serial.trimmed().isEmpty())
        return refuse_empty(order, title);
    while (serial.startsWith(' '))
        serial.remove(0, 1);
    order.put(zakazka::vyr_cislo, serial);
    verify_with_guarantor(order, serial.trimmed());

    if (serial.trimmed().size() <= order[v_znvc]) {
        if (order.counts_as_new())
            order.put(zakazka::uzopr, false);
        order.flags.lexistzar = false;
        return true;
    }
    if (order.counts_as_new()) {
        for (const QChar separator : {u',', u';', u'/', u'*'})
            serial.remove(separator);
        order.put(zakazka::vyr_cislo, serial);
    }
    order.flags.lexistzar = false;
    serial = serial.trimmed();
    if (serial.isEmpty())
        return refuse_empty(order, "Ravik pre Windows");
    warn_of_black_list(order, serial);
    take_over_earlier_device(order, serial);
    order.set_caption(cmdzardet, order.flags.lexistzar ? "!!!" : "");
    return true;
}

/// Without a guarantor to choose, the maker's own becomes the order's.
bool maker_left(OrderSession& order, bool /*changed*/) {
    if (order.is_shown(zakazka::id_garant))
        return true;
    const QString maker = order.get(zakazka::vyrobca).trimmed().toUpper();
    if (maker.isEmpty())
        return true;
    for (const Record& row : order.database().select(v_vyrobca::table)) {
        const QString guarantor = row.get(v_vyrobca::id_garant).trimmed();
        if (row.get(v_vyrobca::vyrobca).trimmed().toUpper() == maker && !guarantor.isEmpty()) {
            order.put(zakazka::id_garant, guarantor);
            order.check(zakazka::id_garant);
            break;
        }
    }
    return true;
}

}  // namespace

void add_serial_number(OrderProfile& profile) {
    profile.rules[zakazka::vyr_cislo] = serial_number_left;
    profile.rules[zakazka::vyrobca] = maker_left;
}

}  // namespace ravik
