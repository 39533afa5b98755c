#pragma once

namespace tavu {

class UIHandler;

/// A raid's round result, its settlement and what shows of it during the fights.
void RegisterResultInPlunder(UIHandler& handlers);

}  // namespace tavu
