#pragma once

#include "platform/core/value.h"

#include <functional>

namespace ravik {

class Otlac;

/// What a preparation named by the catalogue's `programfox` is handed.
struct PreparationCall {
    QString whereclause;
    QString cpovaliasbrowser;
    int kind;  ///< 2: it readies the source; 4: it makes the print cursor `ctlalias`.
};

/// A data preparation: code of the suite, which the catalogue names. It works in the printing
/// object's workspace, and may throw `Error`.
using Preparation = std::function<void(Otlac& otlac, const PreparationCall& call)>;

/// Names are blind to case. A later one of the same name replaces the earlier one.
void add_preparation(const QString& name, const Preparation& preparation);
/// Throws `Error` naming the program when none of that name was added.
const Preparation& preparation(const QString& name);

}  // namespace ravik
