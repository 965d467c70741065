#pragma once

// `rozvozy`: the data of the planning of the collection and delivery runs, on a company kept on
// the database server.

#include "frame/context.h"

#include <optional>

namespace ravik {

class Rozvozy {
public:
    explicit Rozvozy(const Context& context);

    /// Fills the lists for the day. A list whose query fails stays missing, and the rest are
    /// still read; nothing is reported. Throws `Error` on a company on local tables.
    void natiahnirozvozy(QDate day);

    std::optional<Records> rozvpolden;  ///< The stops of the day's runs.
    std::optional<Records> rozv_call;   ///< Devices to be collected.
    std::optional<Records> rozv_ukon;   ///< Finished repairs to be delivered.
    std::optional<Records> rozv_prev;   ///< Transfers between our service locations.
    std::optional<Records> rozv_obj;    ///< Pick-ups ordered over the web.
    std::optional<Records> rozv_part;   ///< Partners visited regularly.

private:
    std::optional<Records> attempt(const Sql& query) const;

    const Context& context_;
};

}  // namespace ravik
