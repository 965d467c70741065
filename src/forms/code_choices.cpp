#include "forms/code_choices.h"

#include "forms/order_session.h"

namespace ravik {

Choices choices_of(std::span<const CodeName> names) {
    Choices choices;
    for (const CodeName& name : names)
        choices.push_back({name.name, QString(name.code)});
    return choices;
}

Choices order_states_offered(const OrderSession& order) {
    Choices choices = choices_of(order_states);
    if (order[v_zarpre])
        std::ranges::move(choices_of(extended_warranty_states), std::back_inserter(choices));
    return choices;
}

}  // namespace ravik
