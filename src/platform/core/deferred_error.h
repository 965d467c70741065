#pragma once

// An exception held back while a C library runs a callback.

#include <exception>
#include <functional>

namespace ravik {

/// Carries an exception across a C library, which can only be told that its callback failed.
class DeferredError {
public:
    /// False when `action` threw.
    bool attempt(const std::function<void()>& action) noexcept;
    bool is_set() const { return error_ != nullptr; }
    /// Throws what `attempt` caught, if anything, and forgets it.
    void rethrow();

private:
    std::exception_ptr error_;
};

}  // namespace ravik
