#include "frame/messages.h"

#include "frame/startapp.h"
#include "frame/translations.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

#include <iostream>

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

void report(Startapp& oapp, Dialogs& dialogs, const std::exception& error) {
    log_error(oapp, error.what());
    dialogs.show(translated(oapp, {error.what(), "Chyba", Icon::Stop}));
}

}  // namespace

bool rvlangini(Startapp& oapp, const QString& language, bool reports) {
    Translations& texts = oapp.translations();
    return (reports ? texts.txt_frx : texts._popisy).load(language);
}

QString lncap(Startapp& oapp, const QString& text) {
    if (is_slovak(oapp.settings) || !rvlangini(oapp, oapp.settings[e_jazyk]))
        return text;
    return oapp.translations()._popisy.find(alltrim(text)).value_or(alltrim(text));
}

Value ln(const Context& context, const Value& value) {
    const TextPairs& pairs = context.oapp.translations().txt_frx;
    if (!value.is(Value::Type::Text) || is_slovak(context.settings) || !pairs.is_open())
        return value;
    const QString slovak = alltrim(value.as<QString>()).remove(u'\r').remove(u'\n');
    const QString translation = pairs.find(slovak).value_or(slovak);
    return translation.isEmpty() ? value : translation;
}

Answer rvmessagebox(const Context& context, const Message& message) {
    return context.dialogs.show(translated(context.oapp, message));
}

Answer rvmessagebox(Startapp& oapp, const Message& message) {
    return oapp.dialogs.show(translated(oapp, message));
}

void e_errhand(const Context& context, const std::exception& error) {
    report(context.oapp, context.dialogs, error);
}

void e_errhand(Startapp& oapp, const std::exception& error) {
    report(oapp, oapp.dialogs, error);
}

bool guarded(const Context& context, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        e_errhand(context, error);
        return false;
    }
}

void log_error(const Startapp& oapp, const QString& text) {
    const QStringList parts{iso_text(oapp.clock.now()),
                            oapp.caktappl,
                            oapp.cwinmachinename,
                            oapp.cusername,
                            oapp.caktfirma,
                            text.simplified()};
    const QByteArray line = parts.join(u'\t').toUtf8() + '\n';
    try {
        append_to_file(resolve_path(oapp.program_folder(), error_log_name), line);
    } catch (const FileError&) {
        std::cerr << line.constData();
    }
}

bool quietly(const Startapp& oapp, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& error) {
        log_error(oapp, error.text());
        return false;
    }
}

}  // namespace ravik
