#pragma once

#include "platform/core/error.h"

namespace ravik {

/// The engine refused a statement. Besides these, the store throws `BadValue` for a value that
/// does not fit, `FileError` for a full disk and `Damaged` for a broken database file.
class StoreError : public Error {
public:
    using Error::Error;
};

/// A primary or candidate key would be held twice (error 1884).
class DuplicateKey : public StoreError {
public:
    using StoreError::StoreError;
};

/// A row would be left without its parent (error 1539).
class BrokenReference : public StoreError {
public:
    using StoreError::StoreError;
};

/// Somebody else changed or removed the row after it was read.
class Conflict : public StoreError {
public:
    using StoreError::StoreError;
};

/// Somebody else holds the row, the table or the database (error 1705).
class InUse : public StoreError {
public:
    using StoreError::StoreError;
};

/// The server cannot be reached or refuses the login. The next statement connects again.
class LostConnection : public StoreError {
public:
    using StoreError::StoreError;
};

/// There is no such table, alias, column or tag.
class NotFound : public StoreError {
public:
    using StoreError::StoreError;
};

}  // namespace ravik
