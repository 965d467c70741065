#pragma once

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/progress.h"
#include "platform/core/settings.h"
#include "platform/store/workspace.h"

namespace ravik {

class Startapp;

/// What a rule is handed in place of public variables. It is a cheap bundle of references: take it
/// as `const Context&` and keep a copy. Each form and each job row has a workspace of its own.
struct Context {
    Startapp& oapp;
    Workspace& workspace;
    Settings& settings;
    Clock& clock;
    Dialogs& dialogs;
    Progress& progress;

    /// The company's database, local or on the server; in an archive's form, the archive's.
    Database& database() const { return workspace.database(); }

    template <class T>
    T operator[](const Setting<T>& setting) const {
        return settings[setting];
    }
};

}  // namespace ravik
