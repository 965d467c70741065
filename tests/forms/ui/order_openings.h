#pragma once

#include "data/record_form.h"
#include "forms/order_profile.h"

#include <QString>

#include <string>
#include <vector>

namespace ravik {

/// One way the order window opens: a configuration, with a new order or a stored one.
struct OrderOpening {
    std::string name;  ///< Such as "logistics, shown", for the tests' messages.
    OrderProfile (*profile)();
    QString number;  ///< Empty for a new order.
    Opening opening;
};

/// Each configuration, new and showing the order `stored`.
inline std::vector<OrderOpening> order_openings(const QString& stored) {
    const std::pair<const char*, OrderProfile (*)()> profiles[] = {
        {"plain", plain_profile}, {"logistics", logistics_profile}, {"cash register", erp_profile}};
    std::vector<OrderOpening> openings;
    for (const auto& [name, profile] : profiles) {
        openings.push_back({std::string(name) + ", new", profile, {}, Opening::New});
        openings.push_back({std::string(name) + ", shown", profile, stored, Opening::Show});
    }
    return openings;
}

}  // namespace ravik
