#pragma once

namespace tavu {

class UIHandler;

/// The guild's panels and the jumps to them.
void RegisterGuild(UIHandler& handlers);

}  // namespace tavu
