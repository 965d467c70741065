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

}  // namespace

void OrderWindow::lay_out() {
    OrderSession& order = session();
    Binder& f = fields();

    // Every control reads and writes through the session, which knows the bindings and what is
    // left out; a field's rule runs when it is left.
    const auto wired = [&order](Control& control) -> Control& {
        const QString id = control.id;
        control.read = [&order, id] { return order.value(id); };
        control.write = [&order, id](const Value& value) { order.write(id, value); };
        return control;
    };
    const auto field = [&](const ColumnInfo& column, FieldOptions options = {}) -> Control& {
        return wired(f.field(column, std::move(options)));
    };
    const auto combo = [&](const ColumnInfo& column, FieldOptions options = {}) -> Control& {
        return wired(f.combo(column, {}, std::move(options)));
    };
    const auto unbound = [&](const QString& id, Editor* editor, FieldOptions options) -> Control& {
        return f.bind(
            id, editor, [&order, id] { return order.value(id); },
            [&order, id](const Value& value) { order.write(id, value); }, std::move(options));
    };
    const auto button = [&](const QString& id, const QString& caption, const QString& icon,
                            const QString& tooltip) -> Control& {
        return f.button(
            id, caption,
            [this, id] {
                if (!session().press(id))
                    dialogs().inform("Táto funkcia nie je v tomto programe k dispozícii.");
            },
            icon, tooltip);
    };
    // The deadline and the dates of the work are shown and typed as days.
    // A configuration that keeps their time of day shows them with it.
    const auto day = [&](const ColumnInfo& column, FieldOptions options = {}) -> Control& {
        if (order.profile().keeps_time_of_day) {
            options.width = std::max(options.width, date_time_width);
            return field(column, std::move(options));
        }
        return wired(f.field(column, new Txtdatum(order.context().clock), std::move(options)));
    };
    // Typing a type that is not in the table opens the list of types, unless any type will do.
    const auto device_type = [&]() -> Control& {
        auto* picker = new Vybhodfilter(*company_, {.cdaba = v_typy::table,
                                                    .ckluc = v_typy::typ.name(),
                                                    .cpomhodnota = v_typy::druh.name(),
                                                    .ctextvyberu = "Výber typu zariadenia",
                                                    .restriction = order.profile().device_types,
                                                    .rule = InputRule::Capitals,
                                                    .lvalidkluc = order[v_povtyp],
                                                    .show_description = false});
        return wired(f.field(zakazka::typ, picker, {.label = "Typ", .width = 14}));
    };
    // Buttons beside the intake are clicked, and Tab passes them by, so that typing an order
    // goes from field to field.
    const auto aside = [&](const QString& id, const QString& caption, const QString& icon,
                           const QString& tooltip) -> Control& {
        Control& pressed = button(id, caption, icon, tooltip);
        pressed.widget->setFocusPolicy(Qt::ClickFocus);
        return pressed;
    };
    const auto iris_button = [&]() -> Control& {
        return aside(cmdiris, "IRIS", {}, "Kódy opravy");
    };
    const auto memo = [&](const ColumnInfo& column, int lines = 2) -> Control& {
        return field(column, {.lines = lines});
    };

    // Transport and the device's way through the service, in the configuration that has them.
    const auto& left_out = order.profile().left_out;
    const bool has_logistics =
        std::ranges::find(left_out, ControlId(zakazka::urgent)) == left_out.end();

    std::vector<Placed> head_items = {
        field(zakazka::zakazka, {.label = "SL", .width = 11}),
        Placed("Stav", state_label_),
        field(zakazka::blok),
        f.add(lblblok, make_label({})),
        unbound(txthlzak, new Txttextbox(10),
                {.label = "Hľadať SL",
                 .editable = Editable::Always,
                 .tooltip = "Číslo servisného listu, ktorý sa má zobraziť."}),
        button(cmdhlzak, "Nájdi", "search", "Zobrazí servisný list s týmto číslom.")};
    if (has_logistics)
        head_items.push_back(
            button(cmdcommandbutton5, "-> ZivevUvor", {}, "Zobrazí servisný list s týmto číslom."));
    for (Placed item : {button(cmdprace, "Práce a materiál", "list", "Súpis pož. materiálu a prác"),
                        aside(cmdmzdy, "Mzdy", {}, "Vykonané práce"),
                        aside(cmdmaterial, "Materiál", {}, "Prehľad materiálu"),
                        button(cmdlabels, "Etikety", "print", "Tlač etikiet k aktuálnej zákazke"),
                        button(cmdineinf, "Doplň. údaje", {}, "Doplňujúce údaje")})
        head_items.push_back(item);
    if (has_logistics) {
        head_items.push_back(unbound(
            chkviac, new Chkcheckbox(">>"),
            {.label = "", .editable = Editable::Always, .tooltip = "Plánovanie zvozu a rozvozu"}));
    }
    QWidget* head = strip(head_items);
    // The order actions that a configuration offers, in a row of their own under the head.
    std::vector<Placed> action_items;
    for (const ActionButton& action : order.profile().action_row)
        action_items.push_back(aside(action.id, action.caption, {}, action.tooltip));

    Group* order_group =
        (new Group("Zákazka"))
            ->row({combo(zakazka::typopravy, {.label = "Typ opravy", .width = 16})})
            ->row({field(zakazka::datum, {.label = "dátum príjmu"}),
                   field(zakazka::id_techpr, {.label = "Prijaté", .width = 3})})
            ->row({combo(zakazka::stav, {.width = 12}),
                   unbound(cbozmeny, new Cbocombobox, {.label = "Mat.", .width = 12})})
            ->row({combo(zakazka::id_technik, {.label = "Technik", .width = 12}),
                   unbound(cboservis, new Cbocombobox, {.label = "Servis", .width = 12}),
                   unbound(cboexservis, new Cbocombobox, {.label = "Ext. servis", .width = 8}),
                   field(zakazka::engcode, {.width = 8})})
            ->row({field(zakazka::stred_hl, {.width = 6}), field(zakazka::potvobj, {.width = 10})})
            ->row({field(zakazka::kod_www, {.label = "Prístupový kód www"}),
                   combo(zakazka::activity, {.label = "Akt.", .width = 10})})
            ->row(
                {button(cmdstav, "Stav", {}, "Zmena statusu opravy"),
                 button(cmdimport, "Import", {}, "Import SL"),
                 button(cmdvyjpoz, "Poznámka", {}, {}),
                 button(cmdsign, "Digitálne podpísať", "sign", {}),
                 button(cmdpohyb, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu"),
                 f.button(
                     cmdpozn, {}, [this] { zobrazpoznamku(true); }, "note",
                     "Interná poznámka pre zadávajúceho")});

    Group* device =
        (new Group("Zariadenie"))
            ->row({device_type(),
                   unbound(txtservm, new Txttextbox(code_width),
                           {.label = "SM", .width = code_width, .editable = Editable::Never})})
            // A category's whole code shows, and capitals are wider than the digits measured.
            ->row({field(zakazka::garkat,
                         {.width = zakazka::garkat.type().width + 2, .rule = InputRule::Capitals})})
            ->row({field(zakazka::druh, {.width = 16})})
            ->row({field(zakazka::vyrobca, {.width = 16})})
            ->row({field(zakazka::vyr_cislo,
                         {.label = "Výr.č.", .width = 16, .rule = InputRule::Capitals}),
                   button(cmdzardet, {}, "history", "História zariadenia")})
            ->row({field(zakazka::imei, {.width = 18}),
                   button(cmdkasadet, {}, "open", "Údaje pokladnice zákazníka")})
            ->row({button(lblcennd, "Cenník ND", {}, {}), button(lblzoznd, "Zoznam ND", {}, {})})
            ->row({button(lblservman, "Servisný manuál", {}, {}),
                   button(lbluserman, "Používateľský manuál", {}, {})})
            ->row(
                {memo(zakazka::popis), button(cmdporucha, {}, "list", "Vybrať poruchu zo zoznamu")})
            ->row({memo(zakazka::prislus, 1), button(cmdprisl, {}, "list", "Vybrať príslušenstvo")})
            ->row({memo(zakazka::prij_stav, 1)})
            ->row({memo(zakazka::vyjadrenie, 1)})
            ->row({field(zakazka::iris, {.width = 16}), iris_button()});

    Control& postcode = field(zakazka::psc, {.width = 6});
    if (!order.is_head_office())
        mask_postcode(*postcode.editor);
    Group* customer =
        (new Group("Zákazník"))
            ->row({field(zakazka::partner, {.width = code_width}),
                   f.add(lblzakaznik, make_label("Zákazník z ulice"))})
            ->row({field(zakazka::firma, {.label = "Firma", .width = name_width})})
            ->row({field(zakazka::meno, {.width = name_width})})
            ->row(has_logistics
                      ? std::vector<Placed>{field(zakazka::adresa, {.width = name_width}),
                                            aside(cmdcommandbutton2, {}, "open",
                                                  "Zobrazí adresu na mape"),
                                            aside(cmdcommandbutton3, "Hľadať", {},
                                                  "Vyhľadá adresu na webe")}
                      : std::vector<Placed>{field(zakazka::adresa, {.width = name_width}),
                                            button(cmdmapa, {}, "open", "Zobrazí adresu na mape")})
            ->row({postcode, field(zakazka::mesto, {.width = 14})})
            ->row({field(zakazka::telefon, {.label = "Tel.", .width = 12}),
                   field(zakazka::telefax, {.label = "Fax", .width = 12})})
            ->row({field(zakazka::zakaz_tel)})
            ->row({field(zakazka::e_mail, {.width = name_width})});

    Group* warranty =
        (new Group("Záruka"))
            ->row({combo(zakazka::id_garant, {.label = "Garant ", .width = 12}),
                   combo(zakazka::typzaropr, {.label = "Typ ZO", .width = 10})})
            ->row({field(zakazka::dat_predaj, {.label = "predaja"}),
                   field(zakazka::zar_list,
                         {.label = "Nák. d.", .width = 12, .rule = InputRule::Capitals})})
            ->row({field(zakazka::predajca, {.width = name_width})})
            ->row({field(zakazka::dodavatel, {.label = "Objed.", .width = code_width})})
            ->row({day(zakazka::datreklam, {.label = "dátum reklam."}), field(zakazka::zar2r),
                   f.add(lblzaruka, new StateLabel)})
            ->row({field(zakazka::dat_visit, {.label = "dát. návštevy"})})
            ->row({field(zakazka::hz0, {.label = "Č. RP pred.", .width = 12}),
                   field(zakazka::intcgar, {.label = "Č.SL gar.", .width = 12})})
            ->row({field(zakazka::vymkod, {.width = 10}),
                   order.profile().lists.contains(zakazka::status_gar)
                       ? combo(zakazka::status_gar, {.label = "Stav gar.", .width = 10})
                       : field(zakazka::status_gar, {.label = "Stav gar.", .width = 6})})
            ->row({field(zakazka::vymtyp, {.width = 10}), field(zakazka::kod_hl, {.width = 3})})
            ->row({field(zakazka::vynkod, {.width = 16}),
                   unbound(edtvynkod, new Edtbox(1, zakazka::vynkod.type().width),
                           {.label = "Kód výnimky"})})
            ->row({field(zakazka::lnodokl, {.label = "doklady k záruke nie sú kompletné"})});

    Group* money =
        (new Group("Cena a doprava"))
            ->row({field(zakazka::cena, {.label = "Odh. cena"})})
            ->row({field(zakazka::zaloha),
                   button(cmdzaloha, {}, "cash", "Vytlačí doklad o prijatej zálohe cez ERP")})
            ->row({field(zakazka::koncena)})
            ->row({combo(zakazka::doprprij, {.label = "Doprava - príjem", .width = 12})})
            ->row({combo(zakazka::doprvyd, {.label = "Doprava - výdaj", .width = 12})})
            ->row({field(zakazka::doprprcena, {.label = "Cena"}), field(zakazka::preppausal)})
            ->row({field(zakazka::preprdokl, {.label = "pr. dokl. príjem", .width = 12})})
            ->row({field(zakazka::preprdoklv, {.label = "pr. dokl. výdaj", .width = 12})});

    // The stages of the repair, each with its day and the technician who saw to it.
    const auto who = [&](const ColumnInfo& column) -> Control& {
        return field(column, {.label = "", .width = 3});
    };
    Group* dates =
        (new Group("Dátumy"))
            ->row({day(zakazka::termin, {.label = "Vydať", .width = date_width}),
                   unbound(txtdni, make_editor(types::number(3), order.context().clock),
                           {.label = "dní - do", .width = 3})})
            ->row({field(zakazka::firstch, {.label = "rozpr."}),
                   field(zakazka::dat_repo, {.label = "Reportované dňa"})})
            ->row({day(zakazka::dat_ukon, {.label = "ukonč."}), who(zakazka::id_techuk)})
            ->row({day(zakazka::dat_hz, {.label = "oznám."}), who(zakazka::id_techozn)})
            ->row({field(zakazka::ukoncenie, {.label = "vydané"}), who(zakazka::id_techvyd)})
            ->row({field(zakazka::cdokladu, {.label = "Vyúčt.", .width = 10})})
            ->row({field(zakazka::dat_prexs, {.label = "Ext. servis pr."}),
                   field(zakazka::dat_odexs, {.label = "od."})})
            ->wide(field(zakazka::casvytvor, {.label = "dátum a čas vytvorenia SL"}))
            ->row({field(zakazka::lastch),
                   field(zakazka::vytvoril, {.label = "", .width = 8, .tooltip = "Vytvoril"})})
            ->row({field(zakazka::popisoprav, {.lines = 2})});

    if (has_logistics) {
        // The location panel changes a shown order; the session enables its fields while it is
        // open.
        const Editable in_panel = Editable::Always;
        order_group
            ->row({combo(zakazka::loc_id, {.label = "Akt. um.", .width = 8, .editable = in_panel}),
                   button(cmdlochist, {}, "history",
                          "Zobrazí históriu pohybu zákazky v rámci servisu"),
                   aside(cmdmapa, {}, "open", "Zobrazí adresu na mape"),
                   unbound(chkuprloc, new Chkcheckbox(translated("Upraviť")),
                           {.label = "Upraviť", .editable = in_panel}),
                   button(cmdlocsave, {}, "save", "Uložiť"),
                   button(cmdloccancel, {}, "undo", "Storno")})
            ->row(
                {combo(zakazka::loc_tmp, {.label = "Prevoz do", .width = 5, .editable = in_panel}),
                 combo(zakazka::roz_tmp, {.label = "", .width = 3, .editable = in_panel}),
                 unbound(cboprijat, new Cbocombobox,
                         {.label = "Prijímané do", .width = 7, .editable = in_panel})});
        f[zakazka::doprvyd.name()].options.editable = in_panel;
        customer
            ->row({field(zakazka::urgent, {.label = "Urgentná preprava"}),
                   field(zakazka::warnnote, {.label = "Upozorniť na poznámku"})})
            ->row({combo(zakazka::custreq, {.label = "Požiadavka", .width = 9})})
            ->row({field(zakazka::actionnext, {.label = "Ďalšia akcia", .width = name_width})});
        // The planned collection and delivery, with the lists of transport that they follow, in
        // the wide view.
        money->row({unbound(cbodo, new Cbocombobox, {.label = "Zvoz do servisu", .width = 12})})
            ->row({field(zakazka::dc_zv_pl, {.label = "pl."})})
            ->row({field(zakazka::dc_zv_do, {.label = "do"})})
            ->row({field(zakazka::dc_zv_nal, {.label = "nal."})})
            ->row(
                {unbound(cborozvoz, new Cbocombobox, {.label = "Rozvoz zo servisu", .width = 12})})
            ->row({field(zakazka::dc_roz_pl, {.label = "pl."})})
            ->row({field(zakazka::dc_roz_do, {.label = "do"})})
            ->row({field(zakazka::dc_roz_nal, {.label = "vyl."})});
        f[cborozvoz].options.editable = in_panel;
    } else {
        order_group->row(
            {combo(zakazka::loc_id, {.label = "Akt. um.", .width = 16}),
             button(cmdlochist, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu")});
    }

    // Whatever a company's settings show, the form fits a laptop's screen: where it has no room,
    // its fields scroll.
    std::vector<QWidget*> rows = {head};
    if (!action_items.empty())
        rows.push_back(strip(action_items));
    rows.push_back(side_by_side(
        {stacked({order_group, device}), stacked({customer, warranty}), stacked({money, dates})}));
    add(scrolling(stacked(rows)), 1);
    footer()->insertWidget(
        1, strip({button(cmdeacem, "EACEM", {}, "Export hlásenia o oprave vo formáte EACEM+ Sony "),
                  button(cmdexplog, "log", {}, "História odoslaných hlásení "),
                  button(cmdpdt, "pdt", {}, "Odoslanie príloh k SL"),
                  button(cmdtxtgspn, "Texty GSPN", {}, {}), button(cmdiqc, " IQC", {}, {}),
                  button(cmdoqc, "OQC", {}, {}),
                  button(cmdexppr, {}, "export", "Export hlásenia o príjme opravy"),
                  button(cmdexpvy, {}, "export", "Export hlásenia o ukončení opravy"),
                  button(cmdsamshist, "? GSPN", {},
                         "Export hlásenia o oprave vo formáte EACEM+ Sony ")}));
    footer()->insertWidget(2, unbound(chksendmail,
                                      new Chkcheckbox(translated("Odoslať e-mail notifikáciu")),
                                      {.label = ""})
                                  .widget);
    for (const auto& [id, mask] : order.profile().masks)
        if (Control* masked = f.find(id); masked && masked->editor)
            mask_text(*masked->editor, mask);
}

}  // namespace ravik
