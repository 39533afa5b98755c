#pragma once

namespace tavu {

class UIHandler;

/// The dialogue panel, and the hiding and restoring of the other panels around it.
void RegisterCutscenePanel(UIHandler& handlers);

}  // namespace tavu
