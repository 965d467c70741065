// The shape of the order form: six groups in three columns, read and tabbed down each column.

#include "forms/logistics_controls.h"
#include "forms/ui/order_window.h"
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "hlavna/pickers.h"
#include "schema/service_lists.h"

#include <QBoxLayout>

namespace ravik {
namespace {

using namespace control;

/// Enough for a customer's name, a town or a serial number, and no more: the form fits a laptop.
constexpr int name_width = 18;
constexpr int code_width = 8;
constexpr int date_width = 10;
constexpr int date_time_width = 16;

/// The makers of the form's controls. Every control reads and writes through the session, which
/// knows the bindings and what is left out; a field's rule runs when it is left.
class OrderFields {
public:
    OrderFields(OrderSession& order, Binder& binder, DataWorkspace& company,
                std::function<void(const QString& id)> press)
        : order(order), f(binder), company_(company), press_(std::move(press)) {}

    OrderSession& order;
    Binder& f;
    /// Transport and the device's way through the service, in the configuration that has them.
    const bool has_logistics =
        std::ranges::find(order.profile().left_out, ControlId(zakazka::urgent)) ==
        order.profile().left_out.end();

    Control& field(const ColumnInfo& column, FieldOptions options = {}) {
        return wired(f.field(column, std::move(options)));
    }
    Control& combo(const ColumnInfo& column, FieldOptions options = {}) {
        return wired(f.combo(column, {}, std::move(options)));
    }
    Control& unbound(const QString& id, Editor* editor, FieldOptions options) {
        OrderSession& session = order;
        return f.bind(
            id, editor, [&session, id] { return session.value(id); },
            [&session, id](const Value& value) { session.write(id, value); }, std::move(options));
    }
    Control& button(const QString& id, const QString& caption, const QString& icon,
                    const QString& tooltip) {
        return f.button(
            id, caption, [press = press_, id] { press(id); }, icon, tooltip);
    }
    // Buttons beside the intake are clicked, and Tab passes them by, so that typing an order
    // goes from field to field.
    Control& aside(const QString& id, const QString& caption, const QString& icon,
                   const QString& tooltip) {
        Control& pressed = button(id, caption, icon, tooltip);
        pressed.widget->setFocusPolicy(Qt::ClickFocus);
        return pressed;
    }
    // The deadline and the dates of the work are shown and typed as days.
    // A configuration that keeps their time of day shows them with it.
    Control& day(const ColumnInfo& column, FieldOptions options = {}) {
        if (order.profile().keeps_time_of_day) {
            options.width = std::max(options.width, date_time_width);
            return field(column, std::move(options));
        }
        return wired(f.field(column, new Txtdatum(order.context().clock), std::move(options)));
    }
    Control& memo(const ColumnInfo& column, int lines = 2) {
        return field(column, {.lines = lines});
    }
    /// The technician who saw to a stage of the repair.
    Control& who(const ColumnInfo& column) { return field(column, {.label = "", .width = 3}); }
    // Typing a type that is not in the table opens the list of types, unless any type will do.
    Control& device_type() {
        auto* picker = new Vybhodfilter(company_, {.cdaba = v_typy::table,
                                                   .ckluc = v_typy::typ.name(),
                                                   .cpomhodnota = v_typy::druh.name(),
                                                   .ctextvyberu = "Výber typu zariadenia",
                                                   .restriction = order.profile().device_types,
                                                   .rule = InputRule::Capitals,
                                                   .lvalidkluc = order[v_povtyp],
                                                   .show_description = false});
        return wired(f.field(zakazka::typ, picker, {.label = "Typ", .width = 14}));
    }

private:
    Control& wired(Control& control) {
        OrderSession& session = order;
        const QString id = control.id;
        control.read = [&session, id] { return session.value(id); };
        control.write = [&session, id](const Value& value) { session.write(id, value); };
        return control;
    }

    DataWorkspace& company_;
    std::function<void(const QString& id)> press_;
};

/// The order's number and state, the search, and the buttons of the order's work.
QWidget* head_strip(OrderFields& x, QWidget* state_label) {
    Binder& f = x.f;
    std::vector<Placed> items = {
        x.field(zakazka::zakazka, {.label = "SL", .width = 11}),
        Placed("Stav", state_label),
        x.field(zakazka::blok),
        f.add(lblblok, make_label({})),
        x.unbound(txthlzak, new Txttextbox(10),
                  {.label = "Hľadať SL",
                   .editable = Editable::Always,
                   .tooltip = "Číslo servisného listu, ktorý sa má zobraziť."}),
        x.button(cmdhlzak, "Nájdi", "search", "Zobrazí servisný list s týmto číslom.")};
    if (x.has_logistics)
        items.push_back(x.button(cmdcommandbutton5, "-> ZivevUvor", {},
                                 "Zobrazí servisný list s týmto číslom."));
    for (Placed item :
         {x.button(cmdprace, "Práce a materiál", "list", "Súpis pož. materiálu a prác"),
          x.aside(cmdmzdy, "Mzdy", {}, "Vykonané práce"),
          x.aside(cmdmaterial, "Materiál", {}, "Prehľad materiálu"),
          x.button(cmdlabels, "Etikety", "print", "Tlač etikiet k aktuálnej zákazke"),
          x.button(cmdineinf, "Doplň. údaje", {}, "Doplňujúce údaje")})
        items.push_back(item);
    if (x.has_logistics) {
        items.push_back(x.unbound(
            chkviac, new Chkcheckbox(">>"),
            {.label = "", .editable = Editable::Always, .tooltip = "Plánovanie zvozu a rozvozu"}));
    }
    return strip(items);
}

/// The order actions that a configuration offers, in a row of their own under the head.
std::vector<Placed> action_row(OrderFields& x) {
    std::vector<Placed> items;
    for (const ActionButton& action : x.order.profile().action_row)
        items.push_back(x.aside(action.id, action.caption, {}, action.tooltip));
    return items;
}

Group* order_card(OrderFields& x, std::function<void()> show_note) {
    return (new Group("Zákazka"))
        ->row({x.combo(zakazka::typopravy, {.label = "Typ opravy", .width = 16})})
        ->row({x.field(zakazka::datum, {.label = "dátum príjmu"}),
               x.field(zakazka::id_techpr, {.label = "Prijaté", .width = 3})})
        ->row({x.combo(zakazka::stav, {.width = 12}),
               x.unbound(cbozmeny, new Cbocombobox, {.label = "Mat.", .width = 12})})
        ->row({x.combo(zakazka::id_technik, {.label = "Technik", .width = 12}),
               x.unbound(cboservis, new Cbocombobox, {.label = "Servis", .width = 12}),
               x.unbound(cboexservis, new Cbocombobox, {.label = "Ext. servis", .width = 8}),
               x.field(zakazka::engcode, {.width = 8})})
        ->row({x.field(zakazka::stred_hl, {.width = 6}), x.field(zakazka::potvobj, {.width = 10})})
        ->row({x.field(zakazka::kod_www, {.label = "Prístupový kód www"}),
               x.combo(zakazka::activity, {.label = "Akt.", .width = 10})})
        ->row({x.button(cmdstav, "Stav", {}, "Zmena statusu opravy"),
               x.button(cmdimport, "Import", {}, "Import SL"),
               x.button(cmdvyjpoz, "Poznámka", {}, {}),
               x.button(cmdsign, "Digitálne podpísať", "sign", {}),
               x.button(cmdpohyb, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu"),
               x.f.button(cmdpozn, {}, std::move(show_note), "note",
                          "Interná poznámka pre zadávajúceho")});
}

Group* device_card(OrderFields& x) {
    return (new Group("Zariadenie"))
        ->row({x.device_type(),
               x.unbound(txtservm, new Txttextbox(code_width),
                         {.label = "SM", .width = code_width, .editable = Editable::Never})})
        // A category's whole code shows, and capitals are wider than the digits measured.
        ->row({x.field(zakazka::garkat,
                       {.width = zakazka::garkat.type().width + 2, .rule = InputRule::Capitals})})
        ->row({x.field(zakazka::druh, {.width = 16})})
        ->row({x.field(zakazka::vyrobca, {.width = 16})})
        ->row({x.field(zakazka::vyr_cislo,
                       {.label = "Výr.č.", .width = 16, .rule = InputRule::Capitals}),
               x.button(cmdzardet, {}, "history", "História zariadenia")})
        ->row({x.field(zakazka::imei, {.width = 18}),
               x.button(cmdkasadet, {}, "open", "Údaje pokladnice zákazníka")})
        ->row({x.button(lblcennd, "Cenník ND", {}, {}), x.button(lblzoznd, "Zoznam ND", {}, {})})
        ->row({x.button(lblservman, "Servisný manuál", {}, {}),
               x.button(lbluserman, "Používateľský manuál", {}, {})})
        ->row(
            {x.memo(zakazka::popis), x.button(cmdporucha, {}, "list", "Vybrať poruchu zo zoznamu")})
        ->row({x.memo(zakazka::prislus, 1), x.button(cmdprisl, {}, "list", "Vybrať príslušenstvo")})
        ->row({x.memo(zakazka::prij_stav, 1)})
        ->row({x.memo(zakazka::vyjadrenie, 1)})
        ->row({x.field(zakazka::iris, {.width = 16}), x.aside(cmdiris, "IRIS", {}, "Kódy opravy")});
}

Group* customer_card(OrderFields& x) {
    Control& postcode = x.field(zakazka::psc, {.width = 6});
    if (!x.order.is_head_office())
        mask_postcode(*postcode.editor);
    return (new Group("Zákazník"))
        ->row({x.field(zakazka::partner, {.width = code_width}),
               x.f.add(lblzakaznik, make_label("Zákazník z ulice"))})
        ->row({x.field(zakazka::firma, {.label = "Firma", .width = name_width})})
        ->row({x.field(zakazka::meno, {.width = name_width})})
        ->row(x.has_logistics
                  ? std::vector<Placed>{x.field(zakazka::adresa, {.width = name_width}),
                                        x.aside(cmdcommandbutton2, {}, "open",
                                                "Zobrazí adresu na mape"),
                                        x.aside(cmdcommandbutton3, "Hľadať", {},
                                                "Vyhľadá adresu na webe")}
                  : std::vector<Placed>{x.field(zakazka::adresa, {.width = name_width}),
                                        x.button(cmdmapa, {}, "open", "Zobrazí adresu na mape")})
        ->row({postcode, x.field(zakazka::mesto, {.width = 14})})
        ->row({x.field(zakazka::telefon, {.label = "Tel.", .width = 12}),
               x.field(zakazka::telefax, {.label = "Fax", .width = 12})})
        ->row({x.field(zakazka::zakaz_tel)})
        ->row({x.field(zakazka::e_mail, {.width = name_width})});
}

Group* warranty_card(OrderFields& x) {
    return (new Group("Záruka"))
        ->row({x.combo(zakazka::id_garant, {.label = "Garant ", .width = 12}),
               x.combo(zakazka::typzaropr, {.label = "Typ ZO", .width = 10})})
        ->row({x.field(zakazka::dat_predaj, {.label = "predaja"}),
               x.field(zakazka::zar_list,
                       {.label = "Nák. d.", .width = 12, .rule = InputRule::Capitals})})
        ->row({x.field(zakazka::predajca, {.width = name_width})})
        ->row({x.field(zakazka::dodavatel, {.label = "Objed.", .width = code_width})})
        ->row({x.day(zakazka::datreklam, {.label = "dátum reklam."}), x.field(zakazka::zar2r),
               x.f.add(lblzaruka, new StateLabel)})
        ->row({x.field(zakazka::dat_visit, {.label = "dát. návštevy"})})
        ->row({x.field(zakazka::hz0, {.label = "Č. RP pred.", .width = 12}),
               x.field(zakazka::intcgar, {.label = "Č.SL gar.", .width = 12})})
        ->row({x.field(zakazka::vymkod, {.width = 10}),
               x.order.profile().lists.contains(zakazka::status_gar)
                   ? x.combo(zakazka::status_gar, {.label = "Stav gar.", .width = 10})
                   : x.field(zakazka::status_gar, {.label = "Stav gar.", .width = 6})})
        ->row({x.field(zakazka::vymtyp, {.width = 10}), x.field(zakazka::kod_hl, {.width = 3})})
        ->row({x.field(zakazka::vynkod, {.width = 16}),
               x.unbound(edtvynkod, new Edtbox(1, zakazka::vynkod.type().width),
                         {.label = "Kód výnimky"})})
        ->row({x.field(zakazka::lnodokl, {.label = "doklady k záruke nie sú kompletné"})});
}

Group* money_card(OrderFields& x) {
    return (new Group("Cena a doprava"))
        ->row({x.field(zakazka::cena, {.label = "Odh. cena"})})
        ->row({x.field(zakazka::zaloha),
               x.button(cmdzaloha, {}, "cash", "Vytlačí doklad o prijatej zálohe cez ERP")})
        ->row({x.field(zakazka::koncena)})
        ->row({x.combo(zakazka::doprprij, {.label = "Doprava - príjem", .width = 12})})
        ->row({x.combo(zakazka::doprvyd, {.label = "Doprava - výdaj", .width = 12})})
        ->row({x.field(zakazka::doprprcena, {.label = "Cena"}), x.field(zakazka::preppausal)})
        ->row({x.field(zakazka::preprdokl, {.label = "pr. dokl. príjem", .width = 12})})
        ->row({x.field(zakazka::preprdoklv, {.label = "pr. dokl. výdaj", .width = 12})});
}

/// The stages of the repair, each with its day and the technician who saw to it.
Group* dates_card(OrderFields& x) {
    return (new Group("Dátumy"))
        ->row({x.day(zakazka::termin, {.label = "Vydať", .width = date_width}),
               x.unbound(txtdni, make_editor(types::number(3), x.order.context().clock),
                         {.label = "dní - do", .width = 3})})
        ->row({x.field(zakazka::firstch, {.label = "rozpr."}),
               x.field(zakazka::dat_repo, {.label = "Reportované dňa"})})
        ->row({x.day(zakazka::dat_ukon, {.label = "ukonč."}), x.who(zakazka::id_techuk)})
        ->row({x.day(zakazka::dat_hz, {.label = "oznám."}), x.who(zakazka::id_techozn)})
        ->row({x.field(zakazka::ukoncenie, {.label = "vydané"}), x.who(zakazka::id_techvyd)})
        ->row({x.field(zakazka::cdokladu, {.label = "Vyúčt.", .width = 10})})
        ->row({x.field(zakazka::dat_prexs, {.label = "Ext. servis pr."}),
               x.field(zakazka::dat_odexs, {.label = "od."})})
        ->wide(x.field(zakazka::casvytvor, {.label = "dátum a čas vytvorenia SL"}))
        ->row({x.field(zakazka::lastch),
               x.field(zakazka::vytvoril, {.label = "", .width = 8, .tooltip = "Vytvoril"})})
        ->row({x.field(zakazka::popisoprav, {.lines = 2})});
}

/// Where the device is, with the panel that moves it, and the transport of the order: the
/// configuration with logistics. The location panel changes a shown order; the session enables
/// its fields while it is open.
void add_logistics(OrderFields& x, Group& order_group, Group& customer, Group& money) {
    const Editable in_panel = Editable::Always;
    order_group
        .row(
            {x.combo(zakazka::loc_id, {.label = "Akt. um.", .width = 8, .editable = in_panel}),
             x.button(cmdlochist, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu"),
             x.aside(cmdmapa, {}, "open", "Zobrazí adresu na mape"),
             x.unbound(chkuprloc, new Chkcheckbox(translated("Upraviť")),
                       {.label = "Upraviť", .editable = in_panel}),
             x.button(cmdlocsave, {}, "save", "Uložiť"),
             x.button(cmdloccancel, {}, "undo", "Storno")})
        ->row({x.combo(zakazka::loc_tmp, {.label = "Prevoz do", .width = 5, .editable = in_panel}),
               x.combo(zakazka::roz_tmp, {.label = "", .width = 3, .editable = in_panel}),
               x.unbound(cboprijat, new Cbocombobox,
                         {.label = "Prijímané do", .width = 7, .editable = in_panel})});
    x.f[zakazka::doprvyd.name()].options.editable = in_panel;
    customer
        .row({x.field(zakazka::urgent, {.label = "Urgentná preprava"}),
              x.field(zakazka::warnnote, {.label = "Upozorniť na poznámku"})})
        ->row({x.combo(zakazka::custreq, {.label = "Požiadavka", .width = 9})})
        ->row({x.field(zakazka::actionnext, {.label = "Ďalšia akcia", .width = name_width})});
    // The planned collection and delivery, with the lists of transport that they follow, in
    // the wide view.
    money.row({x.unbound(cbodo, new Cbocombobox, {.label = "Zvoz do servisu", .width = 12})})
        ->row({x.field(zakazka::dc_zv_pl, {.label = "pl."})})
        ->row({x.field(zakazka::dc_zv_do, {.label = "do"})})
        ->row({x.field(zakazka::dc_zv_nal, {.label = "nal."})})
        ->row({x.unbound(cborozvoz, new Cbocombobox, {.label = "Rozvoz zo servisu", .width = 12})})
        ->row({x.field(zakazka::dc_roz_pl, {.label = "pl."})})
        ->row({x.field(zakazka::dc_roz_do, {.label = "do"})})
        ->row({x.field(zakazka::dc_roz_nal, {.label = "vyl."})});
    x.f[cborozvoz].options.editable = in_panel;
}

/// Where the device is, in the configurations without logistics.
void add_location(OrderFields& x, Group& order_group) {
    order_group.row(
        {x.combo(zakazka::loc_id, {.label = "Akt. um.", .width = 16}),
         x.button(cmdlochist, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu")});
}

/// The exports of repair reports to the makers, and the notice by mail, beside the form's buttons.
QWidget* report_strip(OrderFields& x) {
    return strip(
        {x.button(cmdeacem, "EACEM", {}, "Export hlásenia o oprave vo formáte EACEM+ Sony "),
         x.button(cmdexplog, "log", {}, "História odoslaných hlásení "),
         x.button(cmdpdt, "pdt", {}, "Odoslanie príloh k SL"),
         x.button(cmdtxtgspn, "Texty GSPN", {}, {}), x.button(cmdiqc, " IQC", {}, {}),
         x.button(cmdoqc, "OQC", {}, {}),
         x.button(cmdexppr, {}, "export", "Export hlásenia o príjme opravy"),
         x.button(cmdexpvy, {}, "export", "Export hlásenia o ukončení opravy"),
         x.button(cmdsamshist, "? GSPN", {}, "Export hlásenia o oprave vo formáte EACEM+ Sony ")});
}

}  // namespace

void OrderWindow::lay_out() {
    OrderFields x(session(), fields(), *company_, [this](const QString& id) {
        if (!session().press(id))
            dialogs().inform("Táto funkcia nie je v tomto programe k dispozícii.");
    });
    QWidget* head = head_strip(x, state_label_);
    const std::vector<Placed> actions = action_row(x);
    Group* order_group = order_card(x, [this] { zobrazpoznamku(true); });
    Group* device = device_card(x);
    Group* customer = customer_card(x);
    Group* warranty = warranty_card(x);
    Group* money = money_card(x);
    Group* dates = dates_card(x);
    if (x.has_logistics)
        add_logistics(x, *order_group, *customer, *money);
    else
        add_location(x, *order_group);

    // Whatever a company's settings show, the form fits a laptop's screen: where it has no room,
    // its fields scroll.
    std::vector<QWidget*> rows = {head};
    if (!actions.empty())
        rows.push_back(strip(actions));
    rows.push_back(side_by_side(
        {stacked({order_group, device}), stacked({customer, warranty}), stacked({money, dates})}));
    add(scrolling(stacked(rows)), 1);
    footer()->insertWidget(1, report_strip(x));
    footer()->insertWidget(2, x.unbound(chksendmail,
                                        new Chkcheckbox(translated("Odoslať e-mail notifikáciu")),
                                        {.label = ""})
                                  .widget);
    for (const auto& [id, mask] : session().profile().masks)
        if (Control* masked = fields().find(id); masked && masked->editor)
            mask_text(*masked->editor, mask);
}

}  // namespace ravik
