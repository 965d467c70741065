#pragma once

// A maker's library, opened at run time, and the functions that we call in it.

#include "platform/core/error.h"

#include <QString>
#include <memory>

namespace ravik {

/// The library is not there, or the system cannot load it.
class LibraryMissing : public Error {
public:
    using Error::Error;
};

/// The library lacks a function that we call.
class FunctionMissing : public Error {
public:
    FunctionMissing(const QString& library, const QString& function);
    QString function;
};

/// An open library; it is closed when the last copy goes. The functions taken from it are valid
/// as long as it is open.
class SharedLibrary {
public:
    /// Throws `LibraryMissing` with the system's reason.
    explicit SharedLibrary(const QString& path);

    QString path() const { return path_; }

    /// The function of that name; throws `FunctionMissing`.
    template <class Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }
    /// Binds `slot` to the function named like it; throws `FunctionMissing`.
    template <class Function>
    void bind(Function*& slot, const char* name) const {
        slot = function<Function>(name);
    }

private:
    void* address(const char* name) const;

    QString path_;
    std::shared_ptr<void> handle_;
};

}  // namespace ravik
