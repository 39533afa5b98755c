#pragma once

namespace tavu {

/// Registers the databases of items and equipment, and the bag's condition.
void RegisterItems();

}  // namespace tavu
