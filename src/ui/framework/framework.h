#pragma once

namespace tavu {

class UIHandler;

/// The framework's components, its template elements and attributes, and the dialog background.
void RegisterUiFramework(UIHandler& handlers);

}  // namespace tavu
