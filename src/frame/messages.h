#pragma once

// Speaking to the user in the interface language, and reporting what nobody else caught.

#include "frame/context.h"

#include <functional>

namespace ravik {

/// A caption or message in the interface language; one without a translation comes back trimmed.
QString lncap(Startapp& oapp, const QString& text);
inline QString lncap(const Context& context, const QString& text) {
    return lncap(context.oapp, text);
}
/// A report's text in the language that `rvlangini` loaded for reports. Other types stay.
Value ln(const Context& context, const Value& value);
/// Loads the captions, or the report texts, of a language. False when there are none.
bool rvlangini(Startapp& oapp, const QString& language, bool reports = false);

/// Shows the message with its text and title translated.
///
///     rvmessagebox(context, {"Zmazať?", "Zákazka", Icon::Warning, Buttons::YesNo, Answer::No});
Answer rvmessagebox(const Context& context, const Message& message);
Answer rvmessagebox(Startapp& oapp, const Message& message);
inline void rvmessagebox(const Context& context, const QString& text, Icon icon,
                         const QString& title) {
    rvmessagebox(context, {text, title, icon});
}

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
