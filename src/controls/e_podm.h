#pragma once

#include "controls/rules/ofilter.h"

class QWidget;

namespace ravik {

/// The condition window. It offers the conditions of a code list, a comparison of any column of the
/// browsed table, and an expression of one's own. True when the user confirmed their choice, which
/// is then in the builder's cursor.
bool e_podm(const Context& context, Ofilter& ofilter, const QString& codes,
            QWidget* parent = nullptr);

}  // namespace ravik
