/*
 * Keeps what the action threw and raises it later from the same slot, which is emptied before the
 * throw.
 */
#include "platform/core/deferred_error.h"

namespace ravik {

bool DeferredError::attempt(const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        error_ = std::current_exception();
        return false;
    }
}

void DeferredError::rethrow() {
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace ravik
