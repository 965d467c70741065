#pragma once

// The ids by which the order form's rules and its window speak of controls. A field that shows one
// column has that column's name as its id; the others are named here.

#include "platform/store/column.h"

namespace ravik {

/// `zakazka::cena` or `control::cmdprace`. A field's label follows the field.
struct ControlId : QString {
    ControlId(const ColumnInfo& column) : QString(column.name()) {}
    ControlId(const char* id) : QString(id) {}
    ControlId(QString id) : QString(std::move(id)) {}
};

using ControlIds = std::vector<ControlId>;

namespace control {

// Fields that are not simply one column.
inline constexpr auto cbozmeny = "cbozmeny";        ///< The progress status, `statusopr`.
inline constexpr auto cboservis = "cboservis";      ///< The own centre, or the external service.
inline constexpr auto txtdni = "txtdni";            ///< Days from the intake to the deadline.
inline constexpr auto chksendmail = "chksendmail";  ///< Send the e-mail copy, `ltlexport`.
inline constexpr auto edtvynkod = "edtvynkod";      ///< `vynkod` in several lines.
inline constexpr auto txthlzak = "txthlzak";        ///< The order number to find.
inline constexpr auto txtservm = "txtservm";        ///< Where the device's service manual is.
inline constexpr auto chkviac = "chkviac";          ///< Show the further fields.
inline constexpr auto cboexservis = "cboexservis";  ///< The external service, `id_servis`.
/// Opens the panel of the device's location for a change; the form turns it off while an order
/// is entered or edited.
inline constexpr auto chkuprloc = "chkuprloc";
/// The location panel's new shelf, "Prijímané do"; shown while the panel is open.
inline constexpr auto cboprijat = "cboprijat";
inline constexpr auto cmdlocsave = "cmdlocsave";      ///< Stores the location panel.
inline constexpr auto cmdloccancel = "cmdloccancel";  ///< Closes it, taking its changes back.

// Labels that come and go on their own.
inline constexpr auto lblblok = "lblblok";          ///< Says that the order is blocked.
inline constexpr auto lblzakaznik = "lblzakaznik";  ///< Stands in for the partner picker.
inline constexpr auto lblzaruka = "lblzaruka";      ///< The warranty status, in its colour.

// Buttons.
inline constexpr auto cmdzapis = "cmdzapis";        ///< Save.
inline constexpr auto cmdstorno = "cmdstorno";      ///< Cancel.
inline constexpr auto cmdhlzak = "cmdhlzak";        ///< Find the order.
inline constexpr auto cmdprace = "cmdprace";        ///< The list of material and work.
inline constexpr auto cmdmzdy = "cmdmzdy";          ///< Wages.
inline constexpr auto cmdmaterial = "cmdmaterial";  ///< The material overview.
inline constexpr auto cmdprisl = "cmdprisl";        ///< Pick accessories.
inline constexpr auto cmdporucha = "cmdporucha";    ///< Pick a fault description.
inline constexpr auto cmdiris = "cmdiris";          ///< Pick the repair code.
inline constexpr auto cmdvyjpoz = "cmdvyjpoz";      ///< Edit the technician's statement.
inline constexpr auto cmdpozn = "cmdpozn";          ///< The internal note.
inline constexpr auto cmdzardet = "cmdzardet";      ///< The device's history.
inline constexpr auto cmdmapa = "cmdmapa";          ///< The customer's address on a map.
inline constexpr auto cmdstav = "cmdstav";          ///< Change the state.
inline constexpr auto cmdimport = "cmdimport";      ///< Import an order.
inline constexpr auto cmdzaloha = "cmdzaloha";      ///< Take a deposit.
inline constexpr auto cmdlabels = "cmdlabels";      ///< Print labels.
inline constexpr auto cmdsign = "cmdsign";          ///< The customer's signature.
inline constexpr auto cmdpohyb = "cmdpohyb";        ///< The order's movement within the service.
inline constexpr auto cmdlochist = "cmdlochist";    ///< The history of the device's locations.
inline constexpr auto cmdineinf = "cmdineinf";      ///< Supplementary data.
inline constexpr auto cmdexppr = "cmdexppr";        ///< Report the intake to the guarantor.
inline constexpr auto cmdexpvy = "cmdexpvy";        ///< Report the completion.
inline constexpr auto cmdkasadet = "cmdkasadet";    ///< The customer's cash register.
inline constexpr auto lblcennd = "lblcennd";        ///< The type's price list of spare parts.
inline constexpr auto lblzoznd = "lblzoznd";        ///< The type's list of spare parts.
inline constexpr auto lblservman = "lblservman";    ///< The type's service manual.
inline constexpr auto lbluserman = "lbluserman";    ///< The type's user's manual.

// The cash-register form's row of order actions, each a form of the suite's other module.
inline constexpr auto cmdvstcena = "cmdvstcena";          ///< Change the repair type.
inline constexpr auto cmdprerodp = "cmdprerodp";          ///< Change the technician.
inline constexpr auto cmdvydajopr = "cmdvydajopr";        ///< Hand the repair over.
inline constexpr auto cmdukonopr = "cmdukonopr";          ///< Finish the repair.
inline constexpr auto cmdimportsl = "cmdimportsl";        ///< The order import of the row.
inline constexpr auto cmdoznam = "cmdoznam";              ///< Tell the customer.
inline constexpr auto cmdzmcena = "cmdzmcena";            ///< Change the price.
inline constexpr auto cmdpotvcena = "cmdpotvcena";        ///< Confirm the price.
inline constexpr auto cmdexpextserv = "cmdexpextserv";    ///< Send to the external service.
inline constexpr auto cmdprijextserv = "cmdprijextserv";  ///< Receive from it.

// Buttons of the makers' portals.
inline constexpr auto cmdeacem = "cmdeacem";        ///< Send the order.
inline constexpr auto cmdexplog = "cmdexplog";      ///< The communication log.
inline constexpr auto cmdpdt = "cmdpdt";            ///< Send attachments.
inline constexpr auto cmdtxtgspn = "cmdtxtgspn";    ///< The short texts.
inline constexpr auto cmdiqc = "cmdiqc";            ///< The intake test.
inline constexpr auto cmdoqc = "cmdoqc";            ///< The output test.
inline constexpr auto cmdsamshist = "cmdsamshist";  ///< The serial number's earlier repairs.

/// Not on the form: the program's menu bar, which is disabled while a new order is entered.
inline constexpr auto menu_bar = "menu_bar";

}  // namespace control
}  // namespace ravik
