#pragma once

// Speaking to the user in the interface language.

#include "frame/context.h"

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

}  // namespace ravik
