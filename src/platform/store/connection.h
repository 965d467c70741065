#pragma once

#include "platform/core/field.h"
#include "platform/core/sql.h"

#include <functional>
#include <memory>

namespace ravik {

/// The row that a query has just fetched. Each column is read once, from left to right.
class Result {
public:
    virtual int size() const = 0;
    virtual QString name(int column) const = 0;
    /// As the engine types it; NULL is null, or the empty date where the column is known as a date.
    virtual Value read(int column) = 0;
    /// As a column of that type holds it: never null.
    virtual Value read(int column, FieldType type) = 0;

protected:
    ~Result() = default;
};

using EachRow = std::function<void(Result&)>;

/// What an engine does for `Database`: it runs statements and types their failures.
class Connection {
public:
    virtual ~Connection() = default;

    /// Answers the count of rows changed.
    virtual qint64 run(const Sql& statement, const EachRow& each_row) = 0;
    /// False when a failure has ended the transaction that was begun.
    virtual bool is_in_transaction() const = 0;
    /// Tells it that a transaction begins or has ended; it never connects again inside one.
    virtual void mark_transaction(bool /*open*/) {}
    virtual void set_patience(std::chrono::milliseconds patience) = 0;
    /// Another connection: to the same server, or to a copy of the local database as it is now.
    virtual std::unique_ptr<Connection> twin() = 0;
};

/// How long a statement waits for other people's transactions unless told otherwise.
inline constexpr std::chrono::seconds default_patience{20};

/// A value that an engine answered, as a column of `type` holds it. Unlike `Field::fit` it lets a
/// number be too wide, so that a row written by somebody else can always be read.
Value as_stored(const Value& value, FieldType type);

}  // namespace ravik
