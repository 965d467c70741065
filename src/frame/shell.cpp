#include "frame/shell.h"

#include "platform/core/error.h"

namespace ravik {

void Shell::run_program(const QString& name) {
    throw Error(QString("Program %1 nie je dostupný.").arg(name));
}

void Shell::open_form(const QString& name, const Values&) {
    throw Error(QString("Formulár %1 nie je dostupný.").arg(name));
}

void Shell::ehelpweb(const QString&) {
    throw Error("Pomocník nie je dostupný.");
}

}  // namespace ravik
