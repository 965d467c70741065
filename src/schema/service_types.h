#pragma once

// The types that many service tables share, so that what joins has one width.

#include "platform/store/column.h"

namespace ravik::types {

inline constexpr FieldType order_key = text(10);
inline constexpr FieldType partner_key = text(6);
inline constexpr FieldType stock_key = text(6);
inline constexpr FieldType centre_key = text(3);
/// A warehouse's code; "XXX" is the orders' warehouse and "RRR" the one of goods blocked for them.
inline constexpr FieldType warehouse_key = text(3);
inline constexpr FieldType technician_key = text(2);
inline constexpr FieldType login_key = text(14);
inline constexpr FieldType guarantor_key = text(3);
inline constexpr FieldType service_key = text(3);
/// A way of transport of `v_preprava`: "O" in person, a run of ours, or a carrier's own code.
inline constexpr FieldType transport_key = text(10);
inline constexpr FieldType category_key = text(10);
inline constexpr FieldType device_type_key = text(30);
inline constexpr FieldType serial_key = text(30);
inline constexpr FieldType money = number(10, 2);
inline constexpr FieldType quantity = number(12, 3);

}  // namespace ravik::types
