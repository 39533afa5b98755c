#pragma once

namespace tavu {

class UIHandler;

/// The raid's target, the den's door, the pet viewer and their cells.
void RegisterPlunderedChara(UIHandler& handlers);

}  // namespace tavu
