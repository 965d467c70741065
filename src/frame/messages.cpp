/*
 * Translates texts on their way to the user, with the Slovak text as the key. `lncap` serves
 * captions and messages and loads their language itself; `ln` serves reports and relies on an
 * earlier `rvlangini` call with `reports` set. Both `rvmessagebox` forms pass text and title
 * through `lncap`.
 */
#include "frame/messages.h"

#include "frame/startapp.h"
#include "frame/translations.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

bool is_slovak(const Settings& settings) {
    return settings[e_jazyk] == "SK";
}

Message translated(Startapp& oapp, Message message) {
    message.text = lncap(oapp, message.text);
    message.title = lncap(oapp, message.title);
    return message;
}

}  // namespace

bool rvlangini(Startapp& oapp, const QString& language, bool reports) {
    Translations& texts = oapp.translations();
    return (reports ? texts.txt_frx : texts._popisy).load(language);
}

QString lncap(Startapp& oapp, const QString& text) {
    // In Slovak, or when the language has no captions, the text comes back untouched, blanks
    // included.
    if (is_slovak(oapp.settings) || !rvlangini(oapp, oapp.settings[e_jazyk]))
        return text;
    return oapp.translations()._popisy.find(alltrim(text)).value_or(alltrim(text));
}

Value ln(const Context& context, const Value& value) {
    const TextPairs& pairs = context.oapp.translations().txt_frx;
    if (!value.is(Value::Type::Text) || is_slovak(context.settings) || !pairs.is_open())
        return value;
    // Line breaks are taken out before the lookup, so a wrapped report text is sought as one line.
    const QString slovak = alltrim(value.as<QString>()).remove(u'\r').remove(u'\n');
    const QString translation = pairs.find(slovak).value_or(slovak);
    // An empty translation does not blank the report; the original value stays.
    return translation.isEmpty() ? value : translation;
}

Answer rvmessagebox(const Context& context, const Message& message) {
    return context.dialogs.show(translated(context.oapp, message));
}

Answer rvmessagebox(Startapp& oapp, const Message& message) {
    return oapp.dialogs.show(translated(oapp, message));
}

}  // namespace ravik
