#pragma once

// The tables of an e-shop's own database, which the exchange fills through the link. The e-shop
// makes them; the company's program only writes their rows.

#include "platform/store/database.h"

namespace ravik {

/// The e-shop's tables by the names that the e-shop gives them; several share a name with the
/// company's own copies, which are other tables.
namespace eshop_db {
/// The cards that the e-shop offers, with their prices and stock.
namespace web_druh_skl {
inline constexpr auto table = "web_druh_skl";
}  // namespace web_druh_skl
/// The cards' pictures.
namespace web_druh_skl_obr {
inline constexpr auto table = "web_druh_skl_obr";
}  // namespace web_druh_skl_obr
/// The cards' documents.
namespace web_druh_skl_doc {
inline constexpr auto table = "web_druh_skl_doc";
}  // namespace web_druh_skl_doc
/// The cards' texts.
namespace web_druh_skl_pozn {
inline constexpr auto table = "web_druh_skl_pozn";
}  // namespace web_druh_skl_pozn
/// Pairs of a card and a card related to it.
namespace web_druh_skl_suvpol {
inline constexpr auto table = "web_druh_skl_suvpol";
}  // namespace web_druh_skl_suvpol
/// The cards' prices in the current actions.
namespace web_druh_skl_akcia {
inline constexpr auto table = "web_druh_skl_akcia";
}  // namespace web_druh_skl_akcia
/// The groups of cards.
namespace web_skl_skup {
inline constexpr auto table = "web_skl_skup";
}  // namespace web_skl_skup
/// The groups' documents.
namespace web_skl_skup_doc {
inline constexpr auto table = "web_skl_skup_doc";
}  // namespace web_skl_skup_doc
/// The price actions.
namespace web_akcie {
inline constexpr auto table = "web_akcie";
}  // namespace web_akcie
/// The cards' prices in each price action.
namespace web_akcie_ceny {
inline constexpr auto table = "web_akcie_ceny";
}  // namespace web_akcie_ceny
/// The marketing actions.
namespace web_akcm {
inline constexpr auto table = "web_akcm";
}  // namespace web_akcm
/// The actions of mandatory items.
namespace web_akczp {
inline constexpr auto table = "web_akczp";
}  // namespace web_akczp
/// Their cards.
namespace web_akczppol {
inline constexpr auto table = "web_akczppol";
}  // namespace web_akczppol
/// The e-shop's customers (the wholesale e-shop's partners).
namespace web_partner {
inline constexpr auto table = "web_partner";
}  // namespace web_partner
/// The wholesale e-shop's partners in the layout with delivery places.
namespace web_vpartner {
inline constexpr auto table = "web_vpartner";
}  // namespace web_vpartner
/// The customers' logins.
namespace web_users {
inline constexpr auto table = "web_users";
}  // namespace web_users
/// The parameters that the cards are described by. The e-shop spells the name so, and a server
/// that tells letter case apart knows the table only by it.
namespace web_s_esh_par {
inline constexpr auto table = "web_S_ESH_PAR";
}  // namespace web_s_esh_par
/// The lines of web orders that wait to be taken over.
namespace web_s_bufimp {
inline constexpr auto table = "web_s_bufimp";
}  // namespace web_s_bufimp
/// The web orders and their states.
namespace web_s_buffer {
inline constexpr auto table = "web_s_buffer";
}  // namespace web_s_buffer
/// The cards that a clean-up keeps.
namespace web_druh_zoz {
inline constexpr auto table = "web_druh_zoz";
}  // namespace web_druh_zoz
/// The colours.
namespace web_s_velfar {
inline constexpr auto table = "web_s_velfar";
}  // namespace web_s_velfar
/// The kinds of orders of the wholesale e-shop.
namespace web_typyobj {
inline constexpr auto table = "web_typyobj";
}  // namespace web_typyobj
}  // namespace eshop_db

/// The retail and the wholesale e-shop share table names, not columns.
enum class EshopKind { Retail, Wholesale };

/// The tables of that kind of e-shop, as it makes them.
const std::vector<Table>& eshop_tables(EshopKind kind);

/// Makes them in `database` as plain tables, without the store's record numbers, the way the
/// e-shop has them: only what the exchange sends fills a row.
void create_eshop_tables(Database& database, EshopKind kind);

}  // namespace ravik
