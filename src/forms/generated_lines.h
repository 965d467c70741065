#pragma once

// The rows that a new order gets in the stock module's tables. All are steps of its save.

namespace ravik {

class OrderSession;

/// The order's one row in `o_dokl`.
void add_document_row(OrderSession& order);
/// Bills the guarantor for the repair and for lump-sum transport, and sets the intake's and the
/// issue's share of the price in the order's flags.
void garanthlas(OrderSession& order);
/// The work of receiving and of handing over, where the device's category asks for it.
void add_intake_and_issue_lines(OrderSession& order);
/// Transport by its price or by its kilometres, unless it is a lump sum.
void add_transport_line(OrderSession& order);

}  // namespace ravik
