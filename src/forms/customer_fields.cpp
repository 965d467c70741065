// The customer's address and phones, the map of the address, and the deadline's days.

#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/environment.h"
#include "schema/partner.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"

namespace ravik {
namespace {

using namespace control;

/// The postcodes of the region, where the form knows more than the Slovak ones.
QString postcode_table(const OrderSession& order) {
    const bool is_czech = order.profile().has_czech_postcodes && order[e_region].trimmed() == "CZ";
    return is_czech ? psc::czech_table : psc::table;
}

/// The first row whose column, as `fold` makes it, begins with the typed text.
std::optional<Record> first_beginning(const OrderSession& order, const Column<QString>& column,
                                      const QString& typed,
                                      const std::function<QString(QString)>& fold) {
    for (const Record& row : order.database().select(postcode_table(order))) {
        if (fold(row.get(column)).startsWith(fold(typed)))
            return row;
    }
    return {};
}

QString folded(QString text) {
    return text.trimmed().toUpper();
}

/// "01001" and "010 01" are the same postcode.
QString without_blanks(QString text) {
    return text.remove(' ');
}

/// The postcode as its box's mask "999 99" writes it; the head office types it freely.
QString masked_postcode(const OrderSession& order, const QString& typed) {
    static const QRegularExpression five_digits("^\\d{5}$");
    const QString digits = typed.trimmed();
    if (order.is_head_office() || !five_digits.match(digits).hasMatch())
        return typed;
    return digits.left(3) + ' ' + digits.mid(3);
}

// An empty postcode or town would begin every row, so it looks nothing up.

bool postcode_left(OrderSession& order, bool /*changed*/) {
    const QString typed = masked_postcode(order, order.get(zakazka::psc));
    if (!order.lciupravuje() || typed.trimmed().isEmpty())
        return true;
    order.put(zakazka::psc, typed);
    if (const auto row = first_beginning(order, psc::psc, typed, without_blanks))
        order.put(zakazka::mesto, row->get(psc::obec).trimmed());
    return true;
}

bool town_left(OrderSession& order, bool /*changed*/) {
    const QString typed = order.get(zakazka::mesto);
    const bool has_postcode = order.get(zakazka::psc).remove(' ').toInt() != 0;
    if (!order.lciupravuje() || typed.trimmed().isEmpty() || has_postcode)
        return true;
    if (const auto row = first_beginning(order, psc::obec, typed, folded))
        order.put(zakazka::psc, row->get(psc::psc).trimmed());
    return true;
}

FieldRule cleaned(const Column<QString>& column, QString removed) {
    return [column, removed](OrderSession& order, bool /*changed*/) {
        QString text = order.get(column);
        for (const QChar character : removed)
            text.remove(character);
        order.put(column, text);
        return true;
    };
}

/// The customer's address on a page with the map of the service that `v_mapweb` names, and a link
/// to a larger map.
void show_on_map(OrderSession& order) {
    const QString town = order.get(zakazka::mesto).trimmed();
    if (town.isEmpty()) {
        order.dialogs().show({.text = "Nemáte definované mesto...", .title = "Vyhľadanie na mape"});
        return;
    }
    if (order[v_mapweb].trimmed().isEmpty()) {
        order.dialogs().show(
            {.text = "Adresa mapovej služby nie je nastavená.", .title = "Vyhľadanie na mape"});
        return;
    }
    const QString place = plain_letters(location_text(town, order.get(zakazka::adresa)));
    order.host().run("e_htmbrow", {map_page(order[v_mapweb], place)});
}

/// A new order's deadline follows its days; a stored one's only when the days were changed, so
/// that merely passing the field leaves the deadline alone.
bool days_left(OrderSession& order, bool changed) {
    if (!order.lciupravuje() || (!order.lcipridaj && !changed))
        return true;
    const bool in_home = order.get(zakazka::typzaropr).startsWith(warranty_kind::in_home);
    if (in_home && !order.empty(zakazka::datum))
        return true;
    order.put(zakazka::termin, DateTime(order.intake_day().addDays(order.flags.days)));
    return true;
}

/// Leaving the picker copies the partner again, over what was typed since: its data are the ones
/// that count.
bool partner_left(OrderSession& order, bool /*changed*/) {
    order.flags.lpart_emsend = false;
    const QString code = order.get(zakazka::partner).trimmed();
    if (!order.lciupravuje() || code.isEmpty())
        return true;
    const bool may_copy = order.lcipridaj || !order.is_head_office();
    const auto partner =
        order.database().select_first(partner::table, partner::partner.equals_trimmed(code));
    if (may_copy && partner) {
        order.put({{zakazka::firma, partner->get(partner::nazov)},
                   {zakazka::meno, partner->get(partner::meno)},
                   {zakazka::adresa, partner->get(partner::adresa)},
                   {zakazka::psc, partner->get(partner::psc)},
                   {zakazka::mesto, partner->get(partner::mesto)},
                   {zakazka::telefon, partner->get(partner::telefon)},
                   {zakazka::telefax, partner->get(partner::telefax)},
                   {zakazka::e_mail, partner->get(partner::e_mail)}});
        order.flags.lpart_emsend = partner->get(partner::email_send);
        if (!partner->get(partner::kod_www).trimmed().isEmpty())
            order.put(zakazka::kod_www, partner->get(partner::kod_www).trimmed());
    }
    order.flags.ltlexport = order[v_emlo] ? order.flags.lpart_emsend : true;
    if (order.get(zakazka::e_mail).trimmed().isEmpty())
        order.flags.ltlexport = false;
    order.refresh();
    return true;
}

bool mail_left(OrderSession& order, bool /*changed*/) {
    const QString address = order.get(zakazka::e_mail).trimmed();
    if (!address.isEmpty() && order[v_emlp] && !order[v_emlo])
        order.flags.ltlexport = true;
    if (address.isEmpty())
        order.put(zakazka::e_mail, QString());
    order.refresh();
    return true;
}

/// A device brought in person costs no transport.
bool intake_transport_left(OrderSession& order, bool /*changed*/) {
    order.show({zakazka::doprprcena}, order.get(zakazka::doprprij).trimmed() != in_person);
    return true;
}

/// F2 in the customer's name: a walk-in customer known from earlier orders.
void pick_walk_in_customer(OrderSession& order) {
    if (!order.lciupravuje())
        return;
    const auto customer = order.host().pick({.title = "Výber zákazníka",
                                             .table = v_zakaznik::table,
                                             .columns = {"firma", "meno", "adresa", "mesto"},
                                             .order = "firma",
                                             .search = order.get(zakazka::firma).trimmed(),
                                             .prompt = "Napíšte priezvisko"});
    if (!customer)
        return;
    Record taken;
    for (const char* column :
         {"firma", "meno", "adresa", "mesto", "telefon", "telefax", "e_mail", "psc"})
        taken.set(Cell(column, customer->has(column) ? customer->value(column).text() : QString()));
    taken.set(Cell(zakazka::partner.name(), QString()));
    order.put(taken);
    order.refresh();
}

}  // namespace

QString plain_letters(const QString& text) {
    QString plain;
    for (const QChar character : text.normalized(QString::NormalizationForm_D)) {
        if (character.category() != QChar::Mark_NonSpacing)
            plain += character;
    }
    return plain;
}

QString location_text(const QString& city, const QString& street) {
    const QString town = city.trimmed();
    const QString way = street.trimmed();
    const qsizetype blank = way.lastIndexOf(' ');
    if (blank < 0)
        return town + ',' + way;
    return town + ',' + way.left(blank + 1) + ',' + way.mid(blank + 1);
}

void add_customer_fields(OrderProfile& profile) {
    profile.rules[zakazka::psc] = postcode_left;
    profile.rules[zakazka::mesto] = town_left;
    profile.rules[zakazka::telefon] = cleaned(zakazka::telefon, "/- ");
    profile.rules[zakazka::telefax] = cleaned(zakazka::telefax, "/");
    profile.rules[txtdni] = days_left;
    profile.rules[zakazka::partner] = partner_left;
    profile.rules[zakazka::e_mail] = mail_left;
    profile.rules[zakazka::doprprij] = intake_transport_left;
    profile.actions[cmdmapa] = show_on_map;
    profile.actions[zakazka::firma] = pick_walk_in_customer;
}

}  // namespace ravik
