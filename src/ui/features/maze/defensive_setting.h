#pragma once

namespace tavu {

class UIHandler;

/// The maze's defence against raiders and its cells.
void RegisterDefensiveSetting(UIHandler& handlers);

}  // namespace tavu
