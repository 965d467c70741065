// The shape of the order form: six groups in three columns, read and tabbed down each column.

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
    const auto day = [&](const ColumnInfo& column, FieldOptions options = {}) -> Control& {
        return wired(f.field(column, new Txtdatum(order.context().clock), std::move(options)));
    };
    // Typing a type that is not in the table opens the list of types, unless any type will do.
    const auto device_type = [&]() -> Control& {
        auto* picker = new Vybhodfilter(*company_, {.cdaba = v_typy::table,
                                                    .ckluc = v_typy::typ.name(),
                                                    .cpomhodnota = v_typy::druh.name(),
                                                    .ctextvyberu = "Výber typu zariadenia",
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

    QWidget* head =
        strip({field(zakazka::zakazka, {.label = "SL", .width = 11}), Placed("Stav", state_label_),
               f.add(lblblok, make_label({})),
               unbound(txthlzak, new Txttextbox(10),
                       {.label = "Hľadať SL",
                        .editable = Editable::Always,
                        .tooltip = "Číslo servisného listu, ktorý sa má zobraziť."}),
               button(cmdhlzak, "Nájdi", "search", "Zobrazí servisný list s týmto číslom."),
               button(cmdprace, "Práce a materiál", "list", "Súpis pož. materiálu a prác"),
               button(cmdmzdy, "Mzdy", {}, "Vykonané práce"),
               button(cmdmaterial, "Materiál", {}, "Prehľad materiálu"),
               button(cmdineinf, "Doplň. údaje", {}, "Doplňujúce údaje")});

    Group* order_group =
        (new Group("Zákazka"))
            ->row({combo(zakazka::typopravy, {.label = "Typ opravy", .width = 16})})
            ->row({field(zakazka::datum, {.label = "Prijatá"})})
            ->row({combo(zakazka::stav, {.width = 12}),
                   unbound(cbozmeny, new Cbocombobox, {.label = "Mat.", .width = 12})})
            ->row({combo(zakazka::id_technik, {.label = "Technik", .width = 12}),
                   unbound(cboservis, new Cbocombobox, {.label = "Servis", .width = 12})})
            ->row({field(zakazka::kod_www, {.label = "Kód www"}),
                   combo(zakazka::activity, {.label = "Akt.", .width = 10})})
            ->row({combo(zakazka::loc_id, {.label = "Akt. um.", .width = 16}),
                   button(cmdlochist, {}, "history",
                          "Zobrazí históriu pohybu zákazky v rámci servisu")})
            ->row({button(cmdstav, "Stav", {}, "Zmena statusu opravy"),
                   button(cmdimport, "Import", {}, "Import SL"),
                   button(cmdvyjpoz, "Poznámka", {}, {})})
            ->row(
                {button(cmdsign, "Digitálne podpísať", "sign", {}),
                 button(cmdpohyb, {}, "history", "Zobrazí históriu pohybu zákazky v rámci servisu"),
                 f.button(
                     cmdpozn, {}, [this] { zobrazpoznamku(true); }, "note",
                     "Interná poznámka pre zadávajúceho")});

    Group* device =
        (new Group("Zariadenie"))
            ->row({device_type(),
                   unbound(txtservm, new Txttextbox(code_width),
                           {.label = "SM", .width = code_width, .editable = Editable::Never})})
            ->row({field(zakazka::garkat, {.width = code_width, .rule = InputRule::Capitals})})
            ->row({field(zakazka::druh, {.width = 16})})
            ->row({field(zakazka::vyrobca, {.width = 16})})
            ->row({field(zakazka::vyr_cislo,
                         {.label = "Výr. č.", .width = 16, .rule = InputRule::Capitals}),
                   button(cmdzardet, {}, "history", "História zariadenia")})
            ->row({field(zakazka::imei, {.width = 16})})
            ->row(
                {memo(zakazka::popis), button(cmdporucha, {}, "list", "Vybrať poruchu zo zoznamu")})
            ->row({memo(zakazka::prislus, 1), button(cmdprisl, {}, "list", "Vybrať príslušenstvo")})
            ->row({memo(zakazka::prij_stav, 1)})
            ->row({field(zakazka::iris, {.width = 16}), iris_button()});

    Group* customer =
        (new Group("Zákazník"))
            ->row({field(zakazka::partner, {.width = code_width}),
                   f.add(lblzakaznik, make_label("Zákazník z ulice"))})
            ->row({field(zakazka::firma, {.label = "Firma", .width = name_width})})
            ->row({field(zakazka::meno, {.width = name_width})})
            ->row({field(zakazka::adresa, {.width = name_width}),
                   button(cmdmapa, {}, "open", "Zobrazí adresu na mape")})
            ->row({field(zakazka::psc, {.width = 6}), field(zakazka::mesto, {.width = 14})})
            ->row({field(zakazka::telefon, {.width = 14}), field(zakazka::zakaz_tel)})
            ->row({field(zakazka::e_mail, {.width = name_width})});

    Group* warranty =
        (new Group("Záruka"))
            ->row({combo(zakazka::id_garant, {.label = "Garant", .width = 12}),
                   combo(zakazka::typzaropr, {.width = 10})})
            ->row({field(zakazka::dat_predaj, {.label = "Predaná"}),
                   field(zakazka::zar_list,
                         {.label = "Nák. d.", .width = 12, .rule = InputRule::Capitals})})
            ->row({field(zakazka::predajca, {.width = name_width})})
            ->row({day(zakazka::datreklam, {.label = "Reklamovaná"}), field(zakazka::zar2r)})
            ->row({field(zakazka::hz0, {.width = 12}), field(zakazka::intcgar, {.width = 12})})
            ->row({field(zakazka::vymkod, {.width = 12})})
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
            ->row({field(zakazka::preprdoklv, {.label = "pr. dokl. výdaj", .width = 12})})
            ->row({field(zakazka::cdokladu, {.width = 10})});

    Group* dates = (new Group("Dátumy"))
                       ->row({day(zakazka::termin, {.width = date_width}),
                              unbound(txtdni, make_editor(types::number(3), order.context().clock),
                                      {.label = "dní - do", .width = 3})})
                       ->row({field(zakazka::firstch, {.label = "Rozpracovaná"})})
                       ->row({day(zakazka::dat_ukon, {.label = "Ukončená"})})
                       ->row({day(zakazka::dat_hz, {.label = "Ohlásená"})})
                       ->row({field(zakazka::ukoncenie, {.label = "Vydaná"})})
                       ->row({field(zakazka::popisoprav, {.lines = 2})});

    add(head);
    add(side_by_side({stacked({order_group, device}), stacked({customer, warranty}),
                      stacked({money, dates})}),
        1);
    footer()->insertWidget(
        1, strip({button(cmdeacem, "EACEM", {}, "Export hlásenia o oprave vo formáte EACEM+ Sony "),
                  button(cmdexplog, "log", {}, "História odoslaných hlásení "),
                  button(cmdpdt, "pdt", {}, "Odoslanie príloh k SL"),
                  button(cmdtxtgspn, "Texty GSPN", {}, {}), button(cmdiqc, " IQC", {}, {}),
                  button(cmdoqc, "OQC", {}, {}),
                  button(cmdsamshist, "? GSPN", {},
                         "Export hlásenia o oprave vo formáte EACEM+ Sony ")}));
    footer()->insertWidget(2, unbound(chksendmail,
                                      new Chkcheckbox(translated("Odoslať e-mail notifikáciu")),
                                      {.label = ""})
                                  .widget);
}

}  // namespace ravik
