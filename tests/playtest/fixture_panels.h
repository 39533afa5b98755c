#pragma once

namespace tavu {
class UIHandler;
}

namespace tavu::playtest {

/// Puts two small panels (tests/content/ui/fixture_panels.xml) in the places of `BagMain` and `PropSell`.
void RegisterFixturePanels(UIHandler& handlers);

}  // namespace tavu::playtest
