/*
 * Cuts the sprite of a UI image out of its texture, lays a second picture over it if asked, and
 * writes a PNG named after the current time. The component registers itself on creation as the one
 * that `Instance` finds.
 */
#include "shell/take_photo.h"

#include <fmt/format.h>

#include "engine/core/reflect.h"
#include "engine/device/files.h"
#include "engine/gui/image.h"
#include "engine/render/texture.h"
#include "engine/scene/singleton.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

files::Path PhotoFolder() {
#ifdef __ANDROID__
  return "/mnt/sdcard/DCIM/QuorvanePhoto";
#else
  return files::DataFolder() / "Photos";
#endif
}

/// Only the sprite's own part of its texture, which may be an atlas.
Bitmap PictureOf(const gui::Sprite& sprite) {
  const Vec2 textureSize(sprite.texture->Width(), sprite.texture->Height());
  // The minimum and the absolute size allow for flipped coordinates: from 0.75 to 0.5 on a texture
  // 200 wide gives corner 100 and width 50.
  const Vec2 corner = glm::min(sprite.uv.min, sprite.uv.max) * textureSize;
  const Vec2 size = glm::abs(sprite.uv.Size()) * textureSize;
  Bitmap picture(RoundToInt(size.x), RoundToInt(size.y));
  picture.Paste(sprite.texture->Pixels(), -RoundToInt(corner.x), -RoundToInt(corner.y));
  return picture;
}

}  // namespace

TAVU_REFLECT(TakePhoto, Component, imgA, imgB, isMergeTowTexture);

TakePhoto& TakePhoto::Instance() { return Singleton<TakePhoto>::FindOrCreate("TakePhoto"); }

void TakePhoto::OnCreated() { Singleton<TakePhoto>::Register(*this); }

void TakePhoto::OnSave() {
  if (!imgA || !imgA->GetSprite() || (isMergeTowTexture && !imgB)) return;
  Bitmap picture = PictureOf(*imgA->GetSprite());
  if (isMergeTowTexture) picture.Paste(imgB->Pixels(), picture.width - imgB->Width(), picture.height - imgB->Height());
  SaveTexture2d(picture);
}

std::filesystem::path TakePhoto::MergeAndSave() {
  OnSave();
  // If `OnSave` had nothing to save, this is still the previous picture's path, or empty.
  return Path_save;
}

void TakePhoto::SaveTexture2d(const Bitmap& picture) {
  if (picture.bytes.empty()) return;
  const DateTime now = TimeManager::Now();
  // Day 1 at hour 12 and day 11 at hour 2 both start with 112.
  const std::string name = fmt::format("Quorvane_{0}{1}{2}{3}.png", now.Day(), now.Hour(), now.Minute(), now.Second());
  std::filesystem::create_directories(PhotoFolder());
  // The unpadded numbers can spell the same name at different times.
  Path_save = files::UnusedName(PhotoFolder() / name);
  SavePng(picture, Path_save);
}

}  // namespace tavu
