/*
 * Keeps openers under trimmed, lower-case names; `add`, `has` and `open` must all form the key
 * alike, so " Faktury " and "FAKTURY" reach the same opener.
 */
#include "frame/form_registry.h"

#include "platform/core/error.h"

namespace ravik {

void FormRegistry::add(const QString& name, const Opener& opener) {
    openers_.insert(name.trimmed().toLower(), opener);
}

bool FormRegistry::has(const QString& name) const {
    return openers_.contains(name.trimmed().toLower());
}

Value FormRegistry::open(const QString& name, const Context& context,
                         const Values& arguments) const {
    const auto found = openers_.constFind(name.trimmed().toLower());
    if (found == openers_.constEnd())
        throw Error(QString("Formulár %1 nie je dostupný.").arg(name.trimmed()));
    return (*found)(context, arguments);
}

QString argument_text(const Values& arguments, std::size_t at) {
    // The place is checked before the element is read, so a short argument list gives empty text.
    return at < arguments.size() && !arguments[at].is_empty() ? arguments[at].text() : QString();
}

}  // namespace ravik
