/*
 * Keeps a map of openers under trimmed, lower-case names; add, has and open build the key the same
 * way, so " V_Dialog " and "v_dialog" reach one entry, and an unknown name throws before anything
 * runs.
 */
#include "forms/order_dialogs.h"

#include "platform/core/error.h"

namespace ravik {

void OrderDialogs::add(const QString& name, const Opener& opener) {
    openers_.insert(name.trimmed().toLower(), opener);
}

bool OrderDialogs::has(const QString& name) const {
    return openers_.contains(name.trimmed().toLower());
}

Value OrderDialogs::open(const QString& name, OrderSession& order, const Values& arguments) const {
    const auto found = openers_.constFind(name.trimmed().toLower());
    if (found == openers_.constEnd())
        throw Error(QString("Formulár %1 nie je dostupný.").arg(name.trimmed()));
    return (*found)(order, arguments);
}

}  // namespace ravik
