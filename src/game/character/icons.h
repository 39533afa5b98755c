#pragma once

#include <string_view>

#include "engine/gui/sprite.h"
#include "shell/asset_manager.h"

namespace tavu {

/// The sprite of that name, or else the dummy icon.
inline Ref<gui::Sprite> IconOrDummy(std::string_view name) {
  const Ref<gui::Sprite> sprite = gui::FindSprite(name);
  return sprite ? sprite : AssetManager::Instance().DummyIcon();
}

}  // namespace tavu
