#pragma once

namespace tavu {

/// Registers the interface's components, template elements and panels.
void RegisterUi();

}  // namespace tavu
