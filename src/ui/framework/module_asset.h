#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

class Texture;
namespace gui {
class Image;
struct Sprite;
}  // namespace gui

/// Loads the interface's templates, models, pictures and texts. A template's "_mj" variant is preferred while the
/// alternate skin is on, and otherwise its "_eng" variant in an English build.
namespace Module_Asset {

/// The template to copy; empty if there is none.
Handle<SceneObject> GetTemplateRef(std::string_view name);
/// A new instance under `parent` or, for a pooled panel, a started one from its pool.
Handle<SceneObject> LoadTemplate(std::string_view name, Handle<SceneObject> parent = {});
/// The same from `original`, what `GetTemplateRef(name)` gave, for a caller that loads many in a row.
Handle<SceneObject> LoadTemplate(Handle<SceneObject> original, std::string_view name, Handle<SceneObject> parent);
/// An instance under the root of the interface's 3D models.
Handle<SceneObject> LoadModel(std::string_view name);
template <class T>
Handle<T> LoadModel(std::string_view name) {
  const Handle<SceneObject> model = LoadModel(name);
  return model ? model->GetOrAddComponent<T>() : nullptr;
}

Ref<gui::Sprite> LoadSprite(std::string_view name);
Ref<Texture> LoadTexture(std::string_view name);
/// Downloads a picture into the image, which stays as it is on failure. Only http and https are fetched.
void LoadByWWW(Handle<gui::Image> image, const std::string& address);

/// A text asset's non-empty lines, and its CRC-32 if asked for.
std::optional<std::vector<std::string>> LoadText(std::string_view name, std::uint32_t* checksum = nullptr);

/// Text files of the data folder; a path starts with "/".
void SaveConfig(std::string_view content, std::string_view path);
std::string GetConfig(std::string_view path);

}  // namespace Module_Asset
}  // namespace tavu
