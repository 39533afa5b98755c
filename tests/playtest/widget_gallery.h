#pragma once

namespace tavu {
class UIHandler;
}

namespace tavu::playtest {

/// Puts a page of widgets (tests/content/ui/widget_gallery.xml) in the place of `Test`.
void RegisterWidgetGallery(UIHandler& handlers);

}  // namespace tavu::playtest
