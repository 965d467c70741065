#pragma once

#include "frame/form_registry.h"

namespace ravik {

/// "zaloha": backs the open company up and restores it. It answers true when it restored.
void register_backup(FormRegistry& registry);

}  // namespace ravik
