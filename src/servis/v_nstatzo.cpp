/*
 * Turns an order's state and progress status into a single digit by looking them up in two small
 * tables. The state gives the basic digit, and the status can replace it while the order is open.
 */
#include "servis/v_nstatzo.h"

#include "schema/order_codes.h"

namespace ravik {
namespace {

struct Digit {
    const char* code;
    int digit;
};

constexpr Digit by_state[] = {
    {order_state::received, 1}, {order_state::in_work, 2},     {order_state::finished, 7},
    {order_state::notified, 8}, {order_state::handed_over, 9},
};

/// What holds an open order up says more than its state does.
constexpr Digit by_status[] = {
    {progress_status::to_be_ordered, 3},
    {progress_status::awaiting_material, 3},
    {progress_status::at_external, 4},
    {progress_status::call, 5},
    {progress_status::awaiting_statement, 5},
    {progress_status::refused_call, 5},
    {progress_status::refused_awaiting_statement, 5},
};

int digit_of(std::span<const Digit> digits, const QString& code, int otherwise) {
    const auto found = std::ranges::find(digits, code, &Digit::code);
    return found == digits.end() ? otherwise : found->digit;
}

}  // namespace

// The state's digit is the fallback of the second lookup. For an open order in_work gives 2,
// awaiting_material turns it into 3, and a status not in the table leaves 2. An unknown state
// gives 0.
int v_nstatzo(const QString& state, const QString& status) {
    const int digit = digit_of(by_state, state, 0);
    return order_state::is_open(state) ? digit_of(by_status, status, digit) : digit;
}

}  // namespace ravik
