#pragma once

namespace tavu {

/// Registers the hooks of the modes' graphs, which docs/modes.md lists.
void RegisterFlowStates();

}  // namespace tavu
