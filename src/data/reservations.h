#pragma once

#include "frame/context.h"
#include "platform/store/locks.h"

namespace ravik {

/// The company's table of reserved document numbers, `autcisl`. A reservation is one of its rows,
/// as it was read or written. Rows that end are erased, so the table stays small.
class Reservations {
public:
    /// Creates the table, or adds the columns that an older one lacks.
    explicit Reservations(const Context& context);

    /// Keeps every other workstation of the company out of the reservations.
    [[nodiscard]] NamedLock lock() const;
    /// Erases held and released rows that are older than this, or have no time.
    void expire(std::chrono::seconds age) const;

    Records released(const QString& kind) const;  ///< In the stored order.
    std::optional<Record> latest_held(const QString& kind) const;
    /// Holds new numbers, given under the table's columns, with the next id.
    Record reserve(const QString& kind, Record row) const;

    // These two do nothing when the row has expired, even if another one has its id by now.
    void set_held(const Record& reservation, bool held) const;
    void erase(const Record& reservation) const;

private:
    void upgrade() const;
    void make_room_for(const Record& numbers) const;

    Database& database_;
    const Clock& clock_;
};

}  // namespace ravik
