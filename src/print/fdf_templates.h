#pragma once

// Loading the tax forms' templates into the template table.

#include "frame/context.h"

namespace ravik {

/// Loads every "NAME.fdf" of the folder that has its printable "NAME.pdf" beside it into
/// `fdf_vzory`, under the key NAME.fdf, with the page and record templates "NAME.page" and
/// "NAME.record" when they are there, in the category whose dialog lists them: `category`, or
/// else the folder's own name in capitals. A form already in the table gets the new files and
/// the category, and keeps the rest of its row, so that loading a folder again replaces its
/// templates. Answers how many forms were loaded; throws `Error`, and loads none, when the folder
/// holds none, when a template is one that the writer could not fill, or when the category is
/// longer than a category can be.
int load_fdf_vzory(const Context& context, const QString& folder, const QString& category = {});

}  // namespace ravik
