#pragma once

namespace tavu {

/// Registers the engine and the shell's components. Later calls do nothing.
void RegisterShell();

}  // namespace tavu
