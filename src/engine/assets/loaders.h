#pragma once

#include <deque>

#include "engine/assets/assets.h"

namespace tavu::Assets {

/// Every registered loader, the latest first; their addresses are stable. Internal to the asset code.
const std::deque<Loader>& Loaders();

/// Whether the loader makes what a load of that type asks for.
bool Serves(const Loader& loader, std::type_index type);

}  // namespace tavu::Assets
