#pragma once

namespace tavu {

/// Registers the buffs' node kinds and their database.
void RegisterBuffs();

}  // namespace tavu
