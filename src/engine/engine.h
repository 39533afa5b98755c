#pragma once

namespace tavu {

/// Registers every engine area's reflected types, asset loaders and frame hooks. Call it before anything else; later
/// calls do nothing.
void RegisterEngine();

}  // namespace tavu
