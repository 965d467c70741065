#pragma once

#include "platform/core/value.h"

#include <map>

namespace ravik {

/// What a colour says. The windows choose the colour itself. `Serious` stands between a warning
/// and what is bad.
enum class Tone { Plain, Muted, Info, Good, Warning, Serious, Bad };

/// One row of a list to choose from: what people read, and what is stored.
struct Choice {
    QString text;
    Value code;

    friend bool operator==(const Choice&, const Choice&) = default;
};

using Choices = std::vector<Choice>;

/// How rules that know no windows want one control of a form to be.
struct ControlState {
    bool visible = true;
    bool enabled = true;
    std::optional<QString> caption;  ///< Without one, the caption that the form gave it.
    Tone tone = Tone::Plain;
    std::optional<QString> tooltip;  ///< Without one, the tooltip that the form gave it.
    std::optional<Choices> choices;  ///< Without them, the list stays as it is.
    bool tab_stop = true;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

/// By the control's id, which for a field is its column's name unless the form says otherwise.
using ControlStates = std::map<QString, ControlState>;

}  // namespace ravik
