#pragma once

namespace tavu {

class UIHandler;

/// The panels of personal science and the jumps to them.
void RegisterScience(UIHandler& handlers);
void RegisterPersonalScience(UIHandler& handlers);

}  // namespace tavu
