#pragma once

namespace tavu {

/// Registers the kinds of skill node and the two skill databases.
void RegisterSkills();

}  // namespace tavu
