// The device's fields: its type, identifier, fault and repair codes, and the ready texts.

#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "schema/guarantors.h"
#include "schema/service_lists.h"

namespace ravik {
namespace {

using namespace control;

std::optional<Record> device_type(const OrderSession& order) {
    const QString typ = order.get(zakazka::typ).trimmed();
    if (typ.isEmpty())
        return {};
    return order.database().select_first(v_typy::table, v_typy::typ.equals_trimmed(typ));
}

/// The first guarantor whose designation begins with the maker asks for the repair code.
void decide_iris_by_maker(OrderSession& order) {
    const QString maker = order.get(zakazka::vyrobca).trimmed().toUpper();
    for (const Record& guarantor : order.database().select(v_garant::table)) {
        if (!maker.isEmpty() &&
            guarantor.get(v_garant::oznacenie).trimmed().toUpper().startsWith(maker))
            return order.set_lpoviniris(guarantor.get(v_garant::lpovinsymp));
    }
    order.set_lpoviniris(false);
}

/// Without a type, or with one that is not in `v_typy`, nothing of another type's row applies.
bool device_type_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje())
        return true;
    const std::optional<Record> type = device_type(order);
    if (type) {
        order.put({{zakazka::vyrobca, type->get(v_typy::vyrobca)},
                   {zakazka::druh, type->get(v_typy::druh)},
                   {zakazka::garkat, type->get(v_typy::garkat).trimmed().toUpper()}});
        if (const Value technician = type->value(v_typy::technik); !technician.is_empty())
            order.put(zakazka::id_technik, technician.text());
    }
    order.enable({zakazka::vyrobca, zakazka::garkat}, !order.lvalidkluc);
    order.flags.limeipov = type && type->get(v_typy::limei);
    if (type) {
        const QString typ = order.get(zakazka::typ).trimmed();
        if (order.type() == repair_type::warranty && type->get(v_typy::lzakzaruka))
            order.dialogs().warn("UPOZORNENIE\r\nPre typ " + typ +
                                     " je zakázané vykonávanie záručných opráv !",
                                 "Kontrola typu");
        const bool paid = order.type() == repair_type::paid;
        if (paid || order.type() == repair_type::warranty) {
            const auto category = order.database().select_first(
                v_garkat::table, v_garkat::garkat.equals_trimmed(type->get(v_typy::garkat)));
            if (category && !paid && category->get(v_garkat::zakazzo))
                order.dialogs().stop(
                    "POZOR\r\nNa tento typ výrobku je zakázaná záručná oprava !!!!",
                    "Kontrola typu");
            if (category && paid && !category->get(v_garkat::defa_cena).is_zero())
                order.put(zakazka::cena, category->get(v_garkat::defa_cena));
        }
    }
    decide_iris_by_maker(order);
    order.refresh();
    return true;
}

/// The box beside the type tells where the type's service manual is: on paper, or else on a disc.
/// A type that is exchanged rather than repaired stands out.
void show_device_type(OrderSession& order) {
    const std::optional<Record> type = device_type(order);
    const QString paper = type ? type->get(v_typy::servmanual).trimmed() : QString();
    const QString disc = type ? type->get(v_typy::cdmanual).trimmed() : QString();
    const bool is_on_disc = paper.isEmpty() && !disc.isEmpty();
    order.service_manual = is_on_disc ? disc : paper;
    order.set_caption(txtservm, is_on_disc ? "CD" : "SM");
    QString where;
    if (!paper.isEmpty())
        where += "SM : " + paper + "\r\n";
    if (!disc.isEmpty())
        where += "CD : " + disc;
    order.set_tooltip(txtservm, where);
    const bool is_exchanged = type && type->get(v_typy::vymena).trimmed() == u"V";
    order.set_tone(zakazka::druh, is_exchanged ? Tone::Warning : Tone::Plain);
}

bool device_id_left(OrderSession& order, bool /*changed*/) {
    if (!order.lciupravuje() || !order.flags.limeipov || !order.empty(zakazka::imei))
        return true;
    order.dialogs().warn("ID zariadenia musí byť vyplnené !", "Kontrola ID (IMEI)");
    return false;
}

/// The guarantor's own list of fault codes, by the kind of its codes; IRIS otherwise.
QString code_picker(const OrderSession& order) {
    const auto& pickers = order.profile().repair_code_pickers;
    if (const auto own = pickers.find(order.flags.terms.ccodeiris.trimmed()); own != pickers.end())
        return own->second;
    const Portal portal = order.flags.terms.portal;
    return portal == Portal::Gspn || portal == Portal::IGspn ? "v_samzavady" : "v_iris";
}

/// A stored order that is only shown takes its new code at once; one being entered keeps it for
/// the save.
void pick_repair_code(OrderSession& order) {
    const QString code = order.get(zakazka::iris);
    const QString picker = code_picker(order);
    Values arguments;
    if (picker == "v_iris")
        arguments = {Value("0," + code), Value(false), Value(order.flags.terms.ccodeiris)};
    else
        arguments = {Value(code)};
    const Value answer = order.host().run(picker, arguments);
    // A cancel answers nothing, and changes nothing.
    if (answer.is_empty() || answer.text() == code)
        return;
    if (order.lciupravuje())
        order.put(zakazka::iris, answer.text());
    else
        order.store_at_once({{zakazka::iris, answer.text()}});
    order.refresh();
}

/// A ready text is added to what the field holds, on a line of its own.
void add_ready_text(OrderSession& order, const Column<QString>& field, const QString& table,
                    const Column<QString>& text, const QString& title) {
    if (!order.lciupravuje())
        return;
    const auto picked = order.host().pick(
        {.title = title, .table = table, .columns = {text.name()}, .order = text.name()});
    if (!picked)
        return;
    const QString before = order.get(field).trimmed();
    const QString added = picked->get(text).trimmed();
    order.put(field, before.isEmpty() ? added : before + ", " + added);
    order.refresh();
}

/// While an order is added nothing here commits: the text waits for the save.
void edit_statement(OrderSession& order) {
    const auto edited = order.host().edit_text("Poznámka", order.get(zakazka::vyjadrenie), true);
    if (!edited)
        return;
    if (order.lciupravuje())
        order.put(zakazka::vyjadrenie, *edited);
    else
        order.store_at_once({{zakazka::vyjadrenie, *edited}});
    order.refresh();
}

}  // namespace

void add_device_fields(OrderProfile& profile) {
    profile.rules[zakazka::typ] = device_type_left;
    profile.rules[zakazka::imei] = device_id_left;
    profile.on_display.append(STEP(show_device_type));
    profile.actions[cmdiris] = pick_repair_code;
    profile.actions[cmdporucha] = [](OrderSession& order) {
        add_ready_text(order, zakazka::popis, v_poruchy::table, v_poruchy::popis,
                       "Výber popisu závady");
    };
    profile.actions[cmdprisl] = [](OrderSession& order) {
        add_ready_text(order, zakazka::prislus, v_prisl::table, v_prisl::popis,
                       "Výber príslušenstva");
    };
    profile.actions[cmdvyjpoz] = edit_statement;
    // F2 in the texts opens their lists of ready texts.
    profile.actions[zakazka::prislus] = profile.actions[cmdprisl];
    profile.actions[zakazka::popis] = profile.actions[cmdporucha];
    profile.actions[zakazka::vynkod] = profile.actions[cmdporucha];
    profile.actions[edtvynkod] = profile.actions[cmdporucha];
}

}  // namespace ravik
