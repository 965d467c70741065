// Where a device or a customer is: the centre in which the device lies and the customer's address
// on a map of the service that `v_mapweb` names, and the customer's address in the web search of
// `v_searchweb`.

#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/environment.h"
#include "schema/service_staff.h"

#include <QUrl>

namespace ravik {
namespace {

using namespace control;

constexpr auto map_title = "Vyhľadanie na mape";

/// What the page's markup holds literally: ASCII without its special characters.
QString markup(const QString& text) {
    QString escaped;
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            if (character.unicode() < 128)
                escaped += character;
            else
                escaped += QString("&#%1;").arg(character.unicode());
        }
    }
    return escaped;
}

void tell_no_town(OrderSession& order) {
    order.dialogs().show({.text = "Nemáte definované mesto...", .title = map_title});
}

/// The centre in which the device lies, on the map.
void show_centre_on_map(OrderSession& order) {
    const QString location = order.get(zakazka::loc_id).trimmed();
    if (location.isEmpty())
        return;
    const QString centre = centre_of_location(location);
    std::optional<Record> found;
    for (const Record& row : order.database().select(v_servs::table)) {
        if (row.get(v_servs::kod_serv).trimmed() == centre) {
            found = row;
            break;
        }
    }
    if (!found || found->get(v_servs::mesto).trimmed().isEmpty())
        return tell_no_town(order);
    const QString place =
        plain_letters(location_text(found->get(v_servs::mesto), found->get(v_servs::adresa)));
    order.host().run("e_htmbrow", {map_page(order[v_mapweb], place)});
}

/// The customer's address, in the browser and on the page.
void show_customer_on_map(OrderSession& order) {
    const QString town = order.get(zakazka::mesto).trimmed();
    if (town.isEmpty())
        return tell_no_town(order);
    const QString place = plain_letters(location_text(town, order.get(zakazka::adresa)));
    order.host().run("shellexec", {map_address(order[v_mapweb], place, MapUse::Browser)});
    order.host().run("e_htmbrow", {map_page(order[v_mapweb], place)});
}

/// The search site of the user's region.
QString search_site(const OrderSession& order) {
    return order[v_searchweb].trimmed() + order[e_region].trimmed().toLower();
}

void search_customer(OrderSession& order) {
    QString site = search_site(order);
    if (!site.contains("://"))
        site = "https://" + site;
    const QString text =
        order.get(zakazka::mesto).trimmed() + ',' + order.get(zakazka::adresa).trimmed();
    order.host().run("shellexec",
                     {site + "/search?q=" + QString::fromLatin1(QUrl::toPercentEncoding(text))});
}

/// Without a search site the button keeps its own caption, and stays off.
void name_search_button(OrderSession& order) {
    if (!order[v_searchweb].trimmed().isEmpty())
        order.set_caption(cmdcommandbutton3, search_site(order));
}

/// Without the address of a map service or a search site there is nothing to open.
void enable_web_buttons(OrderSession& order) {
    const bool has_map = !order[v_mapweb].trimmed().isEmpty();
    order.enable({cmdmapa, cmdcommandbutton2}, has_map);
    order.enable({cmdcommandbutton3}, !order[v_searchweb].trimmed().isEmpty());
}

}  // namespace

QString centre_of_location(const QString& code) {
    qsizetype end = -1;
    for (const char* kind : {"_S_", "_A_", "_T_"}) {
        const qsizetype at = code.indexOf(kind);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    return (end < 0 ? code.left(3) : code.left(end)).trimmed();
}

QString map_address(const QString& service, const QString& place, MapUse use) {
    const QString q = QString::fromLatin1(QUrl::toPercentEncoding(place));
    QStringList keys = {"f=q", use == MapUse::Frame ? "source=s_q" : "source=embed", "hl=sk",
                        "geocode=", "q=" + q};
    // The link to the larger map joins these two by a semicolon, as its service has them.
    if (use == MapUse::Link)
        keys << "ie=UTF8;z=14"
             << "iwloc=A";
    if (use == MapUse::Frame)
        keys << "ie=UTF8"
             << "z=14"
             << "iwloc=A";
    if (use == MapUse::Frame)
        keys << "output=embed";
    QString base = service.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    return base + "/maps?" + keys.join('&');
}

QString map_page(const QString& service, const QString& place) {
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
           "<head><title></title></head>\n"
           "<body>\n"
           "<iframe width=\"640\" height=\"480\" frameborder=\"0\" scrolling=\"no\" "
           "marginheight=\"0\" marginwidth=\"0\" src=\"" +
           markup(map_address(service, place, MapUse::Frame)) +
           "\"></iframe><br />\n"
           "<small><a href=\"" +
           markup(map_address(service, place, MapUse::Link)) +
           "\" style=\"color:#0000FF;text-align:left\">" + markup("Zväčšiť mapu") +
           "</a></small>\n"
           "</body>\n"
           "</html>\n";
}

void add_logistics_maps(OrderProfile& profile) {
    profile.actions[cmdmapa] = show_centre_on_map;
    profile.actions[cmdcommandbutton2] = show_customer_on_map;
    profile.actions[cmdcommandbutton3] = search_customer;
    profile.on_start.append(STEP(name_search_button));
    profile.on_display.append(STEP(enable_web_buttons));
}

}  // namespace ravik
