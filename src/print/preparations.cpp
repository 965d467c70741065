/*
 * Keeps preparations in one map under trimmed, upper-cased names, so that adding and looking up
 * agree whatever the case or the spaces around a name.
 */
#include "print/preparations.h"

#include "platform/core/error.h"

#include <QMap>

namespace ravik {

namespace {

QMap<QString, Preparation>& all_preparations() {
    // Made on the first call, so a preparation added during static initialisation finds the map
    // ready.
    static QMap<QString, Preparation> added;
    return added;
}

}  // namespace

void add_preparation(const QString& name, const Preparation& preparation) {
    all_preparations().insert(name.trimmed().toUpper(), preparation);
}

const Preparation& preparation(const QString& name) {
    const auto found = all_preparations().constFind(name.trimmed().toUpper());
    if (found == all_preparations().cend())
        throw Error("Program " + name.trimmed() + " nie je dostupný.");
    return *found;
}

}  // namespace ravik
