#pragma once

// The windows behind the names of suite_forms.h. Each takes the caller's context and makes a
// workspace of its own.

#include "frame/context.h"

namespace ravik {

/// A message from another login, which the user may answer. `receiver` is this login's id.
void show_message(const Context& context, const QString& text, const QString& sender,
                  const QString& receiver);
/// The live logins; the user sends one or all of them a message.
void show_live_logins(const Context& context);
/// "Poslať SMS": one SMS, typed here, by the channel of the environment's settings.
void send_sms(const Context& context);

/// Throws `Error` unless the user is an administrator of the service program.
void require_administrator(const Context& context);

/// Rows of any declared code table, edited in a form made from its declared columns.
void edit_code_table(const Context& context, const QString& table);
/// Any declared settings file, as fields made from its declared settings.
void edit_settings(const Context& context, const QString& file);
void edit_users(const Context& context);
void edit_companies(const Context& context);
/// The number series of the company's tables.
void edit_numbering(const Context& context);

}  // namespace ravik
