#include "frame/data_workspace.h"

#include "frame/startapp.h"

namespace ravik {

DataWorkspace::DataWorkspace(Startapp& oapp) : DataWorkspace(oapp, oapp.sqlhndl()) {}

DataWorkspace::DataWorkspace(Startapp& oapp, Database& database)
    : workspace_(database, oapp.scope()), context_{oapp,       workspace_,   oapp.settings,
                                                   oapp.clock, oapp.dialogs, oapp.progress} {}

DataWorkspace::DataWorkspace(const Context& like)
    : workspace_(like.database(), like.oapp.scope()), context_{like.oapp,     workspace_,
                                                               like.settings, like.clock,
                                                               like.dialogs,  like.progress} {}

}  // namespace ravik
