#pragma once

#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Image;
}

/// Shows an item's icon on the model of an `IconCharacter`.
class IconObject final : public Component {
  TAVU_REFLECTED(IconObject);

  /// Leaves the icon as it is for an unknown item.
  void SetIconByItem(int itemId);

  Handle<gui::Image> image;
  /// An overlay, such as the mark of a fragment; optional.
  Handle<gui::Image> ImgFragment;
};

}  // namespace tavu
