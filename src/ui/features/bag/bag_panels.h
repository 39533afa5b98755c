#pragma once

namespace tavu {

class UIHandler;

/// The bag's panels and the jumps to them.
void RegisterBag(UIHandler& handlers);

}  // namespace tavu
