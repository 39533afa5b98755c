#pragma once

namespace tavu {

/// Registers the battle AIs, their state hooks and the nodes of the two authored kinds of AI.
void RegisterAI();

}  // namespace tavu
