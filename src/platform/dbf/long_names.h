#pragma once

// A DBF header holds names of ten plain characters. Any other name is replaced there by a short
// one, and a file of saved variables beside the table says which is which.

#include "platform/dbf/layout.h"
#include "platform/os/saved_variables.h"

namespace ravik {

QString name_map_path(const QString& table);

/// Gives unique short names to the columns that need one, and answers the map, which may be empty.
SavedVariables shorten_names(std::vector<DbfColumn>& columns);
void restore_names(std::vector<DbfColumn>& columns, const SavedVariables& map);

}  // namespace ravik
