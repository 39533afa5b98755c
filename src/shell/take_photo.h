#pragma once

#include <filesystem>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

struct Bitmap;
class Texture;
namespace gui {
class Image;
}

/// Saves the picture that a UI image shows as a PNG in the device's picture folder.
class TakePhoto : public Component {
  TAVU_REFLECTED(TakePhoto);

  static TakePhoto& Instance();

  /// Does nothing without an image that shows a sprite. Throws if the file can't be written.
  void OnSave();
  /// `OnSave`, giving `Path_save`.
  std::filesystem::path MergeAndSave();

  Handle<gui::Image> imgA;
  /// Laid over the picture's lower right corner when `isMergeTowTexture` is set.
  Ref<Texture> imgB;
  bool isMergeTowTexture = false;
  /// The last picture saved.
  std::filesystem::path Path_save;

 protected:
  void OnCreated() override;

 private:
  void SaveTexture2d(const Bitmap& picture);
};

}  // namespace tavu
