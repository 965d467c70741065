#pragma once

#include <QString>

// The rows that a new order gets in the stock module's tables. All are steps of its save.

namespace ravik {

class OrderSession;

/// The order's one row in `o_dokl`.
void add_document_row(OrderSession& order);
/// The same, dated with the order's day without its time.
void add_document_row_of_day(OrderSession& order);
/// Bills the guarantor for the repair and for lump-sum transport, and sets the intake's and the
/// issue's share of the price in the order's flags.
void garanthlas(OrderSession& order);
/// The work of receiving and of handing over, where the device's category asks for it.
void add_intake_and_issue_lines(OrderSession& order);
/// Transport by its price or by its kilometres, unless it is a lump sum.
void add_transport_line(OrderSession& order);
/// The same from the card of exactly that number, or else the first that begins with it.
void add_transport_line_by_beginning(OrderSession& order);

/// One line of work from the stock card of this number: the card with exactly this number, or
/// else the first whose number begins with it; without a card, priced 0. Nothing for no number.
void add_priced_work_line(OrderSession& order, const QString& stock_number);

}  // namespace ravik
