/*
 * Turns stored letter codes into names by linear search.
 */
#include "schema/order_codes.h"

namespace ravik {

QString code_name(std::span<const CodeName> names, const QString& code) {
    const auto found = std::ranges::find(names, code, &CodeName::code);
    return found == names.end() ? code : found->name;
}

QString order_state_name(const QString& state) {
    const QString name = code_name(order_states, state);
    // An unchanged code means no match: "Z" then yields "Zaevidovaná", "X" stays "X".
    return name == state ? code_name(extended_warranty_states, state) : name;
}

}  // namespace ravik
