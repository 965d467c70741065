#pragma once

// Reporting what nobody else caught, and logging what must not stop the work.

#include "frame/context.h"

#include <functional>

namespace ravik {

/// The last resort: writes the error into the installation's log, tells the user and returns.
void e_errhand(const Context& context, const std::exception& error);
void e_errhand(Startapp& oapp, const std::exception& error);
/// Runs `action` and answers true; false after `e_errhand` when it throws.
bool guarded(const Context& context, const std::function<void()>& action);

/// A line in the log alone, with the time, program, user and company. It never throws.
void log_error(const Startapp& oapp, const QString& text);
/// For a step that must not stop the work around it: a failure is only logged, and answers false.
bool quietly(const Startapp& oapp, const std::function<void()>& action);
inline constexpr auto error_log_name = "ravik.log";  ///< In the program folder.

}  // namespace ravik
