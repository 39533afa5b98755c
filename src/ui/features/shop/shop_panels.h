#pragma once

namespace tavu {

class UIHandler;

/// The shops' panels and the jumps to them.
void RegisterShop(UIHandler& handlers);

}  // namespace tavu
